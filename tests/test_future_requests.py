"""Futures requests: what a request dict puts into the library's record, and what it refuses."""
import decimal

import pytest

from qxtest import at, fields, request_of
from records import future as F

LIB = "CFutureApi::"

REQUESTS = [pytest.param(method, lib, cls, id=method) for method, lib, cls in F.REQUESTS]
RECORD_OF = {method: (lib, cls) for method, lib, cls in F.REQUESTS}

CAST = "Unable to cast Python instance of type "


@pytest.fixture
def api(td, fut):
    """The recording instance with the stand-in's answers off: these tests read what was sent."""
    td.set_answers(False)
    return fut


def send(td, api, method, req, reqid=1):
    """Sends `req`; returns the library's result and the record it received."""
    lib, _ = RECORD_OF[method]
    result = getattr(api, method)(req, reqid)
    return result, td.last_record(LIB + lib)


def refused(td, api, method, req, exc, message):
    """Checks that `req` raises `exc` with `message` (a prefix for cast failures) and sends nothing."""
    lib, _ = RECORD_OF[method]
    before = td.calls(LIB + lib)
    with pytest.raises(exc) as raised:
        getattr(api, method)(req, 1)
    if exc is RuntimeError:
        assert str(raised.value).startswith(message)
    else:
        assert str(raised.value) == message
    assert td.calls(LIB + lib) == before
    return raised.value


# ---- every request ------------------------------------------------------------------------------

@pytest.mark.parametrize("method, lib, cls", REQUESTS)
def test_every_field_reaches_the_library_at_its_offset(td, api, method, lib, cls):
    req, raw = request_of(cls, seed=3)
    assert len(raw) == cls.SIZE
    # Keys the record does not have are never looked at, whatever their values.
    req = {"NoSuchField": object(), **req, "userid": None, 7: []}
    assert getattr(api, method)(req, 4242) is True
    assert td.last_record(LIB + lib) == raw
    assert td.last_reqid(LIB + lib) == 4242
    assert td.calls(LIB + lib) == 1


@pytest.mark.parametrize("method, lib, cls", REQUESTS)
def test_a_dict_without_field_keys_sends_a_record_of_zeros(td, api, method, lib, cls):
    for req in ({}, {"Nothing": "here", "USERID": 5}):
        result, raw = send(td, api, method, req)
        assert result is True
        assert raw == bytes(cls.SIZE)


@pytest.mark.parametrize("method, lib, cls", REQUESTS)
def test_result_and_request_id_pass_unchanged(td, api, method, lib, cls):
    req, raw = request_of(cls, seed=4)
    td.set_result(LIB + lib, 0)
    assert getattr(api, method)(req, -2 ** 31) is False
    assert (td.last_record(LIB + lib), td.last_reqid(LIB + lib)) == (raw, -2 ** 31)
    assert getattr(api, method)(req, 2 ** 31 - 1) is True
    assert (td.last_record(LIB + lib), td.last_reqid(LIB + lib)) == (raw, 2 ** 31 - 1)


@pytest.mark.parametrize("method, lib, cls", REQUESTS)
@pytest.mark.parametrize("args", [([], 1), ({}, 2 ** 31), ({}, "1"), ({},)], ids=["list", "big id", "str id", "no id"])
def test_wrong_argument_types_raise_type_error_and_send_nothing(td, api, method, lib, cls, args):
    with pytest.raises(TypeError):
        getattr(api, method)(*args)
    assert td.calls(LIB + lib) == 0


def _bad_value(field):
    if field.kind == "text":
        return 5, RuntimeError, CAST + "<class 'int'>"
    if field.kind == "char":
        return "AB", ValueError, "Expected a character, but multi-character string found"
    return "5", RuntimeError, CAST + "<class 'str'>"


EVERY_FIELD = [
    pytest.param(method, cls, field, id=f"{method}.{field.name}")
    for method, _, cls in F.REQUESTS
    for field in fields(cls)
]


@pytest.mark.parametrize("method, cls, field", EVERY_FIELD)
def test_a_bad_value_in_any_field_raises_and_sends_nothing(td, api, method, cls, field):
    req, _ = request_of(cls)
    value, exc, message = _bad_value(field)
    req[field.key] = value
    refused(td, api, method, req, exc, message)


@pytest.mark.parametrize("method, req, exc, message", [
    # Dict order is the reverse of record order in each case: the record's first bad field wins.
    ("reqOrderInsert", {"ContractCategory": "AB", "IsProgram": "x", "UserId": 5}, RuntimeError, CAST + "<class 'int'>"),
    ("reqOrderInsert", {"ContractCategory": "", "IsProgram": 1.5}, RuntimeError, CAST + "<class 'float'>"),
    ("reqOrderCancel", {"ContractCategory": None, "ErrorDescription": 1}, RuntimeError, CAST + "<class 'int'>"),
    ("reqQryCapital", {"ErrorDescription": 5, "Unused": None}, ValueError, "Cannot convert None to a character"),
    ("reqQryInstrument", {"ErrorDescription": None, "PageIndex": "3"}, RuntimeError, CAST + "<class 'str'>"),
    ("reqGetQuestion", {"ErrorDescription": 1, "Unused": []}, RuntimeError, CAST + "<class 'list'>"),
    ("reqQryOrder", {"FilterFlag": 66, "UserId": "ok", "OrderDateTime": b"ok", "OrderNo": 1.0}, RuntimeError,
     CAST + "<class 'float'>"),
])
def test_the_first_bad_field_in_record_order_is_reported(td, api, method, req, exc, message):
    refused(td, api, method, req, exc, message)


