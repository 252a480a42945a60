"""The stock library callbacks: the values and keys worth a look of their own (the rules every module
shares are in test_callbacks.py)."""
import ctypes

import pytest

from qxtest import filled, next_event
from records import stock as S

EV = "IStockEvent::"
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
