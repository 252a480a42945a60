"""The stock side of the stand-in trading library: a small account that answers like a brokerage."""
import os
import subprocess
import sys

import pytest

from qxtest import drain, next_event

OK = {"ErrorID": 0, "ErrorMsg": ""}
BUY = {"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1", "OrderQty": "100", "OrderPrice": "381"}
PRICE = 380.0  # the stand-in's fixed price of 00700


def events(api, n):
    return [next_event(api) for _ in range(n)]


def hooks(got):
    return [hook for hook, _ in got]


@pytest.fixture
def session(td, live_st):
    """A logged-in StockApi with its login answers consumed."""
    live_st.reqUserLogin({"UserId": "ann", "UserPwd": "pw"}, 1)
    assert hooks(events(live_st, 2)) == ["onRspUserLogin", "onRspAccount"]
    return live_st


def test_login_answers_then_gives_the_account(td, live_st):
    live_st.reqUserLogin({"UserId": "ann", "UserPwd": "pw"}, 1)
    assert next_event(live_st) == ("onRspUserLogin", (OK, 1, True))
    hook, (acc, error, reqid, last) = next_event(live_st)
    assert (hook, error, reqid, last) == ("onRspAccount", OK, 1, True)
    assert (acc["UserId"], acc["AccountNo"], acc["CurrencyNo"]) == ("ann", "ann01", "HKD")


def test_login_without_a_password_is_refused(td, live_st):
    live_st.reqUserLogin({"UserId": "ann"}, 2)
    hook, (error, reqid, last) = next_event(live_st)
    assert hook == "onRspUserLogin" and error["ErrorID"] != 0 and (reqid, last) == (2, True)
    td.wait_idle()
    assert drain(live_st) == []


def test_a_marketable_order_fills_with_every_push(td, session):
    session.reqOrderInsert(dict(BUY, LocalNo="L1"), 5)
    got = events(session, 5)
    assert hooks(got) == ["onRspOrderInsert", "onRtnOrder", "onRtnTrade", "onRtnCapital", "onRtnPosition"]
    assert all(args[1:] == (OK, 5, True) for _, args in got)
    rsp, order, trade, capital, position = (args[0] for _, args in got)
    assert (rsp["LocalNo"], rsp["ContractCode"], rsp["OrderQty"], rsp["ErrorCode"]) == ("L1", "00700", "100", "0")
    assert rsp["OrderNo"] == order["OrderNo"] == trade["OrderNo"]
    assert (order["FilledNumber"], order["FilledAdvPrice"], order["IsCanceled"]) == (100, PRICE, "0")
    assert (trade["FilledNumber"], float(trade["FilledPrice"]), trade["BuySale"]) == ("100", PRICE, "1")
    fee = float(trade["Commsion"])
    assert fee > 0
    assert capital["Money"] == pytest.approx(1_000_000 - 100 * PRICE - fee)
    assert (position["ProductCode"], position["CanSellShares"], position["PosCostPrice"]) == ("00700", 100, PRICE)


def test_an_order_away_from_the_market_rests_and_can_be_modified_into_a_fill(td, session):
    session.reqOrderInsert(dict(BUY, OrderPrice="300"), 6)
    assert hooks(events(session, 2)) == ["onRspOrderInsert", "onRtnOrder"]
    td.wait_idle()
    assert drain(session) == []
    session.reqQryOrder({}, 7)
    hook, (row, _, _, last) = next_event(session)
    assert (hook, row["OrderState"], row["FilledQty"], last) == ("onRspQryOrder", "Queued", "0", True)

    session.reqOrderModify({"OrderNo": row["OrderNo"], "ModifyQty": "200", "ModifyPrice": "400"}, 8)
    got = events(session, 5)
    assert hooks(got) == ["onRspOrderModify", "onRtnOrder", "onRtnTrade", "onRtnCapital", "onRtnPosition"]
    assert got[0][1][0]["OrderQty"] == "200"
    assert got[2][1][0]["FilledNumber"] == "200"


