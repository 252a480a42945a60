"""Futures callbacks: what is particular to the futures records (gaps, the error dict's bounds, field
types, records shared by several callbacks); the rules every module shares are in test_callbacks.py."""
import ctypes
import math
import struct

import pytest

from modules import FUTURE
from qxtest import drain, error_record, fields, filled, next_event
from records import future as F

DATA = [pytest.param(cb, hook, cls, id=cb) for cb, hook, kind, cls in F.CALLBACKS if kind == "data"]

TAIL = b"beyond the record" * 8  # bytes after a record, which nothing may read


@pytest.fixture
def m():
    """The module of conftest.py's fixtures (`api`, the recording instance with the stand-in's own
    answers off): the futures module."""
    return FUTURE


def fire(td, callback, rec=None, err=None, reqid=0, last=True):
    td.fire("IFutureEvent::" + callback, rec, err, reqid, last)


def err(error_id=0, msg=b""):
    return error_record(F.CFutureRspInfoField, error_id, msg)


def field_names(cls):
    return [name for name, _ in cls._fields_]


def one(api, hook):
    """The one hook call that arrived, by `hook`."""
    name, args = next_event(api)
    assert name == hook
    assert drain(api) == []
    return args


def _gaps(cls):
    """Byte ranges of `cls` that no field covers."""
    covered = bytearray(ctypes.sizeof(cls))
    for f in fields(cls):
        covered[f.offset:f.offset + f.width] = b"\1" * f.width
    return [i for i, c in enumerate(covered) if not c]


WITH_GAPS = [p for p in DATA if _gaps(p.values[2])]


def test_records_with_gaps_are_found():
    assert {p.values[2].__name__ for p in WITH_GAPS} >= {
        "CFutureRtnOrderField", "CFutureRtnCapitalField", "CFutureRspPositionField", "CFutureRspCurrencyField",
        "CFutureRspStrategyField", "CFutureRspInstrumentField", "CFutureRspStrategyDetailField"}


@pytest.mark.parametrize("callback, hook, cls", WITH_GAPS)
def test_alignment_gaps_are_never_read(td, api, callback, hook, cls):
    rec, expected = filled(cls, seed=6)
    raw = bytearray(bytes(rec))
    for i in _gaps(cls):
        raw[i] = 0xFF
    fire(td, callback, bytes(raw))
    data, _, _, _ = one(api, hook)
    assert data == expected


@pytest.mark.parametrize("callback, hook", [("OnRspUserLogin", "onRspUserLogin"), ("OnRtnOrder", "onRtnOrder")])
@pytest.mark.parametrize("raw, expected", [
    (bytes(err(0, b"")), {"ErrorID": 0, "ErrorMsg": ""}),
    (bytes(err(2 ** 31 - 1, b"x" * 255)), {"ErrorID": 2 ** 31 - 1, "ErrorMsg": "x" * 255}),
    (bytes(err(-2 ** 31, b"m" * 256)) + TAIL, {"ErrorID": -2 ** 31, "ErrorMsg": "m" * 256}),
    (bytes(err(1, b"ab\0cd")), {"ErrorID": 1, "ErrorMsg": "ab"}),
], ids=["zero id", "255 bytes", "256 bytes without zero", "stops at zero"])
def test_error_dict_has_both_keys_and_reads_no_further_than_the_field(td, api, callback, hook, raw, expected):
    fire(td, callback, None, raw)
    error = one(api, hook)[-3]
    assert list(error.items()) == list(expected.items())


# ---- values and keys worth a look of their own -------------------------------------------------

def _raw(cls, **values):
    rec = cls()
    for name, value in values.items():
        setattr(rec, name, value.encode() if isinstance(value, str) else value)
    return bytes(rec)


@pytest.mark.parametrize("callback, cls, values, expected", [
    ("OnRtnTrade", F.CFutureRtnTradeField, {"FilledNumber": "10", "Commsion": "2.5"},
     {"FilledNumber": "10", "Commsion": "2.5"}),
    ("OnRtnOrder", F.CFutureRtnOrderField, {"OrderQty": -1, "FilledAvgPrice": 0.5},
     {"OrderQty": -1, "FilledAvgPrice": 0.5}),
    ("OnRspQryCapital", F.CFutureRspCapitalField, {"Deposit": "100", "CurrencyRate": 7.1, "IntialFund": 1e6},
     {"Deposit": "100", "CurrencyRate": 7.1, "IntialFund": 1e6, "Commission": "", "TradeLimit": 0.0}),
    ("OnRspQryCurrency", F.CFutureRspCurrencyField, {"IsBase": 1, "ChangeRate": -0.0},
     {"IsBase": 1, "ChangeRate": -0.0}),
    ("OnRspQryPosition", F.CFutureRspPositionField, {"HoldVol": -3, "HoldPrice": 1e308},
     {"HoldVol": -3, "HoldPrice": 1e308}),
    ("OnRspQryStrategy", F.CFutureRspStrategyField, {"LowerTick": 5, "UpperTick": 0.25, "OptionStrikePrice": "3.5"},
     {"LowerTick": 5, "UpperTick": 0.25, "OptionStrikePrice": "3.5"}),
    ("OnRspQryCommodity", F.CFutureRspCommodityField, {"LowerTick": 5.0, "StrikeCommodityId": -9, "ExchangeNo2": "E2"},
     {"LowerTick": 5.0, "StrikeCommodityId": -9, "ExchangeNo2": "E2", "ExchangeNo": ""}),
    ("OnRspQryStrategyDetail", F.CFutureRspStrategyDetailField, {"StartegyCommodityNo": "CLS", "SafeDeep": -1},
     {"StartegyCommodityNo": "CLS", "SafeDeep": -1, "PriceTolerance": 0.0}),
    ("OnRspQryVersion", F.CFutureRspVersionField, {"VersionContent_CN": "\u7248\u672c"},
     {"VersionContent_CN": "\u7248\u672c", "VersionContent_US": ""}),
], ids=["trade text numbers", "order push numbers", "capital", "currency", "position", "strategy ticks",
        "commodity ticks", "strategy detail", "version"])
