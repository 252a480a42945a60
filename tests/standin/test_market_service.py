"""The market-data stand-in as a program sees it through the module: answers to logins, broker data
and subscriptions, and quotes that flow until the program unsubscribes or exits."""
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest

import qxmarket
from modules import MarketRecording, start
from qxtest import drain, next_event

INTERVAL = 0.01
OK = {"ErrorID": 0, "ErrorMsg": ""}
PUSHES = ["onRtnMarketData", "onRtnSnapData", "onRtnDealData", "onRtnStatisticsData"]


@pytest.fixture
def fast(md):
    md.set_push_interval(INTERVAL)
    return md


def login(api):
    api.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 1)
    assert [next_event(api)[0] for _ in range(2)] == ["onRspUserLogin", "onRtnTradeDate"]


@pytest.fixture
def session(fast, live_mkt):
    """A logged-in instance, with quotes pushed every INTERVAL seconds."""
    login(live_mkt)
    return live_mkt


def subscribe(api, codes, mode="0", reqid=5):
    req = {"MarketType": "1", "SubscMode": mode, "ExchangeCode": "CME", "MarketTrcode": codes}
    assert api.reqMarketData(req, reqid) == 0
    assert next_event(api) == ("onRspMarketData", ({"MarketType": "1", "SubscMode": mode, "ExchangeCode": "CME"},
                                                   OK, reqid, True))


def pushes(api, rounds, codes):
    """The pushes of `rounds` full rounds for `codes`, in arrival order."""
    got = []
    want = rounds * len(codes) * len(PUSHES)
    while len(got) < want:
        hook, args = next_event(api)
        assert hook in PUSHES, hook
        got.append((hook, args[0]))
    return got


def settle(seconds=INTERVAL * 5):
    time.sleep(seconds)


@pytest.mark.parametrize("mode, product", [("Y", "FUTURE"), ("N", "STOCK")])
def test_login_answers_and_tells_the_trade_date(md, mode, product):
    api = MarketRecording()
    api.createMarketApi(False, isFutureMode=mode)
    try:
        start(api)
        assert api.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 3) is True
        assert next_event(api) == ("onRspUserLogin", (OK, 3, True))
        hook, (data, error, reqid, last) = next_event(api)
        assert (hook, error, reqid, last) == ("onRtnTradeDate", OK, 3, True)
        assert data == {"TradeDate": time.strftime("%Y%m%d"), "TradeProduct": product}
    finally:
        api.exit()


def test_login_without_password_is_refused(md, live_mkt):
    live_mkt.reqUserLogin({"UserId": "demo"}, 4)
    assert next_event(live_mkt) == ("onRspUserLogin", ({"ErrorID": 1, "ErrorMsg": "user id and password are required"},
                                                  4, True))


def test_broker_data_answers_for_its_contract(md, live_mkt):
    live_mkt.reqBrokerData({"ContCode": "CL2601"}, 6)
    hook, (data, error, reqid, last) = next_event(live_mkt)
    assert (hook, error, reqid, last) == ("onRtnBrokerData", OK, 6, True)
    assert data["BrokerData"].startswith("ContCode=CL2601;BuyBrokers=")
    live_mkt.reqBrokerData({}, 7)
    assert next_event(live_mkt) == ("onRtnBrokerData", ({}, {"ErrorID": 2, "ErrorMsg": "a contract code is required"},
                                                   7, True))


def test_subscription_answers_then_pushes_all_four_kinds_per_code_with_moving_prices(session):
    codes = ["CL2601", "GC2602"]
    subscribe(session, codes)
    got = pushes(session, 20, codes)
    # Every round brings the four kinds for each code, code by code.
    assert [(h, d["TreatyCode"]) for h, d in got] == [(h, c) for _ in range(20) for c in codes for h in PUSHES]
    for code in codes:
        mine = [(h, d) for h, d in got if d["TreatyCode"] == code]
        quotes = [d for h, d in mine if h == "onRtnMarketData"]
        snaps = [d for h, d in mine if h == "onRtnSnapData"]
        deals = [d for h, d in mine if h == "onRtnDealData"]
        stats = [d for h, d in mine if h == "onRtnStatisticsData"]
        assert len({q["CurrPrice"] for q in quotes}) > 1, "prices do not move"
        for q, s, d, t in zip(quotes, snaps, deals, stats):
            assert q["ExchangeCode"] == s["ExchangeCode"] == d["ExchangeCode"] == t["ExchangeCode"] == "CME"
            assert float(q["CurrPrice"]) == s["CurrPrice"] == d["TradePrice"]
            assert float(q["BuyPrice"]) < s["CurrPrice"] < float(q["SalePrice"])
            assert t["LowPrice"] <= s["CurrPrice"] <= t["HighPrice"]
            assert d["AggressorSide"] in ("B", "S") and int(q["FilledNum"]) == s["FilledNum"]
        assert [s["FilledNum"] for s in snaps] == sorted(s["FilledNum"] for s in snaps)