def test_a_resting_order_can_be_cancelled_once(td, session):
    session.reqOrderInsert(dict(BUY, OrderPrice="300"), 6)
    order_no = events(session, 2)[0][1][0]["OrderNo"]
    session.reqOrderCancel({"OrderNo": order_no}, 9)
    (h1, (cancel, e1, _, _)), (h2, (pushed, _, _, _)) = events(session, 2)
    assert (h1, e1, cancel["CancelledQty"], cancel["FilledQty"]) == ("onRspOrderCancel", OK, "100", "0")
    assert (h2, pushed["IsCanceled"]) == ("onRtnOrder", "1")
    session.reqOrderCancel({"OrderNo": order_no}, 10)
    hook, (_, error, reqid, last) = next_event(session)
    assert (hook, reqid, last) == ("onRspOrderCancel", 10, True) and error["ErrorID"] != 0


@pytest.mark.parametrize("method, req", [
    ("reqOrderCancel", {"OrderNo": "999999"}),
    ("reqOrderCancel", {"SystemNo": "nope"}),
    ("reqOrderCancel", {}),
    ("reqOrderModify", {"OrderNo": "999999", "ModifyQty": "1"}),
])
def test_modify_or_cancel_of_an_unknown_order_is_refused(td, session, method, req):
    getattr(session, method)(req, 11)
    hook, (data, error, reqid, last) = next_event(session)
    assert hook == "on" + method[3:].replace("Order", "RspOrder", 1)
    assert error["ErrorID"] != 0 and error["ErrorMsg"] and (reqid, last) == (11, True)
    td.wait_idle()
    assert drain(session) == []


def test_a_filled_order_can_no_longer_be_cancelled(td, session):
    session.reqOrderInsert(BUY, 5)
    order_no = events(session, 5)[0][1][0]["OrderNo"]
    session.reqOrderCancel({"OrderNo": order_no}, 6)
    assert next_event(session)[1][1]["ErrorID"] != 0


@pytest.mark.parametrize("change", [
    {"ContractCode": "99999"},
    {"BidAskFlag": "X"},
    {"OrderQty": "0"},
    {"OrderQty": "1.5"},
    {"OrderPrice": "-1"},
    {"BidAskFlag": "2"},            # selling shares not held
    {"OrderQty": "100000"},         # more than the cash buys
])
def test_an_order_the_account_cannot_take_is_refused_without_pushes(td, session, change):
    session.reqOrderInsert(dict(BUY, **change), 12)
    hook, (data, error, reqid, last) = next_event(session)
    assert hook == "onRspOrderInsert" and error["ErrorID"] != 0 and (reqid, last) == (12, True)
    assert data["ErrorCode"] == str(error["ErrorID"])
    td.wait_idle()
    assert drain(session) == []


def test_orders_need_a_login(td, live_st):
    live_st.reqOrderInsert(BUY, 1)
    hook, (_, error, _, _) = next_event(live_st)
    assert hook == "onRspOrderInsert" and error["ErrorID"] != 0


def test_selling_what_was_bought_closes_the_position(td, session):
    session.reqOrderInsert(BUY, 1)
    events(session, 5)
    session.reqOrderInsert(dict(BUY, BidAskFlag="2", OrderPrice=""), 2)
    got = events(session, 5)
    position = got[4][1][0]
    assert (position["TotalSellShares"], position["CanSellShares"]) == (100, 0)
    session.reqQryPosition({}, 3)
    assert next_event(session) == ("onRspQryPosition", ({}, OK, 3, True))


@pytest.mark.parametrize("method, hook", [
    ("reqQryOrder", "onRspQryOrder"), ("reqQryTrade", "onRspQryTrade"), ("reqQryPosition", "onRspQryPosition"),
])
def test_an_empty_answer_is_one_callback_without_a_record(td, session, method, hook):
    getattr(session, method)({}, 4)
    assert next_event(session) == (hook, ({}, OK, 4, True))
    td.wait_idle()
    assert drain(session) == []