def test_values_keep_their_field_types(td, api, callback, cls, values, expected):
    fire(td, callback, _raw(cls, **values))
    data = next_event(api)[1][0]
    for key, value in expected.items():
        assert type(data[key]) is type(value), key
        assert data[key] == value, key
    if "ChangeRate" in expected:
        assert math.copysign(1, data["ChangeRate"]) == -1


def test_special_doubles_arrive_bit_for_bit(td, api):
    values = {"HoldPrice": math.nan, "ForciblyPrice": math.inf, "HoldMargin": -math.inf}
    fire(td, "OnRspQryPosition", _raw(F.CFutureRspPositionField, **values))
    data = next_event(api)[1][0]
    for key, value in values.items():
        assert struct.pack("<d", data[key]) == struct.pack("<d", value)


def test_order_push_and_capital_push_key_ends(td, api):
    fire(td, "OnRtnOrder", bytes(1904))
    fire(td, "OnRtnCapital", bytes(2096))
    order = list(next_event(api)[1][0])
    capital = list(next_event(api)[1][0])
    assert (order[0], order[-1]) == ("LocalNo", "ProfitLoss")
    assert (capital[0], capital[-1]) == ("ClientNo", "SellNeedAddMargin")
    i = capital.index("MortgageMoney")
    assert capital[i:i + 6] == ["MortgageMoney", "T1", "T2", "T3", "TN", "TradeLimit"]


@pytest.mark.parametrize("callbacks", [
    ("OnRtnOrder", "OnRtnPosition", "OnRspQryTotalPosition"),
    ("OnRtnTrade", "OnRspQryTrade"),
    ("OnRspOrderInsert", "OnRspOrderModify"),
    ("OnRspQryStrategy", "OnRspQryInstrument"),
], ids=["order record", "trade record", "insert record", "contract record"])
def test_callbacks_sharing_a_record_build_equal_dicts_and_call_their_own_hooks(td, api, callbacks):
    hook_of = {cb: hook for cb, hook, _, _ in F.CALLBACKS}
    cls = dict((cb, c) for cb, _, _, c in F.CALLBACKS)[callbacks[0]]
    rec, expected = filled(cls, seed=9)
    for cb in callbacks:
        fire(td, cb, rec, err(), reqid=4)
    got = [next_event(api) for _ in callbacks]
    assert [name for name, _ in got] == [hook_of[cb] for cb in callbacks]
    for _, (data, _, _, _) in got:
        assert list(data.items()) == list(expected.items())


def test_a_modify_answer_has_the_insert_keys_and_a_cancel_answer_its_own(td, api):
    fire(td, "OnRspOrderModify", bytes(6144))
    fire(td, "OnRspOrderCancel", bytes(4864))
    modify = next_event(api)[1][0]
    cancel = next_event(api)[1][0]
    assert list(modify) == field_names(F.CFutureRspOrderInsertField)
    assert not {"ModifyQty", "ModifyPrice", "ModifyTriggerPrice"} & set(modify)
    assert {"CancelNo", "FilledQty", "CancelledQty", "CancelledDate", "CancelledTime"} <= set(cancel)
    assert not {"OrderDate", "OrderTime", "OrderState", "TriggerPrice", "TIF"} & set(cancel)


def test_each_record_of_an_answer_is_one_hook_call_in_order(td, api):
    for i, last in enumerate([False, False, True]):
        rec, _ = filled(F.CFutureRspOrderField, seed=i + 1)
        fire(td, "OnRspQryOrder", rec, err(), reqid=12, last=last)
    got = [next_event(api) for _ in range(3)]
    assert [(name, args[2], args[3]) for name, args in got] == [("onRspQryOrder", 12, False),
                                                                ("onRspQryOrder", 12, False),
                                                                ("onRspQryOrder", 12, True)]
    assert [args[0]["UserId"][:4] for _, args in got] == ["1.0:", "2.0:", "3.0:"]
