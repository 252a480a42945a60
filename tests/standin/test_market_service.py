"""The market-data stand-in as a program sees it through the module: answers to logins, broker data
and subscriptions, and quotes that flow until the program unsubscribes or exits."""
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest

import qxmarket
from conftest import MarketRecording
from qxtest import drain, next_event

INTERVAL = 0.01
OK = {"ErrorID": 0, "ErrorMsg": ""}
PUSHES = ["onRtnMarketData", "onRtnSnapData", "onRtnDealData", "onRtnStatisticsData"]


@pytest.fixture
def fast(md):
    md.set_push_interval(INTERVAL)
    return md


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
        assert api.reqUserLogin({"UserId": "demo", "UserPwd": "pw"}, 3) is True
        assert next_event(api) == ("onRspUserLogin", (OK, 3, True))
        hook, (data, error, reqid, last) = next_event(api)
        assert (hook, error, reqid, last) == ("onRtnTradeDate", OK, 3, True)
        assert data == {"TradeDate": time.strftime("%Y%m%d"), "TradeProduct": product}
    finally:
        api.exit()


def test_login_without_password_is_refused(md, mkt):
    mkt.reqUserLogin({"UserId": "demo"}, 4)
    assert next_event(mkt) == ("onRspUserLogin", ({"ErrorID": 1, "ErrorMsg": "user id and password are required"},
                                                  4, True))


def test_broker_data_answers_for_its_contract(md, mkt):
    mkt.reqBrokerData({"ContCode": "ES2503"}, 6)
    hook, (data, error, reqid, last) = next_event(mkt)
    assert (hook, error, reqid, last) == ("onRtnBrokerData", OK, 6, True)
    assert data["BrokerData"].startswith("ContCode=ES2503;BuyBrokers=")
    mkt.reqBrokerData({}, 7)
    assert next_event(mkt) == ("onRtnBrokerData", ({}, {"ErrorID": 2, "ErrorMsg": "a contract code is required"},
                                                   7, True))


def test_subscription_answers_then_pushes_all_four_kinds_per_code_with_moving_prices(fast, mkt):
    codes = ["ES2503", "NQ2503"]
    subscribe(mkt, codes)
    got = pushes(mkt, 20, codes)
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


def test_unsubscribing_one_code_stops_its_quotes_only(fast, mkt):
    subscribe(mkt, ["ES2503", "NQ2503"])
    pushes(mkt, 2, ["ES2503", "NQ2503"])
    assert mkt.reqMarketData({"MarketType": "1", "SubscMode": "1", "ExchangeCode": "CME",
                              "MarketTrcode": ["ES2503"]}, 8) == 0
    while next_event(mkt)[0] != "onRspMarketData":
        pass
    settle()
    drain(mkt)  # a round already under way may still carry the code
    settle()
    later = drain(mkt)
    assert later and {args[0]["TreatyCode"] for _, args in later} == {"NQ2503"}


def test_unsubscribing_every_code_stops_the_quotes(fast, mkt):
    subscribe(mkt, ["ES2503"])
    pushes(mkt, 1, ["ES2503"])
    subscribe(mkt, ("ES2503",), mode="1", reqid=9)
    settle()
    drain(mkt)
    settle()
    assert drain(mkt) == []
    subscribe(mkt, ["CL2504"], reqid=10)  # and they start again on a new subscription
    assert {d["TreatyCode"] for _, d in pushes(mkt, 1, ["CL2504"])} == {"CL2504"}


@pytest.mark.parametrize("req, expected", [
    ({"SubscMode": "0", "MarketTrcode": []}, ("onRspMarketData", ({"MarketType": "\0", "SubscMode": "0",
                                                                   "ExchangeCode": ""},
                                                                  {"ErrorID": 4, "ErrorMsg": "no codes given"},
                                                                  2, True))),
    ({"SubscMode": "X", "MarketTrcode": ["ES"]}, ("onRspError", ({"ErrorID": 5, "ErrorMsg": "unknown subscription mode"},
                                                                 2, True))),
])
def test_subscriptions_it_cannot_serve_are_answered_with_an_error(fast, mkt, req, expected):
    mkt.reqMarketData(req, 2)
    assert next_event(mkt) == expected
    settle()
    assert drain(mkt) == []


@pytest.mark.parametrize("end", ["exit", "release"])
def test_nothing_arrives_once_exit_or_release_returns(md, end):
    md.set_push_interval(0.001)
    for _ in range(20):
        api = MarketRecording()
        api.createMarketApi(False)
        subscribe(api, ["A", "B", "C"])
        pushes(api, 1, ["A", "B", "C"])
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
    api.reqMarketData({"SubscMode": "0", "MarketTrcode": ["ES2503", "NQ2503"]}, 1)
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
    assert {line.split()[0] for line in lines if " last " in line} == {"ES2503", "NQ2503"}
    assert lines[-1].startswith("also received: ")