def test_queries_answer_from_the_account_one_callback_per_record(td, session):
    session.reqOrderInsert(BUY, 1)
    session.reqOrderInsert(dict(BUY, ContractCode="00005", OrderQty="400", OrderPrice="66"), 2)
    session.reqOrderInsert(dict(BUY, OrderPrice="1"), 3)
    events(session, 12)
    session.reqQryOrder({}, 20)
    rows = events(session, 3)
    assert [args[3] for _, args in rows] == [False, False, True]
    assert [args[0]["OrderState"] for _, args in rows] == ["Filled", "Filled", "Queued"]
    session.reqQryTrade({}, 21)
    trades = events(session, 2)
    assert [t[1][0]["TreatyCode"] for t in trades] == ["00700", "00005"]
    session.reqQryTrade({"lastFilledNo": trades[0][1][0]["FilledNo"]}, 22)
    assert next_event(session)[1][0]["TreatyCode"] == "00005"
    session.reqQryPosition({}, 23)
    assert sorted(p[1][0]["ProductCode"] for p in events(session, 2)) == ["00005", "00700"]
    session.reqQryCapital({}, 24)
    hook, (cap, _, _, last) = next_event(session)
    assert hook == "onRspQryCapital" and last
    assert float(cap["FrozenFund"]) == pytest.approx(100 * 1 * 1.001)
    assert float(cap["TodayRealtimeBalance"]) == pytest.approx(1_000_000 - float(cap["Commission"]))


def test_the_tick_query_answers_the_price_tick_table(td, live_st):
    live_st.reqQryTick({}, 30)
    td.wait_idle()
    rows = drain(live_st)
    assert len(rows) > 1 and {hook for hook, _ in rows} == {"onRspQryTick"}
    assert [args[3] for _, args in rows] == [False] * (len(rows) - 1) + [True]
    table = [args[0] for _, args in rows]
    starts = [float(r["PriceFrom"]) for r in table]
    assert starts == sorted(starts)
    assert all(float(r["UpperTick"]) > 0 and r["UpperTickCode"] for r in table)


@pytest.mark.parametrize("req, count", [({}, 3), ({"ExchangeNo": "SEHK"}, 3), ({"ExchangeNo": "SSE"}, 0),
                                        ({"PageIndex": 2}, 0)])
def test_the_instrument_query_answers_the_listed_stocks(td, live_st, req, count):
    live_st.reqQryInstrument(req, 31)
    td.wait_idle()
    rows = drain(live_st)
    if count == 0:
        assert rows == [("onRspQryInstrument", ({}, OK, 31, True))]
        return
    assert len(rows) == count
    first = rows[0][1][0]
    assert first["ExchangeNo"] == "SEHK" and int(first["LotSize"]) > 0 and first["SettlePrice"] > 0


@pytest.mark.parametrize("method, hook, count", [
    ("reqQryVersion", "onRspQryVersion", 1), ("reqQryCurrency", "onRspQryCurrency", 3),
    ("reqQryExchange", "onRspQryExchange", 2), ("reqGetQuestion", "onRspQuestion", 2),
])
def test_reference_queries_answer_with_the_last_flag_on_the_final_record(td, live_st, method, hook, count):
    getattr(live_st, method)({}, 40)
    got = events(live_st, count)
    assert [(h, args[2], args[3]) for h, args in got] == [(hook, 40, i == count - 1) for i in range(count)]


def test_an_answer_on_the_calling_thread_may_place_the_next_request(td, session):
    # With answers delivered inside the request, the callback's own request must not deadlock.
    class_ = type(session)
    placed = []

    def on_rsp_order_insert(self, data, error, reqid, last):
        self.events.put(("onRspOrderInsert", (data, error, reqid, last)))
        if reqid == 50:
            placed.append(self.reqQryOrder({}, 51))

    session.onRspOrderInsert = on_rsp_order_insert.__get__(session, class_)
    td.set_sync(True)
    session.reqOrderInsert(BUY, 50)
    td.set_sync(False)
    assert placed == [True]
    got = hooks(drain(session))
    assert got[:2] == ["onRspOrderInsert", "onRspQryOrder"]


def test_the_stock_session_example_runs():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = subprocess.run([sys.executable, os.path.join(root, "examples", "stock_session.py")],
                         capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    assert "filled" in out.stdout
