"""The stock library callbacks: the dicts each hook receives, and the values worth a look of their own."""
import ctypes

import pytest

from qxtest import error_record, filled, next_event
from records import stock as S

EV = "IStockEvent::"
DATA = [(cb, hook, cls) for cb, hook, kind, cls in S.CALLBACKS if kind == "data"]
ERROR_ONLY = [(cb, hook) for cb, hook, kind, _ in S.CALLBACKS if kind == "error"]
E = S.ERROR_RECORD


def kinds(d):
    return [(k, type(v)) for k, v in d.items()]


def test_the_callback_list_is_the_stock_interface():
    assert len(S.CALLBACKS) == 28 and len(DATA) == 19 and len(ERROR_ONLY) == 5
    assert [cb for cb, _, _ in DATA][9:11] == ["OnRtnPosition", "OnRspQryTick"]


@pytest.mark.parametrize("full", [True, False], ids=["full-width-text", "terminated-text"])
@pytest.mark.parametrize("cb, hook, cls", DATA, ids=[cb for cb, _, _ in DATA])
def test_a_data_callback_gives_every_field_in_record_order(td, st, cb, hook, cls, full):
    rec, expected = filled(cls, seed=5, full=full)
    td.fire(EV + cb, rec, error_record(E, -7, b"refused"), reqid=9, last=False)
    name, (data, error, reqid, last) = next_event(st)
    assert name == hook
    assert kinds(data) == kinds(expected)
    assert data == expected
    assert error == {"ErrorID": -7, "ErrorMsg": "refused"}
    assert (reqid, last) == (9, False)


@pytest.mark.parametrize("cb, hook, cls", DATA, ids=[cb for cb, _, _ in DATA])
def test_null_record_and_null_error_give_empty_dicts_and_the_hook_is_still_called(td, st, cb, hook, cls):
    td.fire(EV + cb, None, None, reqid=-3, last=True)
    assert next_event(st) == (hook, ({}, {}, -3, True))


@pytest.mark.parametrize("cb, hook, cls", DATA, ids=[cb for cb, _, _ in DATA])
def test_an_empty_record_gives_every_key_with_empty_or_zero_values(td, st, cb, hook, cls):
    td.fire(EV + cb, bytes(cls.SIZE), None, reqid=1)
    _, (data, error, _, _) = next_event(st)
    assert list(data) == [name for name, _ in cls._fields_]
    assert set(data.values()) <= {"", 0, 0.0}
    assert error == {}


@pytest.mark.parametrize("cb, hook", ERROR_ONLY)
def test_error_only_callbacks(td, st, cb, hook):
    td.fire(EV + cb, None, error_record(E, 0, b""), reqid=4, last=True)
    td.fire(EV + cb, None, None, reqid=5, last=False)
    assert next_event(st) == (hook, ({"ErrorID": 0, "ErrorMsg": ""}, 4, True))
    assert next_event(st) == (hook, ({}, 5, False))


def test_connection_callbacks_pass_their_values_unchanged(td, st):
    td.fire(EV + "OnFrontConnected")
    td.fire(EV + "OnFrontDisconnected", reqid=-5)
    td.fire(EV + "OnHeartBeatWarning", reqid=30)
    # The stand-in passes the request id and the last flag as the two bools.
    td.fire(EV + "OnRspNeedVerify", reqid=1, last=False)
    assert [next_event(st) for _ in range(4)] == [
        ("onFrontConnected", ()), ("onFrontDisconnected", (-5,)), ("onHeartBeatWarning", (30,)),
        ("onRspNeedVerify", (True, False))]


def test_number_kinds_differ_between_records_with_the_same_key_names(td, st):
    # The tick table carries its numbers as text; the instrument record as float and int.
    tick, _ = filled(S.CStockRspTickField)
    inst, _ = filled(S.CStockRspInstrumentField)
    td.fire(EV + "OnRspQryTick", tick)
    td.fire(EV + "OnRspQryInstrument", inst)
    tick_data = next_event(st)[1][0]
    inst_data = next_event(st)[1][0]
    assert {type(tick_data[k]) for k in ("ProductDot", "UpperTick", "DotNum", "LowerTick")} == {str}
    assert [type(inst_data[k]) for k in ("ProductDot", "UpperTick", "DotNum", "LowerTick", "UpperTickCode")] == [
        float, float, int, int, str]


def test_negative_and_special_numbers_arrive_unchanged(td, st):
    pos = S.CStockRtnPositionField()
    pos.SellShortShares = -2 ** 31
    pos.FrosenShares = -1
    pos.SSPosAvgCostPrice = float("inf")
    pos.ClosePosPL = float("-inf")
    pos.PosCostPrice = float("nan")
    td.fire(EV + "OnRtnPosition", pos)
    data = next_event(st)[1][0]
    assert (data["SellShortShares"], data["FrosenShares"]) == (-2 ** 31, -1)
    assert (data["SSPosAvgCostPrice"], data["ClosePosPL"]) == (float("inf"), float("-inf"))
    assert data["PosCostPrice"] != data["PosCostPrice"]


def test_trade_dict_iterates_to_the_stock_fields_after_add_reduce(td, st):
    td.fire(EV + "OnRtnTrade", filled(S.CStockRtnTradeField)[0])
    keys = list(next_event(st)[1][0])
    assert keys[:3] == ["UserId", "AccountNo", "FilledNo"]
    assert keys[-5:] == ["AddReduce", "ExchangeTime", "SubClientNo", "FillBrokerList", "ErrorDescription"]


@pytest.mark.parametrize("cb, absent, present", [
    ("OnRspOrderInsert", {"OrdSourceType", "Tag50"}, {"TIF", "ExchangeTime"}),
    ("OnRspOrderModify", {"OrdSourceType", "Tag50"}, {"TIF", "ExchangeTime"}),
    ("OnRspOrderCancel", {"OrdSourceType", "Tag50"}, {"CancelNo", "CancelledQty", "CancelledDate", "CancelledTime"}),
    ("OnRtnOrder", {"LocalNo", "OrderQty", "SequenceNo", "ProfitLoss"}, {"LocalOrderNo", "FilledAdvPrice", "FloatProfit"}),
])
def test_stock_order_dicts_carry_the_stock_keys_only(td, st, cb, absent, present):
    td.fire(EV + cb, bytes(8192))
    keys = set(next_event(st)[1][0])
    assert not keys & absent
    assert present <= keys


def test_one_undecodable_text_field_leaves_the_others_alone(td, st):
    rec, expected = filled(S.CStockRspTickField)
    ctypes.memmove(ctypes.addressof(rec) + S.CStockRspTickField.PriceFrom.offset, b"\xff\x00", 2)
    td.fire(EV + "OnRspQryTick", rec)
    data = next_event(st)[1][0]
    assert data == dict(expected, PriceFrom="\ufffd")
