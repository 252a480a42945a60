"""The market-data requests: the records the library receives, byte for byte, and what is refused."""
import ctypes
from collections.abc import Sequence

import pytest

from qxtest import request_of
from records import market as M

LIB = "CQXMarketDataApi::"
SLOTS, SLOT = 50, 256
CAST = "^Unable to cast Python instance of type "


@pytest.fixture(autouse=True)
def quiet(md):
    # Only the records matter here; no answers, no quotes.
    md.set_answers(False)


def sent(md, name, cls):
    raw = md.last_record(LIB + name)
    assert raw is not None and len(raw) == cls.SIZE
    return raw


def subscription(codes, **fields):
    """The subscription record the library must receive for `codes` (already cut as expected)."""
    rec = M.CMarketReqMarketDataField()
    for name, value in fields.items():
        setattr(rec, name, value)
    rec.MarketCount = len(codes)
    base = ctypes.addressof(rec) + M.CMarketReqMarketDataField.MarketTrcode.offset
    for i, code in enumerate(codes):
        ctypes.memmove(base + i * SLOT, code, len(code))
    return bytes(rec)


@pytest.mark.parametrize("method, name, cls", M.REQUESTS, ids=[r[0] for r in M.REQUESTS])
def test_every_read_field_arrives_in_its_place(md, mkt, method, name, cls):
    req, expected = request_of(cls, seed=3)
    getattr(mkt, method)(req, 77)
    assert sent(md, name, cls) == expected
    assert md.last_reqid(LIB + name) == 77


@pytest.mark.parametrize("method, name, cls", M.REQUESTS, ids=[r[0] for r in M.REQUESTS])
def test_an_empty_dict_sends_a_zero_record(md, mkt, method, name, cls):
    getattr(mkt, method)({}, -1)
    assert sent(md, name, cls) == bytes(cls.SIZE)
    assert md.last_reqid(LIB + name) == -1


def test_login_with_user_and_password_only_leaves_the_rest_empty(md, mkt):
    assert mkt.reqUserLogin({"UserId": "u1", "UserPwd": "p\u00e9", "Unknown": 5}, 1) is True
    rec = M.CMarketReqUserLoginField.from_buffer_copy(sent(md, "ReqUserLogin", M.CMarketReqUserLoginField))
    assert (rec.UserId, rec.UserPwd) == (b"u1", "p\u00e9".encode())
    assert bytes(rec)[512:] == bytes(2560 - 512)


@pytest.mark.parametrize("method, name", [("reqUserLogin", "ReqUserLogin"), ("reqBrokerData", "ReqBrokerData")])
def test_bool_requests_return_the_library_result(md, mkt, method, name):
    md.set_result(LIB + name, 0)
    assert getattr(mkt, method)({}, 1) is False
    assert getattr(mkt, method)({}, 1) is True


@pytest.mark.parametrize("value", [0, -3, 7, 2 ** 31 - 1])
def test_subscription_returns_the_library_int(md, mkt, value):
    md.set_result(LIB + "ReqMarketData", value)
    result = mkt.reqMarketData({}, 1)
    assert result == value and type(result) is int


CODE_LISTS = {
    "none": ([], []),
    "three": (["ES2503", "NQ2503", "CL2504"], [b"ES2503", b"NQ2503", b"CL2504"]),
    "fifty": ([f"C{i:03}" for i in range(50)], [f"C{i:03}".encode() for i in range(50)]),
    "sixty, first fifty sent": ([f"C{i:03}" for i in range(60)], [f"C{i:03}".encode() for i in range(50)]),
    "tuple": (("A", "B"), [b"A", b"B"]),
    "long codes cut to 255 bytes": (["x" * 300, "y" * 255, "\u00e9" * 200],
                                    [b"x" * 255, b"y" * 255, ("\u00e9" * 200).encode()[:255]]),
    "zero character ends a code": (["AB\0CD", "\0"], [b"AB", b""]),
    "bytes and bytearray as they are": ([b"\xb2\xe2", bytearray(b"GC"), "\u9ec4\u91d1"],
                                        [b"\xb2\xe2", b"GC", "\u9ec4\u91d1".encode()]),
}


@pytest.mark.parametrize("codes, expected", CODE_LISTS.values(), ids=CODE_LISTS.keys())
def test_code_list_fills_slots_and_count(md, mkt, codes, expected):
    mkt.reqMarketData({"MarketTrcode": codes, "MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME"}, 5)
    raw = sent(md, "ReqMarketData", M.CMarketReqMarketDataField)
    assert raw == subscription(expected, MarketType=b"1", SubscMode=b"0", ExchangeCode=b"CME")
    # Every slot ends with a zero byte, whatever the code's length.
    base = M.CMarketReqMarketDataField.MarketTrcode.offset
    assert all(raw[base + i * SLOT + SLOT - 1] == 0 for i in range(SLOTS))


