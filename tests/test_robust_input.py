"""Arbitrary request dicts and arbitrary callback records, checked against models of the dict
readers and of the dicts built from records (the lenient library-text decoding included), written
here from the README's rules."""
import codecs
import ctypes
import decimal
import fractions
import functools
import operator
import os
import random
import re
import struct

import pytest
from hypothesis import HealthCheck, event, given, settings
from hypothesis import strategies as st

from modules import MODULES
from qxtest import FORMATS, drain, fields, request_of


REQUEST_ROWS = [pytest.param(m, method, lib, rec, id=f"{m.name}.{method}")
                for m in MODULES for method, lib, rec in m.records.REQUESTS]
CALLBACK_ROWS = [pytest.param(m, cb.fired, cb.hook, cb.kind, cb.record, id=f"{m.name}.{cb.hook}")
                 for m in MODULES for cb in m.callbacks if cb.kind in ("error", "data", "push")]

REQUEST_SETTINGS = settings(max_examples=40, deadline=None, suppress_health_check=[HealthCheck.too_slow])
CALLBACK_SETTINGS = settings(max_examples=25, deadline=None, suppress_health_check=[HealthCheck.too_slow])


@pytest.fixture
def session(api, ctl, m):
    """The row's module holding a library object that answers nothing by itself (conftest.py's
    `api`), and the index of that object for firing at it."""
    return api, ctl.objects(m.family)


# ---- values ------------------------------------------------------------------------------------

class Text(str):
    """A str subclass whose own encode must not matter: the reader takes the str's UTF-8 form."""

    def encode(self, *a, **k):
        return b"not this"


class Bytes(bytes):
    def __bytes__(self):
        return b"not this"


class ByteArray(bytearray):
    pass


class Big(int):
    pass


class Boom(Exception):
    pass


def number_like(index, int_, float_):
    """An object with the given conversions; each one returns its value, raises, or is absent."""
    ns = {}
    for name, how in (("__index__", index), ("__int__", int_), ("__float__", float_)):
        if how is None:
            continue
        kind, value = how
        if kind == "return":
            ns[name] = (lambda v: lambda self: v)(value)
        else:
            ns[name] = (lambda e: lambda self: (_ for _ in ()).throw(e))(value)
    ns["__repr__"] = lambda self: f"<number-like {sorted(ns)}>"
    return type("NumberLike", (), ns)()


def conversion(values):
    return st.one_of(st.none(), st.tuples(st.just("return"), values),
                     st.tuples(st.just("raise"), st.sampled_from([Boom("conversion"), TypeError("nope"),
                                                                  ValueError("bad"), OverflowError("big")])))


number_likes = st.builds(number_like, conversion(st.integers(-2**40, 2**40)),
                         conversion(st.integers(-2**40, 2**40) | st.just(1.5)),
                         conversion(st.floats(allow_nan=True)))

surrogate_text = st.text(alphabet=st.characters(min_codepoint=0xD800, max_codepoint=0xDFFF), min_size=1) \
    .flatmap(lambda s: st.tuples(st.text(max_size=3), st.text(max_size=3)).map(lambda t: t[0] + s + t[1]))
long_text = st.tuples(st.text(min_size=1, max_size=4), st.integers(40, 130)).map(lambda t: t[0] * t[1])
texts = st.one_of(st.text(), long_text, st.text().map(Text), st.binary(), st.binary(min_size=250, max_size=300),
                  st.binary().map(bytearray), st.binary().map(Bytes), st.binary().map(ByteArray),
                  st.text(alphabet=st.characters(max_codepoint=0x3FF), max_size=3))
ints = st.one_of(st.integers(-2**31, 2**31 - 1), st.booleans(), st.integers(-2**31, 2**31 - 1).map(Big),
                 st.sampled_from([decimal.Decimal("7.9"), decimal.Decimal("-2.5"), fractions.Fraction(79, 10)]))
chars = st.one_of(st.characters(max_codepoint=0x1FF), st.binary(min_size=1, max_size=2),
                  st.binary(min_size=1, max_size=1).map(bytearray),
                  st.sampled_from(["", b"", None, "\u00e9", "\u20ac", "\U0001F600", b"\xc3\xa9", b"\xe2\x82\xac", "ab"]))
scalars = st.one_of(st.none(), st.floats(), st.integers(), st.integers(min_value=2**31 - 2, max_value=2**64),
                    st.integers(max_value=-2**31 + 2), st.complex_numbers(), surrogate_text, texts, ints, chars,
                    number_likes, st.just(object()), st.just(memoryview(b"ab")))
