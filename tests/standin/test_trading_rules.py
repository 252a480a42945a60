"""The futures and stock services follow one set of rules: a request's text is read the same way,
the same refusal carries the same error id and text whichever interface refuses it, and the login,
the order lookup and the trade query's paging behave alike."""
from dataclasses import dataclass

import pytest

from qxtest import drain

OK = {"ErrorID": 0, "ErrorMsg": ""}
LOGIN = {"UserId": "trader", "UserPwd": "pw"}


@dataclass(frozen=True)
class Service:
    name: str
    live: str        # the fixture of a started session
    resting: dict    # an order that rests: its limit is short of the price
    filling: dict    # an order that fills at once


FUTURE = Service("future", "live_fut",
                 {"ExchangeCode": "CME", "ContractCode": "CL2601", "BidAskFlag": "1", "OrderQty": "1",
                  "OrderPrice": "60", "OrderType": "1"},
                 {"ExchangeCode": "CME", "ContractCode": "CL2601", "BidAskFlag": "1", "OrderQty": "1",
                  "OrderPrice": "", "OrderType": "2"})
STOCK = Service("stock", "live_st",
                {"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1", "OrderQty": "100",
                 "OrderPrice": "300"},
                {"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1", "OrderQty": "100",
                 "OrderPrice": ""})
BOTH = [pytest.param(FUTURE, id="future"), pytest.param(STOCK, id="stock")]


@pytest.fixture(params=BOTH)
def service(request):
    return request.param


@pytest.fixture
def api(request, td, service):
    """A started session whose answers arrive inside each request call."""
    live = request.getfixturevalue(service.live)
    td.set_sync(True)
    return live


def logged_in(api):
    api.reqUserLogin(LOGIN, 1)
    assert [hook for hook, _ in drain(api)] == ["onRspUserLogin", "onRspAccount"]
    return api


def only_answer(api, hook):
    """The one callback a refused request brings: its data (None for an error-only hook) and error."""
    got = drain(api)
    assert [name for name, _ in got] == [hook], got
    args = got[0][1]
    return args[0], args[-3]


def place(api, order, reqid):
    """Places `order`; returns its order number."""
    api.reqOrderInsert(order, reqid)
    got = drain(api)
    data, error, _, _ = got[0][1]
    assert (got[0][0], error) == ("onRspOrderInsert", OK), got
    return data["OrderNo"]


# ---- refusals: one id and one text per refusal -------------------------------------------------

def wrong_exchange(s):
    return "SGX" if s is STOCK else "SEHK"


INSERT_REFUSALS = [
    # (change of the resting order, or a function of the service giving it; id; text)
    pytest.param({"ContractCode": "ZZ"}, 11, lambda s: f"unknown contract {s.resting['ExchangeCode']} ZZ",
                 id="unknown contract"),
    pytest.param({"ExchangeCode": "", "ContractCode": "ZZ"}, 11, "unknown contract ZZ", id="no exchange"),
    pytest.param(lambda s: {"ExchangeCode": wrong_exchange(s)}, 11,
                 lambda s: f"unknown contract {wrong_exchange(s)} {s.resting['ContractCode']}", id="other exchange"),
    pytest.param({"BidAskFlag": "3"}, 12, "BidAskFlag must be 1 (buy) or 2 (sell)", id="side 3"),
    pytest.param({"BidAskFlag": "B"}, 12, "BidAskFlag must be 1 (buy) or 2 (sell)", id="side B"),
    pytest.param({"BidAskFlag": ""}, 12, "BidAskFlag must be 1 (buy) or 2 (sell)", id="no side"),
    pytest.param({"OrderQty": "0"}, 13, "OrderQty must be a whole number from 1 to 1000000", id="quantity 0"),
    pytest.param({"OrderQty": ""}, 13, "OrderQty must be a whole number from 1 to 1000000", id="no quantity"),
    pytest.param({"OrderQty": "1.5"}, 13, "OrderQty must be a whole number from 1 to 1000000", id="part quantity"),
    pytest.param({"OrderQty": "+2"}, 13, "OrderQty must be a whole number from 1 to 1000000", id="signed quantity"),
    pytest.param({"OrderQty": " 3"}, 13, "OrderQty must be a whole number from 1 to 1000000", id="spaced quantity"),
    pytest.param({"OrderQty": "1000001"}, 13, "OrderQty must be a whole number from 1 to 1000000", id="quantity too large"),
    pytest.param({"OrderPrice": "-1"}, 14, "OrderPrice must be a number above 0", id="negative price"),
    pytest.param({"OrderPrice": "0"}, 14, "OrderPrice must be a number above 0", id="price 0"),
    pytest.param({"OrderPrice": "cheap"}, 14, "OrderPrice must be a number above 0", id="price not a number"),
]


@pytest.mark.parametrize("change, error_id, text", INSERT_REFUSALS)
def test_an_insert_is_refused_with_the_same_id_and_text_by_either_service(api, service, change, error_id, text):
    logged_in(api)
    change = change(service) if callable(change) else change
    api.reqOrderInsert({**service.resting, **change}, 5)
    data, error = only_answer(api, "onRspOrderInsert")
    text = text(service) if callable(text) else text
    assert error == {"ErrorID": error_id, "ErrorMsg": text}
    assert (data["ErrorCode"], data["OrderNo"]) == (str(error_id), "")


