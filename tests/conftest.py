"""Fixtures shared by the module tests: the stand-in controls, reset around every test."""
import gc

import pytest

import qxfuture
import qxstock
from qxtest import control_for, recording
from records import future as F
from records import stock as S

TD = control_for(qxfuture, "libQXApi.so", "qxtd_")
FutureRecording = recording(qxfuture.FutureApi, F.CALLBACKS)
StockRecording = recording(qxstock.StockApi, S.CALLBACKS)  # same trading library, same TD control


@pytest.fixture
def td():
    """The trading stand-in, reset; the test fails if the module called a released object."""
    gc.collect()  # instances left by earlier tests give their objects back now, not mid-test
    TD.reset()
    yield TD
    TD.set_sync(False)
    TD.wait_idle()
    assert TD.violations() == 0


@pytest.fixture
def fut(td):
    """A recording FutureApi holding a library object; exited afterwards."""
    api = FutureRecording()
    api.createFutureApi(False)
    yield api
    try:
        api.exit()
    except RuntimeError:
        pass  # the test ended it already


@pytest.fixture
def st(td):
    """A recording StockApi holding a library object; exited afterwards."""
    api = StockRecording()
    api.createStockApi(False)
    yield api
    try:
        api.exit()
    except RuntimeError:
        pass  # the test ended it already