anything = st.recursive(scalars, lambda inner: st.one_of(st.lists(inner, max_size=3),
                                                          st.lists(inner, max_size=3).map(tuple),
                                                          st.dictionaries(st.text(max_size=3), inner, max_size=3)),
                        max_leaves=6)


def value_for(f):
    """Mostly values the field's reader takes, sometimes anything at all."""
    if f.kind == "text":
        good = texts
    elif f.kind == "char":
        good = chars
    else:
        good = ints
    return st.one_of(good, good, anything)


class HashTwin:
    """A key that hashes like a field name and raises when the dict compares it with one."""

    def __init__(self, name):
        self.name = name
        self.armed = False  # not while the dict is built

    def __hash__(self):
        return hash(self.name)

    def __eq__(self, other):
        if self.armed:
            raise Boom(f"compared with {other!r}")
        return False


class Faulty(dict):
    """A dict subclass whose item access fails for one key."""
    bad = None

    def __getitem__(self, key):
        if key == self.bad:
            raise LookupError(f"no {key}")
        return dict.__getitem__(self, key)


class Plain(dict):
    pass


class Codes:
    """A sequence of its own whose length or one of whose items fails."""

    def __init__(self, items, bad_len, bad_at):
        self.items, self.bad_len, self.bad_at = items, bad_len, bad_at

    def __len__(self):
        if self.bad_len:
            raise Boom("no length")
        return len(self.items)

    def __getitem__(self, i):
        if i == self.bad_at:
            raise LookupError(f"no item {i}")
        return self.items[i]


code = st.one_of(texts, texts, surrogate_text, st.integers(), st.none())
code_lists = st.one_of(
    st.lists(texts, max_size=5), st.lists(texts, max_size=5).map(tuple), st.lists(texts, min_size=48, max_size=60),
    st.lists(code, max_size=4),
    st.builds(Codes, st.lists(texts, max_size=4), st.booleans(), st.integers(0, 5)),
    st.sampled_from([set(), frozenset({"a"}), {"a": 1}, range(3), memoryview(b"ab")]), anything)


def fields_read(rec):
    return [f for f in fields(rec) if f.read]


def takes_codes(rec):
    """Whether the record is filled from a "MarketTrcode" code list too (the subscription)."""
    return any(f.name == "MarketTrcode" and not f.read for f in fields(rec))


@st.composite
def request_dicts(draw, rec):
    read = fields_read(rec)
    chosen = draw(st.lists(st.sampled_from(read), unique=True, max_size=len(read))) if read else []
    items = [(f.key, draw(value_for(f))) for f in chosen]
    names = [f.key for f in read]
    junk = draw(st.lists(st.one_of(st.text(max_size=8), st.integers(), st.tuples(st.integers()),
                                   st.sampled_from(names).map(str.lower),
                                   st.sampled_from(names).map(lambda n: n + " ")),
                         max_size=3))
    items += [(k, draw(anything)) for k in junk]
    if takes_codes(rec) and draw(st.booleans()):
        items.append(("MarketTrcode", draw(code_lists)))
        names.append("MarketTrcode")
    if names and draw(st.integers(0, 15)) == 5:
        items.insert(draw(st.integers(0, len(items))), (HashTwin(draw(st.sampled_from(names))), 1))
    kind = draw(st.sampled_from([dict, Plain, dict, dict, dict, Faulty]))
    d = kind()
    for k, v in draw(st.permutations(items)):
        dict.__setitem__(d, k, v)
    if kind is Faulty and names:
        d.bad = draw(st.sampled_from(names))
    for k in d:
        if isinstance(k, HashTwin):
            k.armed = True
    return d


# ---- the model of the readers --------------------------------------------------------------------
# Written from the README's rules ("Behaviour worth knowing", what a request's dict gives its
# record), each function citing the rule it follows.

class Raised(Exception):
    def __init__(self, exc_type, message):
        super().__init__(exc_type, message)
        self.exc_type, self.message = exc_type, message


def cast_failure(v):
    """Every refusal the rules name no other error for."""
    return Raised(RuntimeError, f"Unable to cast Python instance of type {type(v)} to C++ type '?' "
                                "(#define PYBIND11_DETAILED_ERROR_MESSAGES or compile in debug mode for details)")


