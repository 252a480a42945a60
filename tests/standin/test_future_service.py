"""A futures session against the stand-in's small trading service: orders, fills, pushes, queries,
and the example program that shows them."""
import os
import subprocess
import sys

import pytest

from modules import FutureRecording, start
from qxtest import drain, next_event

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE = os.path.join(ROOT, "examples", "future_session.py")

CL = {"ExchangeCode": "CME", "ContractCode": "CL2601"}  # trades at 70.25
FILL_HOOKS = ["onRtnTrade", "onRtnCapital", "onRtnPosition"]


@pytest.fixture
def session(td, live_fut):
    """A logged-in session whose answers arrive inside each request call."""
    td.set_sync(True)
    live_fut.reqUserLogin({"UserId": "trader", "UserPwd": "pw"}, 1)
    drain(live_fut)
    return live_fut


def order(side="1", qty="2", price="70.50", kind="1", **more):
    return {**CL, "UserId": "trader", "BidAskFlag": side, "OrderQty": qty, "OrderPrice": price, "OrderType": kind,
            **more}


def answers(api):
    """(hook, args) of every callback so far; with synchronous answers, all of a request's."""
    return drain(api)


def hooks(events):
    return [name for name, _ in events]


def by_hook(events):
    return {name: args for name, args in events}


def place(api, reqid, **fields):
    """Places an order that stays open; returns its order number."""
    api.reqOrderInsert(order(**fields), reqid)
    got = answers(api)
    assert hooks(got) == ["onRspOrderInsert", "onRtnOrder"]
    return got[0][1][0]["OrderNo"]


# ---- orders -------------------------------------------------------------------------------------

@pytest.mark.parametrize("fields, buy", [
    ({"price": "70.50"}, True),
    ({"price": "70.25"}, True),
    ({"price": "", "kind": "2"}, True),
    ({"side": "2", "price": "70.00"}, False),
    ({"side": "2", "price": "70.25"}, False),
    ({"side": "2", "price": "", "kind": "2"}, False),
], ids=["buy above", "buy at", "market buy", "sell below", "sell at", "market sell"])
def test_an_order_that_reaches_the_price_fills_with_trade_capital_and_position(session, fields, buy):
    session.reqOrderInsert(order(qty="2", LocalNo="mine", **fields), 5)
    got = answers(session)
    assert hooks(got) == ["onRspOrderInsert", "onRtnOrder"] + FILL_HOOKS
    assert all(args[1] == {"ErrorID": 0, "ErrorMsg": ""} and args[2:] == (5, True) for _, args in got)
    a = by_hook(got)
    inserted, pushed, trade = a["onRspOrderInsert"][0], a["onRtnOrder"][0], a["onRtnTrade"][0]
    assert inserted["LocalNo"] == pushed["LocalNo"] == trade["LocalNo"] == "mine"
    assert inserted["OrderNo"] == pushed["OrderNo"] == trade["OrderNo"] != ""
    assert (inserted["OrderState"], pushed["OrderQty"], pushed["FilledQty"]) == ("1", 2, 0)
    assert (trade["TreatyCode"], trade["BuySale"], trade["FilledNumber"], trade["FilledPrice"], trade["Commsion"]) == (
        "CL2601", "1" if buy else "2", "2", "70.25", "5.00")
    position = a["onRtnPosition"][0]
    held = (position["LongPositionQty"], position["ShortPositionQty"])
    assert held == ((2, 0) if buy else (0, 2))
    assert (position["FilledQty"], position["FilledAvgPrice"], position["CurrPrice"]) == (2, 70.25, 70.25)
    capital = a["onRtnCapital"][0]
    assert (capital["Fee"], capital["Deposit"], capital["Available"]) == (5.0, 12000.0, 1_000_000 - 5 - 12000)


@pytest.mark.parametrize("fields", [{"price": "69.00"}, {"side": "2", "price": "71"}], ids=["buy below", "sell above"])
def test_a_limit_order_short_of_the_price_stays_open(session, fields):
    order_no = place(session, 6, **fields)
    session.reqQryOrder({"OrderNo": order_no}, 7)
    (name, (data, _, reqid, last)), = answers(session)
    assert (name, data["OrderState"], data["FilledQty"], reqid, last) == ("onRspQryOrder", "1", "0", 7, True)