def test_code_list_and_every_other_field_together(md, mkt):
    req, expected = request_of(M.CMarketReqMarketDataField, seed=5)
    req["MarketTrcode"] = ["X1", "X2"]
    mkt.reqMarketData(req, 1)
    rec = M.CMarketReqMarketDataField.from_buffer_copy(expected)
    fields = {name: getattr(rec, name) for name in ("MarketType", "SubscMode", "ExchangeCode", "ErrorDescription")}
    assert sent(md, "ReqMarketData", M.CMarketReqMarketDataField) == subscription([b"X1", b"X2"], **fields)


class Codes(Sequence):
    """A sequence that is neither list nor tuple."""

    def __init__(self, *codes):
        self.codes = codes

    def __len__(self):
        return len(self.codes)

    def __getitem__(self, i):
        return self.codes[i]


def test_any_sequence_of_codes_is_accepted(md, mkt):
    mkt.reqMarketData({"MarketTrcode": Codes("A", b"B")}, 1)
    assert sent(md, "ReqMarketData", M.CMarketReqMarketDataField) == subscription([b"A", b"B"])


REFUSED_LISTS = {
    "bare str": ("ES2503", "<class 'str'>"),
    "bare bytes": (b"ES2503", "<class 'bytes'>"),
    "bytearray, a sequence of ints": (bytearray(b"ES"), "<class 'bytearray'>"),
    "int element": (["A", 5], "<class 'list'>"),
    "None element": (("A", None), "<class 'tuple'>"),
    "str without UTF-8 form": (["\ud800"], "<class 'list'>"),
    "not a sequence": ({"A"}, "<class 'set'>"),
    "None": (None, "<class 'NoneType'>"),
    "int": (3, "<class 'int'>"),
}


@pytest.mark.parametrize("value, typename", REFUSED_LISTS.values(), ids=REFUSED_LISTS.keys())
def test_refused_code_lists_raise_the_cast_error_and_send_nothing(md, mkt, value, typename):
    with pytest.raises(RuntimeError, match=CAST + typename.replace("(", r"\(")):
        mkt.reqMarketData({"MarketTrcode": value, "MarketType": "1"}, 1)
    assert md.calls(LIB + "ReqMarketData") == 0


def test_a_bad_element_late_in_the_list_sends_nothing(md, mkt):
    with pytest.raises(RuntimeError, match=CAST):
        mkt.reqMarketData({"MarketTrcode": ["A"] * 55 + [1]}, 1)
    assert md.calls(LIB + "ReqMarketData") == 0


class Broken(Sequence):
    def __init__(self, fail_len):
        self.fail_len = fail_len

    def __len__(self):
        if self.fail_len:
            raise KeyError("length")
        return 2

    def __getitem__(self, i):
        raise LookupError("element")


@pytest.mark.parametrize("fail_len, error", [(True, KeyError), (False, LookupError)])
def test_errors_while_reading_the_sequence_reach_python(md, mkt, fail_len, error):
    with pytest.raises(error):
        mkt.reqMarketData({"MarketTrcode": Broken(fail_len)}, 1)
    assert md.calls(LIB + "ReqMarketData") == 0


# Fields are read in record order, the code list last: the first bad one is reported.
BAD_FIELDS = [
    ({"MarketType": "", "MarketTrcode": "bare"}, ValueError, "^Cannot convert empty string to a character$"),
    ({"MarketType": None}, ValueError, "^Cannot convert None to a character$"),
    ({"SubscMode": "\u20ac"}, ValueError, r"^Character code point not in range\(0x100\)$"),
    ({"SubscMode": "01"}, ValueError, "^Expected a character, but multi-character string found$"),
    ({"SubscMode": 48}, RuntimeError, CAST + "<class 'int'>"),
    ({"ExchangeCode": 1, "SubscMode": "0"}, RuntimeError, CAST + "<class 'int'>"),
    ({"ErrorDescription": None, "MarketTrcode": 5}, RuntimeError, CAST + "<class 'NoneType'>"),
]


@pytest.mark.parametrize("req, error, message", BAD_FIELDS)
def test_bad_fields_raise_and_send_nothing(md, mkt, req, error, message):
    with pytest.raises(error, match=message):
        mkt.reqMarketData(req, 1)
    assert md.calls(LIB + "ReqMarketData") == 0


@pytest.mark.parametrize("value, byte", [("B", b"B"), ("\u00e9", b"\xe9"), (b"\x00", b"\x00"), (bytearray(b"1"), b"1")])
def test_one_character_fields_take_one_byte(md, mkt, value, byte):
    mkt.reqMarketData({"MarketType": value}, 1)
    assert sent(md, "ReqMarketData", M.CMarketReqMarketDataField)[0:1] == byte


def test_a_dict_subclass_is_read_through_its_item_access(md, mkt):
    class Upper(dict):
        def __getitem__(self, key):
            return super().__getitem__(key).upper()

    mkt.reqBrokerData(Upper(ContCode="es2503"), 1)
    assert sent(md, "ReqBrokerData", M.CMarketReqBrokerDataField)[:7] == b"ES2503\0"