def test_unsubscribing_one_code_stops_its_quotes_only(session):
    subscribe(session, ["CL2601", "GC2602"])
    pushes(session, 2, ["CL2601", "GC2602"])
    assert session.reqMarketData({"MarketType": "1", "SubscMode": "1", "ExchangeCode": "CME",
                                  "MarketTrcode": ["CL2601"]}, 8) == 0
    while next_event(session)[0] != "onRspMarketData":
        pass
    settle()
    drain(session)  # a round already under way may still carry the code
    settle()
    later = drain(session)
    assert later and {args[0]["TreatyCode"] for _, args in later} == {"GC2602"}


def test_unsubscribing_every_code_stops_the_quotes(session):
    subscribe(session, ["CL2601"])
    pushes(session, 1, ["CL2601"])
    subscribe(session, ("CL2601",), mode="1", reqid=9)
    settle()
    drain(session)
    settle()
    assert drain(session) == []
    subscribe(session, ["CL2602"], reqid=10)  # and they start again on a new subscription
    assert {d["TreatyCode"] for _, d in pushes(session, 1, ["CL2602"])} == {"CL2602"}


def refused(error_id, message, market_type="1", exchange="CME"):
    return ("onRspMarketData", ({"MarketType": market_type, "SubscMode": "0", "ExchangeCode": exchange},
                                {"ErrorID": error_id, "ErrorMsg": message}, 2, True))


@pytest.mark.parametrize("logged_in, req, expected", [
    (True, {"SubscMode": "0", "MarketTrcode": []}, refused(4, "no codes given", "\0", "")),
    (True, {"SubscMode": "X", "MarketTrcode": ["CL2601"]},
     ("onRspError", ({"ErrorID": 5, "ErrorMsg": "unknown subscription mode"}, 2, True))),
    (False, {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": ["CL2601"]},
     refused(10, "not logged in")),
    (True, {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": ["CL2601", "ES2503"]},
     refused(11, "unknown contract CME ES2503")),
    (True, {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "SGX", "MarketTrcode": ["CL2601"]},
     refused(11, "unknown contract SGX CL2601", exchange="SGX")),
], ids=["no codes", "bad mode", "before login", "unknown code", "wrong exchange"])
def test_subscriptions_it_cannot_serve_are_answered_with_an_error_and_push_nothing(fast, live_mkt, logged_in, req,
                                                                                   expected):
    if logged_in:
        login(live_mkt)
    live_mkt.reqMarketData(req, 2)
    assert next_event(live_mkt) == expected
    settle()
    assert drain(live_mkt) == []


@pytest.mark.parametrize("end", ["exit", "release"])
def test_nothing_arrives_once_exit_or_release_returns(md, end):
    md.set_push_interval(0.001)
    for _ in range(20):
        api = MarketRecording()
        api.createMarketApi(False)
        start(api)
        login(api)
        codes = ["CL2601", "CL2602", "GC2602"]
        subscribe(api, codes)
        pushes(api, 1, codes)
        getattr(api, end)()
        seen = api.events.qsize()
        settle(0.01)
        assert api.events.qsize() == seen
        del api
        md.wait_idle()


def exit_inside(hook):
    """A class that ends its session from inside the callback `hook`, on the library's thread."""

    def __init__(self):
        qxmarket.MarketApi.__init__(self)
        self.calls = 0
        self.done = threading.Event()

    def end(self, *args):
        self.calls += 1
        if self.calls == 1:
            self.exit()
            self.done.set()

    return type("ExitInside_" + hook, (qxmarket.MarketApi,), {"__init__": __init__, hook: end})


@pytest.mark.parametrize("hook", ["onRtnMarketData", "onRspMarketData"])
def test_exit_from_inside_a_callback_ends_the_session_without_deadlock(fast, hook):
    api = exit_inside(hook)()
    api.createMarketApi(False)
    start(api)
    api.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 1)
    api.reqMarketData({"SubscMode": "0", "MarketTrcode": ["CL2601", "GC2602"]}, 2)
    assert api.done.wait(5)
    settle()
    assert api.calls == 1
    with pytest.raises(RuntimeError, match="createMarketApi"):
        api.init()


def test_the_log_switch_writes_the_log_file(md, tmp_path):
    path = tmp_path / "md.log"
    api = qxmarket.MarketApi()
    api.createMarketApi(True, str(path))
    api.init()
    api.exit()
    lines = path.read_text().splitlines()
    assert [line.split(" ", 2)[2] for line in lines] == ["CreateMarketApi mode=Y", "Init", "Release"]


def test_the_example_session_prints_quotes_of_both_codes():
    script = Path(__file__).resolve().parents[2] / "examples" / "market_session.py"
    out = subprocess.run([sys.executable, str(script), "0.3"], capture_output=True, text=True, timeout=30, check=True)
    lines = out.stdout.splitlines()
    assert lines[1:3] == ["connected", "login (request 1): {'ErrorID': 0, 'ErrorMsg': ''}"]
    assert {line.split()[0] for line in lines if " last " in line} == {"CL2601", "GC2602"}
    assert lines[-1].startswith("also received: ")