@pytest.mark.parametrize("change, error_id, text", [
    ({"BidAskFlag": "2"}, 18, "not enough shares to sell"),
    ({"OrderQty": "1000000"}, 19, "not enough cash"),
], ids=["shares", "cash"])
def test_the_stock_account_refuses_what_it_cannot_carry_with_ids_of_their_own(td, live_st, change, error_id, text):
    td.set_sync(True)
    logged_in(live_st)
    live_st.reqOrderInsert({**STOCK.resting, **change}, 5)
    assert only_answer(live_st, "onRspOrderInsert")[1] == {"ErrorID": error_id, "ErrorMsg": text}


CHANGE_REFUSALS = [
    # (method, request: "open" and "filled" name such an order by its number; id; text)
    pytest.param("reqOrderModify", {"OrderNo": "nope", "ModifyQty": "2"}, 16, "no such order", id="modify unknown"),
    pytest.param("reqOrderCancel", {"SystemNo": "nope"}, 16, "no such order", id="cancel unknown"),
    pytest.param("reqOrderCancel", {}, 16, "no such order", id="cancel unnamed"),
    pytest.param("reqOrderModify", {"OrderNo": "filled", "ModifyQty": "2"}, 17, "order {filled} is no longer open",
                 id="modify filled"),
    pytest.param("reqOrderCancel", {"OrderNo": "filled"}, 17, "order {filled} is no longer open", id="cancel filled"),
    pytest.param("reqOrderModify", {"OrderNo": "open", "ModifyQty": "0"}, 13,
                 "ModifyQty must be a whole number from 1 to 1000000", id="modify to quantity 0"),
    pytest.param("reqOrderModify", {"OrderNo": "open", "ModifyQty": "+1"}, 13,
                 "ModifyQty must be a whole number from 1 to 1000000", id="modify to signed quantity"),
    pytest.param("reqOrderModify", {"OrderNo": "open", "ModifyPrice": "-5"}, 14, "ModifyPrice must be a number above 0",
                 id="modify to negative price"),
]


@pytest.mark.parametrize("method, req, error_id, text", CHANGE_REFUSALS)
def test_a_modify_or_cancel_is_refused_with_the_same_id_and_text_by_either_service(api, service, method, req,
                                                                                   error_id, text):
    logged_in(api)
    numbers = {"open": place(api, service.resting, 2), "filled": place(api, service.filling, 3)}
    drain(api)
    getattr(api, method)({k: numbers.get(v, v) for k, v in req.items()}, 4)
    _, error = only_answer(api, "onRsp" + method[3:])
    assert error == {"ErrorID": error_id, "ErrorMsg": text.format(**numbers)}


# ---- the login ------------------------------------------------------------------------------------

NEEDS_LOGIN = ["reqOrderInsert", "reqOrderModify", "reqOrderCancel", "reqQryOrder", "reqQryTrade", "reqQryCapital",
               "reqQryPosition"]


@pytest.mark.parametrize("logout", [False, True], ids=["before login", "after logout"])
def test_orders_and_account_queries_are_refused_without_a_login(api, service, logout):
    if logout:
        logged_in(api)
        api.reqUserLogout({"UserId": "trader"}, 2)
        assert drain(api) == [("onRspUserLogout", (OK, 2, True))]
    for method in NEEDS_LOGIN:
        getattr(api, method)(dict(service.resting), 3)
        data, error = only_answer(api, "onRsp" + method[3:])
        assert error == {"ErrorID": 10, "ErrorMsg": "not logged in"}, method
        if method.startswith("reqQry"):
            assert data == {}, method
        else:
            assert data["ErrorCode"] == "10", method


# ---- finding an order and paging through the fills -----------------------------------------------

def test_a_local_number_used_twice_names_the_newer_order(api, service):
    logged_in(api)
    place(api, {**service.resting, "LocalNo": "mine"}, 2)
    newer = place(api, {**service.resting, "LocalNo": "mine"}, 3)
    api.reqOrderCancel({"LocalNo": "mine"}, 4)
    got = drain(api)
    assert got[0][0] == "onRspOrderCancel" and got[0][1][1] == OK
    assert got[0][1][0]["OrderNo"] == newer


def test_the_trade_query_answers_the_fills_after_the_one_named(api, service):
    logged_in(api)
    for reqid in (2, 3, 4):
        place(api, service.filling, reqid)
    api.reqQryTrade({}, 5)
    fills = [args[0]["FilledNo"] for _, args in drain(api)]
    assert len(set(fills)) == 3
    for after, expected in [(fills[0], fills[1:]), (fills[2], []), ("no such fill", fills)]:
        api.reqQryTrade({"lastFilledNo": after}, 6)
        assert [args[0]["FilledNo"] for _, args in drain(api) if args[0]] == expected, after