# ---- text fields ------------------------------------------------------------------------------

# (method, field, offset): text fields at the start, at odd offsets and after an int.
TEXT_FIELDS = [
    ("reqUserLogin", "UserId", 0),
    ("reqUserLogin", "ErrorDescription", 2048),
    ("reqQryCapital", "ErrorDescription", 1),
    ("reqOrderInsert", "OrgOrderLocationID", 4356),
    ("reqQryInstrument", "ContractNo", 772),
]


@pytest.mark.parametrize("method, field, offset", TEXT_FIELDS)
@pytest.mark.parametrize("value, stored", [
    ("abc", b"abc"),
    ("a" * 300, b"a" * 255),
    ("b" * 255, b"b" * 255),
    ("", b""),
    ("\u00e9", b"\xc3\xa9"),
    ("\u00e9" * 200, ("\u00e9" * 200).encode()[:255]),  # cut in the middle of a character
    ("\u4e2d\u6587", "\u4e2d\u6587".encode()),
    (b"\xb2\xe2", b"\xb2\xe2"),
    (bytearray(b"\xd6\xd0x"), b"\xd6\xd0x"),
    ("abc\0def", b"abc"),
    (b"ab\0cd", b"ab"),
], ids=["ascii", "300 chars", "255 chars", "empty", "e-acute", "cut", "chinese", "bytes", "bytearray",
        "zero in str", "zero in bytes"])
def test_text_is_sent_as_its_bytes_cut_to_255_and_terminated(td, api, method, field, offset, value, stored):
    lib, cls = RECORD_OF[method]
    _, raw = send(td, api, method, {field: value})
    expected = bytearray(cls.SIZE)
    expected[offset:offset + len(stored)] = stored
    assert raw == bytes(expected)
    assert raw[offset + 255] == 0


@pytest.mark.parametrize("method, field, offset", TEXT_FIELDS)
@pytest.mark.parametrize("value, type_name", [
    (None, "NoneType"), (5, "int"), (["a"], "list"), (1.5, "float"), ("\ud800", "str"),
])
def test_text_fields_refuse_what_is_not_text(td, api, method, field, offset, value, type_name):
    refused(td, api, method, {field: value}, RuntimeError, f"{CAST}<class '{type_name}'>")


# ---- int fields -------------------------------------------------------------------------------

class Index:
    def __index__(self):
        return 12


INT_FIELDS = [("reqOrderInsert", "IsProgram", 4352), ("reqQryInstrument", "PageIndex", 0),
              ("reqGetQuestion", "Unused", 0)]


@pytest.mark.parametrize("method, field, offset", INT_FIELDS)
@pytest.mark.parametrize("value, stored", [
    (True, 1), (False, 0), (-2 ** 31, -2 ** 31), (2 ** 31 - 1, 2 ** 31 - 1), (Index(), 12),
    (decimal.Decimal("7.9"), 7), (decimal.Decimal("-7.9"), -7),
], ids=["True", "False", "min", "max", "__index__", "decimal", "negative decimal"])
def test_int_fields_take_ints_bools_and_numbers_truncated(td, api, method, field, offset, value, stored):
    lib, cls = RECORD_OF[method]
    _, raw = send(td, api, method, {field: value})
    assert at(raw, offset, "<i") == stored
    assert raw[:offset] + raw[offset + 4:] == bytes(cls.SIZE - 4)


@pytest.mark.parametrize("method, field, offset", INT_FIELDS)
@pytest.mark.parametrize("value, type_name", [
    (2 ** 31, "int"), (-2 ** 31 - 1, "int"), (3.0, "float"), ("5", "str"), (b"5", "bytes"), (None, "NoneType"),
])
def test_int_fields_refuse_floats_text_and_values_beyond_32_bits(td, api, method, field, offset, value, type_name):
    refused(td, api, method, {field: value}, RuntimeError, f"{CAST}<class '{type_name}'>")


# ---- single-character fields ------------------------------------------------------------------

CHAR_FIELDS = [("reqOrderInsert", "ContractCategory", 4612), ("reqOrderCancel", "ContractCategory", 3584),
               ("reqQryOrder", "FilterFlag", 1536), ("reqQryCapital", "Unused", 0),
               ("reqQryExchangeTime", "Unused", 0)]