# In a Debug build (tests/sanitize.sh runs the tests with QX_BUILD_TYPE=Debug) pybind11's cast error
# names the C++ type where a release build says '?' and how to see it; only there is that form read
# as the release one.
DEBUG_CAST = re.compile(r"^(Unable to cast Python instance of type .* to C\+\+ type )'[^'?][^']*'$")


def as_release_text(message):
    if os.environ.get("QX_BUILD_TYPE") != "Debug":
        return message
    return DEBUG_CAST.sub(r"\1'?' (#define PYBIND11_DETAILED_ERROR_MESSAGES or compile in debug mode for details)", message)


def passed_through(action):
    """What `action()` gives; what it raises passes through unchanged."""
    try:
        return action()
    except Exception as e:
        raise Raised(type(e), str(e)) from None


def fetch(d, key):
    """(present, value): the containment test of `dict` itself, then item access, whatever a
    subclass's own methods; what they raise passes through."""
    if not passed_through(lambda: dict.__contains__(d, key)):
        return False, None
    return True, passed_through(lambda: d[key])


def text_of(v):
    """The bytes a text value stands for: a str's UTF-8 form (str's own encoding, not a
    subclass's), a bytes' or bytearray's own bytes (not a subclass's __bytes__); anything else, and
    a str without a UTF-8 form, refused."""
    if isinstance(v, str):
        try:
            return str.encode(v, "utf-8")
        except UnicodeEncodeError:
            raise cast_failure(v) from None
    if isinstance(v, (bytes, bytearray)):
        return bytes(memoryview(v))
    raise cast_failure(v)


def before_zero(raw):
    return raw.split(b"\0")[0]


def read_text(v, width):
    """A text field: the value's bytes before the first zero byte, at most the field's width less
    the one zero byte that ends it."""
    return before_zero(text_of(v))[:width - 1]


def read_int(v):
    """A number field (int32): an int, or what __index__ gives; no float; any other number (an
    object with __int__, __float__ or an __index__ that gives none, or a complex) as int() makes it,
    refused where int() fails; then -2**31 to 2**31 - 1."""
    if isinstance(v, float):
        raise cast_failure(v)
    try:
        x = operator.index(v)
    except Exception:
        number = isinstance(v, complex) or any(hasattr(type(v), m) for m in ("__index__", "__int__", "__float__"))
        if not number:
            raise cast_failure(v) from None
        try:
            x = int(v)
        except Exception:
            raise cast_failure(v) from None
    if not -2**31 <= x < 2**31:
        raise cast_failure(v)
    return struct.pack("<i", x)


def utf8_length(first):
    """How many bytes a UTF-8 form says it has by its first byte, as the one-character rule reads
    it: below 0x80 one, 0xC0 to 0xDF two, 0xE0 to 0xEF three, any other four."""
    return 1 if first < 0x80 else 2 if 0xC0 <= first <= 0xDF else 3 if 0xE0 <= first <= 0xEF else 4


def read_char(v):
    """A one-character field: None and nothing refused with their own texts; a single byte as it is;
    two bytes whose first is 0xC0 to 0xC3 the code their UTF-8 bits hold; two to four bytes whose
    first byte announces as many, anything else, "not in range"; any other length
    "multi-character"."""
    if v is None:
        raise Raised(ValueError, "Cannot convert None to a character")
    b = text_of(v)
    if not b:
        raise Raised(ValueError, "Cannot convert empty string to a character")
    if len(b) == 1:
        return b
    if not 2 <= len(b) <= 4 or utf8_length(b[0]) != len(b):
        raise Raised(ValueError, "Expected a character, but multi-character string found")
    if len(b) == 2 and 0xC0 <= b[0] <= 0xC3:
        return bytes([(b[0] & 0x1F) << 6 | (b[1] & 0x3F)])
    raise Raised(ValueError, "Character code point not in range(0x100)")


MAX_CODES, CODE_BYTES = 50, 255  # the codes a subscription sends at most, and the bytes of each


def read_codes(v):
    """The subscription's code list: a sequence (items by index; not a dict, a bare str or bytes)
    whose len() and items pass their errors through; an item that is not text refuses the list."""
    if isinstance(v, (dict, str, bytes)) or not hasattr(type(v), "__getitem__"):
        raise cast_failure(v)
    items = passed_through(lambda: [v[i] for i in range(len(v))])
    try:
        return [text_of(item) for item in items]
    except Raised:
        raise cast_failure(v) from None


