"""Fixtures shared by the module tests: the stand-in controls, reset around every test, and instances
holding a library object."""
import gc

import pytest

from modules import FUTURE, MARKET, MD, STOCK, TD, start


def reset_around(control):
    """A stand-in reset for one test; the test fails if the module called a released object."""
    gc.collect()  # instances left by earlier tests give their objects back now, not mid-test
    control.reset()
    yield control
    control.set_sync(False)
    control.wait_idle()
    assert control.violations() == 0


@pytest.fixture
def td():
    """The trading stand-in (futures and stock)."""
    yield from reset_around(TD)


@pytest.fixture
def md():
    """The market-data stand-in."""
    yield from reset_around(MD)


def holding(m):
    """The fixture `m.holder`: a recording instance of module `m` holding a library object, with its
    stand-in reset around the test; exited afterwards."""
    @pytest.fixture(name=m.holder)
    def fixture(request):
        request.getfixturevalue(m.control)
        api = m.holding(m.recording)
        yield api
        try:
            api.exit()
        except RuntimeError:
            pass  # the test ended it already
    return fixture


def started(m):
    """The fixture "live_" + `m.holder`: that instance with its session started."""
    @pytest.fixture(name="live_" + m.holder)
    def fixture(request):
        return start(request.getfixturevalue(m.holder))
    return fixture


fut, st, mkt = (holding(m) for m in (FUTURE, STOCK, MARKET))
live_fut, live_st, live_mkt = (started(m) for m in (FUTURE, STOCK, MARKET))


# For the tests parametrised over the modules by an argument `m` (tests/modules.py).
@pytest.fixture
def ctl(request, m):
    """The stand-in control of module `m`, reset around the test."""
    return request.getfixturevalue(m.control)


@pytest.fixture
def quiet(ctl):
    """The stand-in control of module `m`, delivering only the callbacks a test fires."""
    ctl.set_answers(False)
    return ctl


@pytest.fixture
def held(request, m):
    """A recording instance of module `m` holding a library object, exited afterwards."""
    return request.getfixturevalue(m.holder)


@pytest.fixture
def api(held, quiet):
    """`held` with the stand-in's own answers off: only the callbacks a test fires arrive, and the
    requests it sends are recorded, not answered."""
    return held


@pytest.fixture
def live(held):
    """`held` with its session started."""
    return start(held)
