"""The stand-ins serve a session only once it is connected: before init has sent onFrontConnected
every request fails and nothing is answered or pushed, as with a library that never reached its
service."""
import time

import pytest

from modules import each, start
from qxtest import drain, next_event

ADDRESS = "tcp://127.0.0.1:9000"
# How each request a session does not get to the service reports it: bool requests give False, the
# market-data subscription the library's int failure.
REFUSED = {"reqMarketData": -1}


def not_started(api, ctl, m):
    pass


def name_server_only(api, ctl, m):
    api.registerNameServer(ADDRESS)


def init_only(api, ctl, m):
    api.init()


def init_failed(api, ctl, m):
    api.registerNameServer(ADDRESS)
    ctl.set_result(m.lib + "Init", 0)
    api.init()


STAGES = [pytest.param(f, id=f.__name__.replace("_", " ")) for f in
          (not_started, name_server_only, init_only, init_failed)]


def nothing_arrives(api, ctl):
    ctl.wait_idle()  # whatever the library queued has been delivered by now
    return drain(api) == []


@pytest.mark.parametrize("stage", STAGES)
@each()
def test_every_request_of_a_session_not_connected_fails_unanswered_and_is_recorded(ctl, held, m, stage):
    stage(held, ctl, m)
    for method in m.requests:
        result, refused = getattr(held, method)({}, 7), REFUSED.get(method, False)
        assert (result, type(result)) == (refused, type(refused)), method
    assert nothing_arrives(held, ctl)
    # The record still reaches the library, as every request's does.
    assert {method: ctl.calls(m.library_request(method)) for method in m.requests} == dict.fromkeys(m.requests, 1)


@pytest.mark.parametrize("stage", STAGES)
@each()
def test_a_refused_session_is_served_once_connected(ctl, held, m, stage):
    method, req, reqid, expected = m.answered
    stage(held, ctl, m)
    assert getattr(held, method)(req, reqid) is False
    assert nothing_arrives(held, ctl)
    start(held)
    assert getattr(held, method)(req, reqid) is True
    assert [next_event(held)[0] for _ in expected] == [hook for hook, _ in expected]


@pytest.mark.parametrize("sync", [False, True], ids=["delivery thread", "inside init"])
@each()
def test_a_request_right_after_init_is_answered_after_on_front_connected(ctl, held, m, sync):
    """Taken as soon as init has queued onFrontConnected, and answered after it, with no wait."""
    method, req, reqid, expected = m.answered
    ctl.set_sync(sync)
    held.registerNameServer(ADDRESS)
    held.init()
    assert getattr(held, method)(req, reqid) is True
    assert [next_event(held)[0] for _ in range(1 + len(expected))] == \
        ["onFrontConnected"] + [hook for hook, _ in expected]


@pytest.mark.parametrize("sync", [False, True], ids=["delivery thread", "inside init"])
@each()
def test_a_request_from_the_on_front_connected_hook_is_served(ctl, m, sync):
    """The common program: log in from onFrontConnected."""
    method, req, reqid, expected = m.answered

    class LogsInOnConnect(m.recording):
        def onFrontConnected(self):
            self.events.put(("sent", getattr(self, method)(req, reqid)))

    api = LogsInOnConnect()
    getattr(api, m.create)(False)
    try:
        ctl.set_sync(sync)
        api.registerNameServer(ADDRESS)
        api.init()
        got = [next_event(api) for _ in range(1 + len(expected))]
        ctl.set_sync(False)
        # Answered inside the hook when the library answers on the calling thread.
        assert ("sent", True) in got
        assert [hook for hook, _ in got if hook != "sent"] == [hook for hook, _ in expected]
    finally:
        api.exit()


@each()
def test_each_library_object_has_its_own_connection(ctl, held, m):
    method, req, reqid, _ = m.answered
    start(held)
    other = m.recording()
    getattr(other, m.create)(False)
    try:
        assert getattr(other, method)(req, reqid) is False
        assert getattr(held, method)(req, reqid) is True
        ctl.wait_idle()
        assert drain(other) == []
        # A new object of the same instance starts unconnected too.
        getattr(held, m.create)(False)
        drain(held)
        assert getattr(held, method)(req, reqid) is False
        assert nothing_arrives(held, ctl)
    finally:
        other.exit()


@each()
def test_with_answers_off_requests_take_the_set_result_without_a_session(ctl, held, m):
    """Answers off, the library sends nothing, onFrontConnected included, and checks no session:
    a test that fires the callbacks itself still sees every request's record and result."""
    method, req, reqid, _ = m.answered
    ctl.set_answers(False)
    assert getattr(held, method)(req, reqid) is True
    ctl.set_result(m.library_request(method), 0)
    assert getattr(held, method)(req, reqid) is False
    held.registerNameServer(ADDRESS)
    held.init()
    assert nothing_arrives(held, ctl)


def test_quotes_are_not_pushed_to_a_session_not_connected(md, mkt):
    """Login and subscription both refused, and no push follows in ten push intervals."""
    md.set_push_interval(0.01)
    assert mkt.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 1) is False
    request = {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": ["CL2601"]}
    assert mkt.reqMarketData(request, 2) == -1
    time.sleep(0.1)
    assert nothing_arrives(mkt, md)
    # Started and logged in, the same subscription is pushed.
    start(mkt)
    mkt.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 3)
    assert mkt.reqMarketData(request, 4) == 0
    hooks = []
    while "onRtnMarketData" not in hooks:
        hooks.append(next_event(mkt)[0])
    assert hooks[:3] == ["onRspUserLogin", "onRtnTradeDate", "onRspMarketData"]
