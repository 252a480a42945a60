"""The stock library callbacks: the dicts each hook receives, text decoding, and failures in overrides."""
import ctypes
import queue

import pytest

import qxstock

from conftest import StockRecording
from qxtest import drain, error_record, filled, next_event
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


@pytest.mark.parametrize("raw, text", [
    (b"\xd6\xd0\xce\xc4", "\u4e2d\u6587"),            # GBK, as the library writes it
    ("\u4e2d\u6587".encode(), "\u4e2d\u6587"),        # UTF-8 passes unchanged
    (b"ab\xff", "ab\ufffd"),                          # neither: the byte is replaced, the rest kept
    (b"abc\xd6", "abc\ufffd"),                        # a lead byte without its second byte
    (b"x" * 256, "x" * 256),                          # no zero byte: the whole field, nothing beyond
])
def test_library_text_is_decoded_leniently_and_the_hook_is_always_called(td, st, raw, text):
    td.fire(EV + "OnRspUserLogin", None, error_record(E, 1, raw), reqid=2)
    assert next_event(st) == ("onRspUserLogin", ({"ErrorID": 1, "ErrorMsg": text}, 2, True))


def test_one_undecodable_text_field_leaves_the_others_alone(td, st):
    rec, expected = filled(S.CStockRspTickField)
    ctypes.memmove(ctypes.addressof(rec) + S.CStockRspTickField.PriceFrom.offset, b"\xff\x00", 2)
    td.fire(EV + "OnRspQryTick", rec)
    data = next_event(st)[1][0]
    assert data == dict(expected, PriceFrom="\ufffd")


class Raising(StockRecording):
    raised = ValueError("bad value")

    def onRtnOrder(self, data, error, reqid, last):
        raise self.raised


@pytest.mark.parametrize("exc, line", [
    (ValueError("bad value"), "ValueError: bad value"),
    (KeyboardInterrupt(), "KeyboardInterrupt: "),
    (SystemExit(3), "SystemExit: 3"),
])
def test_an_exception_in_an_override_is_printed_once_and_the_next_callback_arrives(td, capfd, exc, line):
    api = Raising()
    api.raised = exc
    api.createStockApi(False)
    try:
        td.fire(EV + "OnRtnOrder", None)
        td.fire(EV + "OnFrontConnected")
        assert next_event(api) == ("onFrontConnected", ())
        out = capfd.readouterr().out
        assert out.count(line) == 1
        assert "onRtnOrder" in out  # the traceback names the override
    finally:
        api.exit()


def test_an_override_that_calls_the_base_hook_does_not_recurse(td):
    class Chained(qxstock.StockApi):
        def __init__(self):
            super().__init__()
            self.events = queue.Queue()

        def onRtnTrade(self, data, error, reqid, last):
            self.events.put(("onRtnTrade", (reqid,)))
            super().onRtnTrade(data, error, reqid, last)

    api = Chained()
    api.createStockApi(False)
    try:
        td.fire(EV + "OnRtnTrade", None, reqid=6)
        assert next_event(api) == ("onRtnTrade", (6,))
        td.wait_idle()
        assert drain(api) == []
    finally:
        api.exit()


def test_a_callback_delivered_on_the_calling_thread_inside_a_request_takes_the_lock_again(td, st):
    td.set_sync(True)
    st.reqQryCurrency({}, 12)
    # Delivered inside the call: all three are there as soon as it returns.
    got = drain(st)
    assert [(hook, args[2], args[3]) for hook, args in got] == [
        ("onRspQryCurrency", 12, False), ("onRspQryCurrency", 12, False), ("onRspQryCurrency", 12, True)]