def model_request(rec, d):
    """The record bytes the library must receive for `d`, or the Raised the request must raise:
    zeroed, then the fields read in record order, then the subscription's code list, the first
    refusal ending it."""
    raw = bytearray(ctypes.sizeof(rec))
    for f in fields_read(rec):
        present, v = fetch(d, f.key)
        if not present:
            continue
        b = read_text(v, f.width) if f.kind == "text" else read_char(v) if f.kind == "char" else read_int(v)
        raw[f.offset:f.offset + len(b)] = b
    if takes_codes(rec):
        present, v = fetch(d, "MarketTrcode")
        codes = read_codes(v)[:MAX_CODES] if present else []
        slots = dict(rec._fields_)["MarketTrcode"]
        slot = ctypes.sizeof(slots._type_)
        for i, code in enumerate(codes):
            code = before_zero(code)[:CODE_BYTES]
            start = rec.MarketTrcode.offset + i * slot
            raw[start:start + len(code)] = code
        struct.pack_into("<i", raw, rec.MarketCount.offset, len(codes))
    return bytes(raw)


@pytest.mark.parametrize("m, method, lib, rec", REQUEST_ROWS)
def test_request_sends_the_exact_record_or_raises_and_sends_nothing(session, ctl, m, method, lib, rec):
    api, _ = session
    lib = m.lib + lib

    @REQUEST_SETTINGS
    @given(d=request_dicts(rec), reqid=st.integers(-2**31, 2**31 - 1))
    def check(d, reqid):
        try:
            expected = model_request(rec, d)
        except Raised as r:
            expected = r
        event("sent" if isinstance(expected, bytes) else f"raised {expected.exc_type.__name__}")
        before = ctl.calls(lib)
        try:
            getattr(api, method)(d, reqid)
        except Exception as e:
            assert isinstance(expected, Raised), f"raised {e!r}, expected the record to be sent"
            assert (type(e), as_release_text(str(e))) == (expected.exc_type, expected.message)
            assert ctl.calls(lib) == before
        else:
            assert not isinstance(expected, Raised), f"sent, expected {expected.exc_type.__name__}: {expected.message}"
            assert ctl.calls(lib) == before + 1
            assert ctl.last_record(lib) == expected
            assert ctl.last_reqid(lib) == reqid

    check()


# ---- values whose outcome is known ------------------------------------------------------------------

class Index:
    def __index__(self):
        return 12


CAST = object()  # stands for the cast failure of the value: the error names its type

# Per field kind, values with the bytes a request field of 256 bytes (text), 4 (int) or 1 (char)
# must hold for them, or the error they must raise. The draws above may miss any one of them; these
# are sent in every field of their kind of every module's requests, and also pin the model.
KNOWN = {
    "text": [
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
        (None, CAST), (5, CAST), (["a"], CAST), (1.5, CAST), ("\ud800", CAST),
    ],
    "int32": [
        (True, struct.pack("<i", 1)), (False, struct.pack("<i", 0)),
        (-2 ** 31, struct.pack("<i", -2 ** 31)), (2 ** 31 - 1, struct.pack("<i", 2 ** 31 - 1)),
        (Index(), struct.pack("<i", 12)),
        (decimal.Decimal("7.9"), struct.pack("<i", 7)), (decimal.Decimal("-7.9"), struct.pack("<i", -7)),
        (2 ** 31, CAST), (-2 ** 31 - 1, CAST), (3.0, CAST), ("5", CAST), (b"5", CAST), (None, CAST),
    ],
    "char": [
        ("B", b"B"), ("\u00e9", b"\xe9"), ("\u00ff", b"\xff"), ("\0", b"\0"), (b"\0", b"\0"), (b"B", b"B"),
        (bytearray(b"B"), b"B"), (b"\xe9", b"\xe9"), (b"\xc3\xa9", b"\xe9"),
        # Either side of the last ASCII character, and a str subclass: each its one byte.
        ("\x7f", b"\x7f"), ("\x80", b"\x80"), (Text("B"), b"B"),
        ("\u20ac", Raised(ValueError, "Character code point not in range(0x100)")),
        ("AB", Raised(ValueError, "Expected a character, but multi-character string found")),
        (b"AB", Raised(ValueError, "Expected a character, but multi-character string found")),
        ("", Raised(ValueError, "Cannot convert empty string to a character")),
        (b"", Raised(ValueError, "Cannot convert empty string to a character")),
        (None, Raised(ValueError, "Cannot convert None to a character")),
        (66, CAST),
    ],
}
WIDTHS = {"text": 256, "int32": 4, "char": 1}


