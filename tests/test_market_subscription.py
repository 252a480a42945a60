"""The market-data subscription's code list: the slots and count it fills, the sequences it takes
and what it refuses (what every request shares is in test_requests.py)."""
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