@pytest.mark.parametrize("key", ["OrderNo", "SystemNo", "LocalNo"])
def test_cancel_ends_an_open_order_once(session, key):
    order_no = place(session, 6, price="69", qty="3", LocalNo="L-9")
    session.reqQryOrder({}, 7)
    ident = {"OrderNo": order_no, "SystemNo": answers(session)[0][1][0]["SystemNo"], "LocalNo": "L-9"}[key]
    session.reqOrderCancel({key: ident}, 8)
    got = answers(session)
    assert hooks(got) == ["onRspOrderCancel", "onRtnOrder"]
    cancel, error, reqid, _ = got[0][1]
    assert error["ErrorID"] == 0 and reqid == 8
    assert (cancel["OrderNo"], cancel["CancelledQty"], cancel["FilledQty"]) == (order_no, "3", "0")
    assert cancel["CancelNo"] != ""
    assert got[1][1][0]["IsCanceled"] == "1"
    session.reqOrderCancel({key: ident}, 9)
    (name, (_, error, reqid, last)), = answers(session)
    assert (name, reqid, last) == ("onRspOrderCancel", 9, True) and error["ErrorID"] != 0
    session.reqQryOrder({"OrderNo": order_no}, 10)
    assert answers(session)[0][1][0]["OrderState"] == "4"


def test_modify_changes_an_open_order_and_fills_it_once_it_reaches_the_price(session):
    order_no = place(session, 6, price="69", qty="1")
    session.reqOrderModify({"OrderNo": order_no, "ModifyQty": "3", "ModifyPrice": "69.5"}, 7)
    got = answers(session)
    assert hooks(got) == ["onRspOrderModify", "onRtnOrder"]
    modified = got[0][1][0]
    assert (got[0][1][1]["ErrorID"], modified["OrderQty"], modified["OrderPrice"]) == (0, "3", "69.50")
    assert got[1][1][0]["OrderQty"] == 3
    session.reqOrderModify({"OrderNo": order_no, "ModifyPrice": "71"}, 8)
    got = answers(session)
    assert hooks(got) == ["onRspOrderModify", "onRtnOrder"] + FILL_HOOKS
    assert by_hook(got)["onRtnTrade"][0]["FilledNumber"] == "3"


@pytest.mark.parametrize("method, req", [
    ("reqOrderModify", {"OrderNo": "ORD999999", "ModifyPrice": "1"}),
    ("reqOrderCancel", {"OrderNo": "ORD999999"}),
    ("reqOrderModify", {"ModifyPrice": "1"}),
    ("reqOrderCancel", {}),
    ("reqOrderModify", {"OrderNo": "filled"}),
    ("reqOrderCancel", {"OrderNo": "filled"}),
    ("reqOrderModify", {"OrderNo": "open", "ModifyQty": "0"}),
    ("reqOrderModify", {"OrderNo": "open", "ModifyPrice": "cheap"}),
], ids=["modify unknown", "cancel unknown", "modify without order", "cancel without order", "modify filled",
        "cancel filled", "modify to no lots", "modify to no price"])
def test_modify_and_cancel_refuse_what_they_cannot_do(session, method, req):
    session.reqOrderInsert(order(price="71"), 3)
    filled_no = answers(session)[0][1][0]["OrderNo"]
    open_no = place(session, 4, price="60")
    req = {k: {"filled": filled_no, "open": open_no}.get(v, v) for k, v in req.items()}
    getattr(session, method)(req, 9)
    (name, (_, error, reqid, last)), = answers(session)
    assert name == "onRsp" + method[3:]
    assert error["ErrorID"] != 0 and error["ErrorMsg"] != ""
    assert (reqid, last) == (9, True)
    session.reqQryOrder({"OrderNo": open_no}, 10)
    assert answers(session)[0][1][0]["OrderState"] == "1"


@pytest.mark.parametrize("fields", [
    {"ContractCode": "XX9999"},
    {"ExchangeCode": "SGX"},
    {"side": "3"},
    {"qty": "0"},
    {"qty": "1.5"},
    {"qty": ""},
    {"kind": "9"},
    {"price": ""},
    {"price": "-70"},
], ids=["unknown contract", "wrong exchange", "bad side", "no lots", "part lot", "no quantity", "bad type",
        "limit without price", "negative price"])
