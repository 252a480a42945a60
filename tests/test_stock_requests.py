"""The stock request methods: the record bytes each one sends, the library method it reaches, refusals."""
import struct

import pytest

from qxtest import request_of
from records import stock as S

LIB = "CStockApi::"
BY_METHOD = {method: (lib, cls) for method, lib, cls in S.REQUESTS}
LIBRARY_METHODS = [lib for _, lib, _ in S.REQUESTS] + [
    "Reserved0", "Init", "Release", "SetHeartBeatTimeout", "RegisterNameServer"]


@pytest.fixture
def quiet(td, st):
    """A StockApi whose library records requests without answering them."""
    td.set_answers(False)
    return st


def sent(td, method):
    return td.last_record(LIB + BY_METHOD[method][0])


def test_the_stock_requests_are_nineteen_with_the_tick_query_first_among_the_queries():
    names = [lib for _, lib, _ in S.REQUESTS]
    assert len(names) == 19
    assert names[10:] == ["ReqQryTick", "ReqQryOrder", "ReqQryTrade", "ReqQryCapital", "ReqQryVersion",
                          "ReqQryPosition", "ReqQryCurrency", "ReqQryExchange", "ReqQryInstrument"]


@pytest.mark.parametrize("method, lib, cls", S.REQUESTS, ids=[m for m, _, _ in S.REQUESTS])
def test_every_field_is_sent_in_its_place(td, quiet, method, lib, cls):
    req, raw = request_of(cls, seed=3)
    assert len(raw) == cls.SIZE
    assert getattr(quiet, method)(req, 41) is True
    assert td.last_record(LIB + lib) == raw
    assert td.last_reqid(LIB + lib) == 41


@pytest.mark.parametrize("method, lib, cls", S.REQUESTS, ids=[m for m, _, _ in S.REQUESTS])
def test_each_method_reaches_the_library_method_of_its_name_and_no_other(td, quiet, method, lib, cls):
    # A request landing on a neighbouring table entry shows up here as a wrong name or size.
    getattr(quiet, method)({}, 7000 + len(method))
    calls = {name: td.calls(LIB + name) for name in LIBRARY_METHODS}
    assert calls == {name: int(name == lib) for name in LIBRARY_METHODS}
    assert td.last_reqid(LIB + lib) == 7000 + len(method)
    assert td.last_record(LIB + lib) == bytes(cls.SIZE)


@pytest.mark.parametrize("method, lib, cls", S.REQUESTS, ids=[m for m, _, _ in S.REQUESTS])
def test_the_library_result_is_returned_unchanged(td, quiet, method, lib, cls):
    td.set_result(LIB + lib, 0)
    assert getattr(quiet, method)({}, 1) is False
    assert getattr(quiet, method)({}, 2) is True


@pytest.mark.parametrize("reqid", [0, -1, 2 ** 31 - 1, -2 ** 31])
def test_request_ids_pass_unchanged(td, quiet, reqid):
    quiet.reqQryPosition({}, reqid)
    assert td.last_reqid(LIB + "ReqQryPosition") == reqid
    assert sent(td, "reqQryPosition") == bytes(256)


def expect(method, placed):
    """The record of `method` with `placed` ({offset: bytes}) and zero bytes everywhere else."""
    raw = bytearray(BY_METHOD[method][1].SIZE)
    for offset, data in placed.items():
        raw[offset:offset + len(data)] = data
    return bytes(raw)