def known_rows():
    """(m, kind, value, expected) for every module with request fields of that kind."""
    out = []
    for m in MODULES:
        kinds = {f.kind for _, _, rec in m.records.REQUESTS for f in fields_read(rec)}
        for kind, values in KNOWN.items():
            if kind in kinds:
                out += [pytest.param(m, kind, value, expected, id=f"{m.name}-{kind}-{i}")
                        for i, (value, expected) in enumerate(values)]
    return out


@pytest.mark.parametrize("m, kind, value, expected", known_rows())
def test_known_values_in_every_field_of_their_kind(session, ctl, m, kind, value, expected):
    """Each value in each field of its kind, in an otherwise full dict: the field holds the value's
    bytes and the rest of the record is unchanged, or the request raises and sends nothing."""
    api, _ = session
    if expected is CAST:
        expected = cast_failure(value)
    sent = 0
    for method, lib, rec in m.records.REQUESTS:
        lib = m.lib + lib
        req, raw = request_of(rec, seed=2)
        for f in fields_read(rec):
            if f.kind != kind:
                continue
            assert f.width == WIDTHS[kind], f"{rec.__name__}.{f.name}"
            d = {**req, f.key: value}
            before = ctl.calls(lib)
            try:
                model = model_request(rec, d)
            except Raised as r:
                model = r
            if isinstance(expected, Raised):
                assert isinstance(model, Raised) and (model.exc_type, model.message) == \
                    (expected.exc_type, expected.message), "the model disagrees"
                with pytest.raises(expected.exc_type) as e:
                    getattr(api, method)(d, 1)
                assert as_release_text(str(e.value)) == expected.message
                assert ctl.calls(lib) == before, f"{method} with {f.key}={value!r} sent a record"
            else:
                record = bytearray(raw)
                record[f.offset:f.offset + f.width] = expected.ljust(f.width, b"\0")
                assert model == bytes(record), "the model disagrees"
                getattr(api, method)(d, 1)
                assert ctl.last_record(lib) == bytes(record), f"{method} with {f.key}={value!r}"
            sent += 1
    assert sent


# ---- callbacks -------------------------------------------------------------------------------------

def gbk_refused(exc):
    """Each byte GBK refuses becomes U+FFFD and the text goes on from the next byte; the single
    byte 0x80, which Python's gbk codec refuses, is the euro sign, as in code page 936."""
    bad = exc.object[exc.start]
    return ("\u20ac" if bad == 0x80 else "\ufffd"), exc.start + 1


codecs.register_error("qxtest-gbk", gbk_refused)


@functools.cache
def cut_characters():
    """Every way the end of a field can cut a character's UTF-8 short: the proper prefixes of the
    UTF-8 forms of all code points (one code point of each run of 64 whose forms differ only in
    their last byte)."""
    cuts = set()
    for low, high in ((0x80, 0x800), (0x800, 0xD800), (0xE000, 0x10000), (0x10000, 0x110000)):
        for cp in range(low, high, 64):
            form = chr(cp).encode()
            cuts.update(form[:k] for k in range(1, len(form)))
    return frozenset(cuts)


def library_text(field):
    """The str a text field becomes (README, "Behaviour worth knowing"): the bytes before its first
    zero, all of them when it has none. UTF-8 when they are UTF-8. A text that fills its field to
    the last byte and is UTF-8 up to a last character cut short is that UTF-8 and one U+FFFD. Any
    other text is GBK."""
    raw = field.split(b"\0")[0]
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        pass
    if len(raw) == len(field):
        for k in range(1, 4):
            head, last = raw[:-k], raw[-k:]
            if last in cut_characters():
                try:
                    return head.decode("utf-8") + "\ufffd"
                except UnicodeDecodeError:
                    break
    return raw.decode("gbk", "qxtest-gbk")


def model_dict(rec, raw):
    """The dict a callback builds from a record's bytes (README, "Writing a program"): one key per
    field in the record's order; text as library_text; a one-character field the str of its byte's
    value; a number its value, over the full range of its kind (the float bit for bit, `same`)."""
    out = {}
    for f in fields(rec):
        field = raw[f.offset:f.offset + f.width]
        if f.kind == "text":
            out[f.name] = library_text(field)
        elif f.kind == "char":
            out[f.name] = chr(field[0])
        else:
            out[f.name] = struct.unpack(FORMATS[f.kind], field)[0]
    return out