def test_an_insert_the_service_cannot_take_is_refused_without_a_push(session, fields):
    req = order(**{k: v for k, v in fields.items() if k in ("side", "qty", "price", "kind")})
    req.update({k: v for k, v in fields.items() if k not in ("side", "qty", "price", "kind")})
    session.reqOrderInsert(req, 11)
    (name, (data, error, reqid, last)), = answers(session)
    assert name == "onRspOrderInsert" and (reqid, last) == (11, True)
    assert error["ErrorID"] != 0 and data["ErrorCode"] == str(error["ErrorID"])
    assert (data["OrderState"], data["OrderNo"]) == ("5", "")
    session.reqQryOrder({}, 12)
    assert answers(session) == [("onRspQryOrder", ({}, {"ErrorID": 0, "ErrorMsg": ""}, 12, True))]


def test_holdings_are_net_and_closing_realises_nothing_at_one_price(session):
    session.reqOrderInsert(order(qty="2", kind="2", price=""), 3)
    session.reqOrderInsert(order(side="2", qty="3", kind="2", price=""), 4)
    drain(session)
    session.reqQryPosition({}, 5)
    (_, (position, _, _, _)), = answers(session)
    assert (position["Direct"], position["HoldVol"], position["HoldPrice"], position["ContCode"]) == ("2", 1, 70.25,
                                                                                                      "CL2601")
    session.reqQryCapital({}, 6)
    (_, (capital, _, _, _)), = answers(session)
    assert (capital["Commission"], capital["InitialMargin"], capital["ProfitLoss"]) == ("12.50", "6000.00", "0.00")


def test_answers_arrive_in_order_on_the_delivery_thread(td, live_fut):
    live_fut.reqUserLogin({"UserId": "trader", "UserPwd": "pw"}, 1)
    assert [next_event(live_fut)[0] for _ in range(2)] == ["onRspUserLogin", "onRspAccount"]
    live_fut.reqOrderInsert(order(), 2)
    assert [next_event(live_fut)[0] for _ in range(5)] == ["onRspOrderInsert", "onRtnOrder"] + FILL_HOOKS


def test_a_hook_may_make_a_request_inside_a_synchronous_answer(td, fut):
    class CancelsWhatItPlaces(FutureRecording):
        def onRspOrderInsert(self, data, error, reqid, last):
            super().onRspOrderInsert(data, error, reqid, last)
            self.reqOrderCancel({"OrderNo": data["OrderNo"]}, reqid + 1)

    api = CancelsWhatItPlaces()
    api.createFutureApi(False)
    try:
        start(api)
        td.set_sync(True)
        api.reqUserLogin({"UserId": "trader", "UserPwd": "pw"}, 1)
        api.reqOrderInsert(order(price="60"), 2)
        got = [(name, args[2]) for name, args in drain(api)][2:]
        assert got == [("onRspOrderInsert", 2), ("onRspOrderCancel", 3), ("onRtnOrder", 3), ("onRtnOrder", 2)]
    finally:
        api.exit()


# ---- queries ------------------------------------------------------------------------------------

# Records each query answers after one fill of CL2601 and one open order.
QUERIES = [
    ("reqQryOrder", {}, 2), ("reqQryTrade", {}, 1), ("reqQryCapital", {}, 1), ("reqQryVersion", {}, 1),
    ("reqQryCurrency", {}, 3), ("reqQryExchange", {}, 2), ("reqQryPosition", {}, 1), ("reqQryStrategy", {}, 1),
    ("reqQryCommodity", {}, 3), ("reqQryInstrument", {}, 4), ("reqQryExchangeTime", {}, 2),
    ("reqQryCommodityTime", {}, 3), ("reqQryTotalPosition", {}, 1), ("reqQryStrategyDetail", {}, 2),
    ("reqQryInstrument", {"ExchangeNo": "CME", "CommodityNo": "CL"}, 2),
    ("reqQryCommodity", {"ExchangeNo": "SGX"}, 1),
    ("reqQryCommodityTime", {"CommodityNo": "GC"}, 1),
    ("reqQryStrategyDetail", {"StrategyCommodityNo": "CLS"}, 2),
    ("reqQryTotalPosition", {"AccountNo": "trader01"}, 1),
]


@pytest.mark.parametrize("method, req, count", QUERIES)
def test_each_query_answers_one_callback_per_record_with_last_on_the_final_one(session, method, req, count):
    session.reqOrderInsert(order(), 2)
    drain(session)
    place(session, 3, price="60")
    getattr(session, method)(req, 44)
    got = answers(session)
    assert hooks(got) == ["onRsp" + method[3:]] * count
    assert [args[3] for _, args in got] == [False] * (count - 1) + [True]
    for _, (data, error, reqid, _) in got:
        assert data and error == {"ErrorID": 0, "ErrorMsg": ""} and reqid == 44