PLACED = [
    # Quantities and prices are text, placed as given.
    ("reqOrderInsert", {"OrderQty": "100"}, {1792: b"100"}),
    # Keys that only the futures records know are never read.
    ("reqOrderInsert", {"OrderQty": "100", "Tag50": "t", "IsProgram": "1", "ContractCategory": "c",
                        "OrgOrderLocationID": "o"}, {1792: b"100"}),
    ("reqOrderModify", {"SystemNo": "S9", "TIF": "GTC", "Tag50": "t"}, {0: b"S9", 3840: b"GTC"}),
    ("reqOrderCancel", {"SystemNo": "S1"}, {768: b"S1"}),
    ("reqOrderCancel", {"LocalNo": "L1", "AccountNo": "A1"}, {256: b"L1", 512: b"A1"}),
    ("reqQryTick", {"Unused": "x"}, {0: b"x"}),
    ("reqQryTick", {"Unused": b"\x42"}, {0: b"B"}),
    ("reqQryCapital", {"Unused": "\u00e9", "ErrorDescription": "d"}, {0: b"\xe9", 1: b"d"}),
    ("reqQryCurrency", {"ErrorDescription": "d"}, {1: b"d"}),
    ("reqQryInstrument", {"PageIndex": 3, "ModifyDay": "20240102", "CommodityNo": "c", "ContractNo": "n",
                          "CommodityType": "t"}, {0: struct.pack("<i", 3), 260: b"20240102"}),
    ("reqQryInstrument", {"PageIndex": -2 ** 31, "ExchangeNo": "SEHK"}, {0: struct.pack("<i", -2 ** 31),
                                                                         4: b"SEHK"}),
    ("reqQryTrade", {"lastFilledNo": "7", "LastFilledNo": "8", "maxItemNumOnePage": "9"}, {512: b"7"}),
    ("reqQryTrade", {"ErrorDescription": "e"}, {256: b"e"}),
    ("reqQryOrder", {"OrderNo": "5", "FilterFlag": "1"}, {768: b"5"}),
    ("reqGetQuestion", {"Unused": True}, {0: struct.pack("<i", 1)}),
    ("reqGetQuestion", {"Unused": 7, "ErrorDescription": "q"}, {0: struct.pack("<i", 7), 4: b"q"}),
    ("reqUserLogin", {"UserId": "abc", "Unknown": "x"}, {0: b"abc"}),
    ("reqUserLogin", {"UserId": "\u00e9"}, {0: b"\xc3\xa9"}),
    ("reqUserLogin", {"UserId": b"\xb2\xe2"}, {0: b"\xb2\xe2"}),
    ("reqUserLogin", {"UserId": bytearray(b"ba")}, {0: b"ba"}),
    ("reqUserLogin", {"UserId": "x" * 300}, {0: b"x" * 255}),
    ("reqUserLogin", {"UserId": "y" * 255, "UserPwd": "p"}, {0: b"y" * 255, 256: b"p"}),
    ("reqUserLogin", {"UserId": "ab\0cd"}, {0: b"ab"}),
    ("reqUserLogin", {"UserId": ""}, {}),
    ("reqPasswordUpdate", {"NewPassword": "n"}, {512: b"n"}),
    ("reqQryPosition", {}, {}),
]


@pytest.mark.parametrize("method, req, placed", PLACED)
def test_fields_land_at_their_offsets(td, quiet, method, req, placed):
    assert getattr(quiet, method)(req, 1) is True
    assert sent(td, method) == expect(method, placed)


REFUSED = [
    ("reqOrderInsert", {"UserId": "u", "OrderQty": 100}, RuntimeError, "Unable to cast Python instance of type <class 'int'>"),
    ("reqUserLogin", {"UserId": 5}, RuntimeError, "Unable to cast"),
    ("reqUserLogin", {"UserId": None}, RuntimeError, "Unable to cast"),
    ("reqUserLogin", {"UserId": ["a"]}, RuntimeError, "Unable to cast"),
    ("reqGetQuestion", {"Unused": "5"}, RuntimeError, "Unable to cast Python instance of type <class 'str'>"),
    ("reqGetQuestion", {"Unused": 3.0}, RuntimeError, "Unable to cast Python instance of type <class 'float'>"),
    ("reqGetQuestion", {"Unused": 2 ** 31}, RuntimeError, "Unable to cast"),
    ("reqQryTick", {"Unused": ""}, ValueError, "^Cannot convert empty string to a character$"),
    ("reqQryTick", {"Unused": "xy"}, ValueError, "^Expected a character, but multi-character string found$"),
    ("reqQryTick", {"Unused": None}, ValueError, "^Cannot convert None to a character$"),
    ("reqQryCurrency", {"Unused": "\u20ac"}, ValueError, r"^Character code point not in range\(0x100\)$"),
    ("reqQryCapital", {"Unused": 66}, RuntimeError, "Unable to cast"),
    ("reqQryInstrument", {"PageIndex": "3"}, RuntimeError, "<class 'str'>"),
    # Fields are read in record order: the first bad value is the one reported.
    ("reqQryInstrument", {"ExchangeNo": 5, "PageIndex": "x"}, RuntimeError, "<class 'str'>"),
    ("reqQryTrade", {"lastFilledNo": 7}, RuntimeError, "Unable to cast"),
]


@pytest.mark.parametrize("method, req, exc, match", REFUSED)
def test_a_value_that_does_not_convert_raises_and_sends_nothing(td, quiet, method, req, exc, match):
    with pytest.raises(exc, match=match):
        getattr(quiet, method)(req, 1)
    assert td.calls(LIB + BY_METHOD[method][0]) == 0


@pytest.mark.parametrize("call", [
    lambda a: a.reqOrderInsert([], 1),
    lambda a: a.reqOrderInsert({}, 2 ** 31),
    lambda a: a.reqOrderInsert({}, "1"),
    lambda a: a.reqOrderInsert(req={}, reqid=1),
    lambda a: a.reqQryTick({}),
])
def test_wrong_arguments_raise_type_error_and_send_nothing(td, quiet, call):
    with pytest.raises(TypeError):
        call(quiet)
    assert all(td.calls(LIB + lib) == 0 for _, lib, _ in S.REQUESTS)


def test_a_dict_subclass_is_read_through_its_item_access(td, quiet):
    class Upper(dict):
        def __getitem__(self, key):
            return super().__getitem__(key).upper()

    quiet.reqUserLogin(Upper(UserId="abc"), 1)
    assert sent(td, "reqUserLogin") == expect("reqUserLogin", {0: b"ABC"})