@pytest.mark.parametrize("method, field, offset", CHAR_FIELDS)
@pytest.mark.parametrize("value, stored", [
    ("B", 0x42), ("\u00e9", 0xE9), ("\u00ff", 0xFF), ("\0", 0), (b"B", 0x42), (bytearray(b"B"), 0x42),
    (b"\xe9", 0xE9), (b"\xc3\xa9", 0xE9),
], ids=["B", "e-acute", "y-diaeresis", "zero", "bytes", "bytearray", "byte e9", "utf-8 bytes"])
def test_char_fields_store_one_byte(td, api, method, field, offset, value, stored):
    lib, cls = RECORD_OF[method]
    _, raw = send(td, api, method, {field: value})
    assert raw[offset] == stored
    assert raw[:offset] + raw[offset + 1:] == bytes(cls.SIZE - 1)


@pytest.mark.parametrize("method, field, offset", CHAR_FIELDS)
@pytest.mark.parametrize("value, exc, message", [
    ("\u20ac", ValueError, "Character code point not in range(0x100)"),
    ("AB", ValueError, "Expected a character, but multi-character string found"),
    (b"AB", ValueError, "Expected a character, but multi-character string found"),
    ("", ValueError, "Cannot convert empty string to a character"),
    (b"", ValueError, "Cannot convert empty string to a character"),
    (None, ValueError, "Cannot convert None to a character"),
    (66, RuntimeError, CAST + "<class 'int'>"),
], ids=["euro", "two chars", "two bytes", "empty", "empty bytes", "None", "int"])
def test_char_fields_refuse_anything_but_one_character(td, api, method, field, offset, value, exc, message):
    refused(td, api, method, {field: value}, exc, message)


# ---- dict subclasses --------------------------------------------------------------------------

class Boom(Exception):
    pass


class FailingItem(dict):
    def __getitem__(self, key):
        raise Boom(key)


class ClaimsEveryKey(dict):
    def __contains__(self, key):
        return True

    def __getitem__(self, key):
        raise Boom(key)


class Rewrites(dict):
    def __getitem__(self, key):
        return "via " + dict.__getitem__(self, key)


def test_a_failing_item_access_raises_unchanged_and_sends_nothing(td, api):
    error = refused(td, api, "reqQryPosition", FailingItem(ErrorDescription="x"), Boom, "ErrorDescription")
    assert type(error) is Boom


def test_presence_is_the_dicts_own_test_and_the_value_its_item_access(td, api):
    assert send(td, api, "reqQryPosition", ClaimsEveryKey())[1] == bytes(256)
    assert send(td, api, "reqQryPosition", Rewrites(ErrorDescription="x"))[1] == b"via x".ljust(256, b"\0")


# ---- keys that differ from their fields, and the order records ---------------------------------

@pytest.mark.parametrize("method, req, fields", [
    ("reqQryStrategyDetail", {"StrategyCommodityNo": "CLS"}, {0: b"CLS"}),
    ("reqQryStrategyDetail", {"StartegyCommodityNo": "CLS"}, {}),
    ("reqQryTrade", {"lastFilledNo": "F7", "maxItemNumOnePage": "20"}, {512: b"F7", 768: b"20"}),
    ("reqQryTrade", {"LastFilledNo": "F7", "MaxItemNumOnePage": "20"}, {}),
    ("reqQryInstrument", {"PageIndex": 3}, {0: b"\x03"}),
    ("reqOrderInsert", {"UserId": "u", "ContractCode": "CL2601", "OrderQty": "2", "OrderPrice": "70.5"},
     {0: b"u", 1024: b"CL2601", 1792: b"2", 2048: b"70.5"}),
    ("reqOrderInsert", {"ContractCategory": "F", "IsProgram": True}, {4352: b"\x01", 4612: b"F"}),
    ("reqOrderCancel", {"ContractCategory": "F"}, {3584: b"F"}),
    # The modify record has neither field, so not even bad values are looked at.
    ("reqOrderModify", {"SystemNo": "S1", "ContractCategory": "", "IsProgram": "x"}, {0: b"S1"}),
], ids=["strategy detail key", "field name as key", "trade keys", "capitalised trade keys", "page index",
        "insert offsets", "insert char and int", "cancel char", "modify has no char or int"])
def test_keys_land_in_their_fields(td, api, method, req, fields):
    _, cls = RECORD_OF[method]
    expected = bytearray(cls.SIZE)
    for offset, value in fields.items():
        expected[offset:offset + len(value)] = value
    assert send(td, api, method, req) == (True, bytes(expected))


def test_an_insert_dict_sent_as_a_cancel_fills_the_shared_fields_only(td, api):
    req, _ = request_of(F.CFutureReqOrderInsertField, seed=6)
    cancel = F.CFutureReqOrderCancelField()
    for name, _ in cancel._fields_:
        if name in req:
            setattr(cancel, name, req[name].encode() if isinstance(req[name], str) else req[name])
    _, raw = send(td, api, "reqOrderCancel", req)
    assert raw == bytes(cancel)
    for missing in ("OpenCloseFlag", "TriggerPrice", "TIF"):
        assert req[missing].encode() not in raw


def test_the_same_dict_twice_sends_the_same_record(td, api):
    req, raw = request_of(F.CFutureReqOrderInsertField, seed=8)
    assert send(td, api, "reqOrderInsert", req, reqid=0)[1] == raw
    assert send(td, api, "reqOrderInsert", req, reqid=-3)[1] == raw
    assert td.last_reqid(LIB + "ReqOrderInsert") == -3