@pytest.mark.parametrize("method, req", [
    ("reqQryOrder", {}), ("reqQryTrade", {}), ("reqQryPosition", {}), ("reqQryTotalPosition", {}),
    ("reqQryOrder", {"OrderNo": "nope"}), ("reqQryCommodity", {"ExchangeNo": "NONE"}),
    ("reqQryInstrument", {"CommodityNo": "XX"}), ("reqQryInstrument", {"PageIndex": 2}),
    ("reqQryStrategy", {"ExchangeNo": "SGX"}), ("reqQryStrategyDetail", {"StrategyCommodityNo": "XX"}),
    ("reqQryCommodityTime", {"ExchangeNo": "SGX", "CommodityNo": "CL"}),
    ("reqQryTotalPosition", {"AccountNo": "someone else"}),
])
def test_an_empty_answer_is_one_callback_without_a_record(session, method, req):
    getattr(session, method)(req, 45)
    assert answers(session) == [("onRsp" + method[3:], ({}, {"ErrorID": 0, "ErrorMsg": ""}, 45, True))]


@pytest.mark.parametrize("method", ["reqOrderInsert", "reqOrderModify", "reqOrderCancel", "reqQryOrder",
                                    "reqQryTrade", "reqQryCapital", "reqQryPosition", "reqQryTotalPosition"])
def test_orders_and_account_queries_need_a_login(td, live_fut, method):
    td.set_sync(True)
    getattr(live_fut, method)(order(), 46)
    ((name, args),) = answers(live_fut)
    assert name == "onRsp" + method[3:]
    assert args[-3:] == ({"ErrorID": 10, "ErrorMsg": "not logged in"}, 46, True)


def test_the_trade_query_pages_with_its_lower_case_keys(session):
    for reqid in (2, 3, 4):
        session.reqOrderInsert(order(qty=str(reqid)), reqid)
    drain(session)
    session.reqQryTrade({}, 5)
    fills = [args[0]["FilledNo"] for _, args in answers(session)]
    assert len(set(fills)) == 3
    session.reqQryTrade({"maxItemNumOnePage": "2"}, 6)
    assert [args[0]["FilledNo"] for _, args in answers(session)] == fills[:2]
    session.reqQryTrade({"lastFilledNo": fills[0]}, 7)
    assert [args[0]["FilledNo"] for _, args in answers(session)] == fills[1:]
    session.reqQryTrade({"LastFilledNo": fills[0], "MaxItemNumOnePage": "1"}, 8)
    assert len(answers(session)) == 3


def test_reference_answers_carry_their_text_as_utf8(session):
    session.reqQryCurrency({}, 2)
    names = {args[0]["CurrencyNo"]: (args[0]["CurrencyName"], args[0]["IsBase"]) for _, args in answers(session)}
    assert names == {"USD": ("\u7f8e\u5143", 1), "HKD": ("\u6e2f\u5e01", 0), "CNY": ("\u4eba\u6c11\u5e01", 0)}
    session.reqQryStrategyDetail({"StrategyCommodityNo": "CLS"}, 3)
    legs = [(a[0]["StartegyCommodityNo"], a[0]["ContractNo"], a[0]["Direct"], a[0]["SeqId"]) for _, a in answers(session)]
    assert legs == [("CLS", "2601", "1", 1), ("CLS", "2602", "2", 2)]


# ---- the example --------------------------------------------------------------------------------

def test_the_example_session_shows_a_fill_and_a_cancel():
    out = subprocess.run([sys.executable, EXAMPLE], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr
    lines = out.stdout.splitlines()
    assert "filled: 2 CL2601 at 70.25 (order ORD000001, commission 5.00)" in lines
    assert "cancelled: order ORD000002, 1 of 1 lots" in lines
    for hook in ["onRspUserLogin", "onRspAccount", "onRspOrderInsert", "onRtnOrder", "onRtnTrade", "onRtnCapital",
                 "onRtnPosition", "onRspOrderCancel", "onRspQryOrder", "onRspQryTrade", "onRspQryCapital"]:
        assert any(line.startswith(hook + " ") for line in lines), hook