def same(a, b):
    """Equal dicts, keys in the same order, floats bit for bit (NaN payloads and signed zeros)."""
    if list(a) != list(b):
        return False
    for k in a:
        x, y = a[k], b[k]
        if type(x) is not type(y):
            return False
        if isinstance(x, float):
            if struct.pack("<d", x) != struct.pack("<d", y):
                return False
        elif x != y:
            return False
    return True


CJK = "中文交易所合约价格买卖开平仓委托成交撤单资金账户密码验证问题答案"
ALPHABET = "abcXYZ019 .:-_" + "éü߀" + CJK + "😀"
ASCII = "abcdefXYZ0123 "
# GBK characters whose two bytes could start a UTF-8 character (a lead byte E0-F4, then 80-BF).
LIKE_CUT_UTF8 = "涓灏鍙鏂椤鐢鎴钖銆闂馃魛锛"


@st.composite
def text_field(draw, width):
    """A text field's bytes, from a small description: UTF-8 or GBK text, bytes that are neither,
    ASCII ending in a GBK character that could be the start of a UTF-8 one, cut anywhere (also
    inside a character), filling the field or ended by a zero with garbage after it."""
    how = draw(st.sampled_from(["utf8", "gbk", "binary", "ascii", "ascii-then-gbk"]))
    full = draw(st.integers(0, 3)) == 0
    length = width if full else draw(st.integers(0, width - 1))
    rnd = random.Random(draw(st.integers(0, 2**32)))
    if how == "binary":
        body = bytes(rnd.randrange(1, 256) for _ in range(length))
    elif how == "ascii-then-gbk":
        head = "".join(rnd.choice(ASCII) for _ in range(max(length - 2, 0)))
        body = (head + rnd.choice(LIKE_CUT_UTF8)).encode("gbk")[:length]
    else:
        chars = CJK if how == "gbk" else ALPHABET if how == "utf8" else ASCII
        text = "".join(rnd.choice(chars) for _ in range(length))
        body = text.encode("gbk" if how == "gbk" else "utf-8")[:length]
    if len(body) == width:
        return body
    tail = bytes(rnd.randrange(0, 256) for _ in range(width - len(body) - 1)) if draw(st.booleans()) \
        else bytes(width - len(body) - 1)
    return body + b"\0" + tail


NUMBER_EDGES = [struct.pack("<d", float("nan")), struct.pack("<d", float("-inf")), struct.pack("<d", -0.0),
                b"\x01\x00\x00\x00\x00\x00\xf0\x7f", b"\xff" * 8, b"\x00\x00\x00\x80" * 2]


@st.composite
def record_bytes(draw, rec):
    """Every byte of the record, padding included, drawn; each field from its own strategy."""
    rnd = random.Random(draw(st.integers(0, 2**32)))
    raw = bytearray(rnd.randrange(256) for _ in range(ctypes.sizeof(rec)))
    for f in fields(rec):
        off, size = f.offset, f.width
        if f.kind == "text":
            raw[off:off + size] = draw(text_field(size))
        elif f.kind == "char":
            raw[off] = draw(st.integers(0, 255))
        else:
            raw[off:off + size] = draw(st.one_of(st.binary(min_size=size, max_size=size),
                                                 st.sampled_from(NUMBER_EDGES).map(lambda b: b[:size])))
    return bytes(raw)


@pytest.mark.parametrize("m, cb, hook, kind, rec", CALLBACK_ROWS)
def test_callback_always_calls_its_hook_with_the_record_as_a_dict(session, ctl, m, cb, hook, kind, rec):
    api, index = session
    err_rec = m.records.ERROR_RECORD
    maybe = lambda s: st.one_of(st.none(), s, s, s)  # noqa: E731

    @CALLBACK_SETTINGS
    @given(data=maybe(record_bytes(rec)) if rec else st.none(), err=maybe(record_bytes(err_rec)),
           reqid=st.integers(-2**31, 2**31 - 1), last=st.booleans())
    def check(data, err, reqid, last):
        ctl.fire(cb, data, err if kind != "push" else None, reqid=reqid, last=last, api=index)
        ctl.wait_idle()
        events = drain(api)
        assert [e[0] for e in events] == [hook]
        args = events[0][1]
        want_data = model_dict(rec, data) if data is not None else {}
        want_err = model_dict(err_rec, err) if err is not None else {}
        if kind == "push":
            assert len(args) == 1 and same(args[0], want_data)
        elif kind == "error":
            assert same(args[0], want_err) and args[1:] == (reqid, last)
        else:
            assert same(args[0], want_data) and same(args[1], want_err) and args[2:] == (reqid, last)

    check()
