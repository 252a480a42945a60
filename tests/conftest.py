"""Fixtures shared by the module tests: the stand-in controls, reset around every test."""
import gc

import pytest

import qxfuture
import qxmarket
import qxstock
from qxtest import control_for, next_event, recording
from records import future as F
from records import market as M
from records import stock as S

TD = control_for(qxfuture, "libQXApi.so", "qxtd_")
FutureRecording = recording(qxfuture.FutureApi, F.CALLBACKS)
StockRecording = recording(qxstock.StockApi, S.CALLBACKS)  # same trading library, same TD control
MD = control_for(qxmarket, "libQXMarketApi.so", "qxmd_")
MarketRecording = recording(qxmarket.MarketApi, M.CALLBACKS)


def reset_around(control):
    """A stand-in reset for one test; the test fails if the module called a released object."""
    gc.collect()  # instances left by earlier tests give their objects back now, not mid-test
    control.reset()
    yield control
    control.set_sync(False)
    control.wait_idle()
    assert control.violations() == 0


def holding(api, create):
    """A recording instance holding a library object, exited afterwards."""
    create(api)
    yield api
    try:
        api.exit()
    except RuntimeError:
        pass  # the test ended it already


def start(api, address="tcp://127.0.0.1:9000"):
    """Starts `api`'s session as a program does: a name server, then init, and waits until
    onFrontConnected has been delivered (a recording instance's event taken, so the test's own
    events come next). The stand-in takes requests from the moment init has queued it; waiting
    also keeps a delivery in flight from meeting a test that turns synchronous answers on."""
    api.registerNameServer(address)
    api.init()
    if hasattr(api, "events"):
        assert next_event(api) == ("onFrontConnected", ()), "the session did not connect"
    (MD if isinstance(api, qxmarket.MarketApi) else TD).wait_idle()
    return api


@pytest.fixture
def td():
    """The trading stand-in (futures and stock)."""
    yield from reset_around(TD)


@pytest.fixture
def fut(td):
    yield from holding(FutureRecording(), lambda api: api.createFutureApi(False))


@pytest.fixture
def st(td):
    yield from holding(StockRecording(), lambda api: api.createStockApi(False))


@pytest.fixture
def live_fut(fut):
    """`fut` with its session started."""
    return start(fut)


@pytest.fixture
def live_st(st):
    return start(st)


@pytest.fixture
def md():
    """The market-data stand-in."""
    yield from reset_around(MD)


@pytest.fixture
def mkt(md):
    yield from holding(MarketRecording(), lambda api: api.createMarketApi(False))


@pytest.fixture
def live_mkt(mkt):
    return start(mkt)


# For the tests parametrised over the modules by an argument `m` (tests/modules.py).
@pytest.fixture
def ctl(request, m):
    """The stand-in control of module `m`, reset around the test."""
    return request.getfixturevalue(m.control)


@pytest.fixture
def held(request, m):
    """A recording instance of module `m` holding a library object, exited afterwards."""
    return request.getfixturevalue(m.holder)


@pytest.fixture
def live(held):
    """`held` with its session started."""
    return start(held)
