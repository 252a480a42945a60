"""Every request method of every module: the record it sends field by field, the library method it
reaches, the result and request id it passes, and the calls it refuses before sending anything.
(What each kind of field makes of each kind of value is checked in test_robust_input.py.)"""
import os
import re
import traceback

import pytest

from modules import FUTURE, MARKET, MODULES, STOCK, each, rows
from qxtest import distinct, fields, request_of

REQUESTS = [pytest.param(m, method, m.lib + lib, rec, id=f"{m.name}.{method}")
            for m in MODULES for method, lib, rec in m.records.REQUESTS]

CAST = "Unable to cast Python instance of type "


def library_calls(ctl, m):
    return {name: ctl.calls(name) for name in m.library_methods}


def took(m, method):
    """What `method` returns when the library takes the request (the stand-in's default)."""
    return 0 if method in m.int_results else True


# In a Debug build (tests/sanitize.sh runs the tests with QX_BUILD_TYPE=Debug) pybind11's cast error
# names the C++ type where a release build says '?' and how to see it; only there is that form read
# as the release one.
DEBUG_CAST = re.compile(r"^(Unable to cast Python instance of type .* to C\+\+ type )'[^'?][^']*'$")


def as_release_text(message):
    if os.environ.get("QX_BUILD_TYPE") != "Debug":
        return message
    return DEBUG_CAST.sub(r"\1'?' (#define PYBIND11_DETAILED_ERROR_MESSAGES or compile in debug mode for details)", message)


def refused(ctl, m, call, exc, message):
    """`call()` raises `exc` with `message` (the start of a cast failure's text) and no library
    method is called; gives the exception."""
    before = library_calls(ctl, m)
    with pytest.raises(exc) as raised:
        call()
    assert type(raised.value) is exc
    if message.startswith(CAST):
        assert as_release_text(str(raised.value)).startswith(message)
    else:
        assert str(raised.value) == message
    assert library_calls(ctl, m) == before
    return raised.value


@pytest.mark.parametrize("m, method, lib, rec", REQUESTS)
def test_every_field_reaches_the_library_method_of_the_request_at_its_offset(ctl, api, m, method, lib, rec):
    req, raw = request_of(rec, seed=3)
    assert len(raw) == rec.SIZE
    # Keys the record does not have are never looked at, whatever their values.
    req = {"NoSuchField": object(), **req, "userid": None, 7: []}
    before = library_calls(ctl, m)
    assert getattr(api, method)(req, 4242) == took(m, method)
    assert ctl.last_record(lib) == raw
    assert ctl.last_reqid(lib) == 4242
    # Its own library method once, and no other: a request landing on a neighbouring table entry
    # shows up here.
    after = library_calls(ctl, m)
    assert {name: after[name] - before[name] for name in after if after[name] != before[name]} == {lib: 1}


@pytest.mark.parametrize("m, method, lib, rec", REQUESTS)
def test_a_dict_without_field_keys_sends_a_record_of_zeros(ctl, api, m, method, lib, rec):
    full, raw = request_of(rec, seed=4)
    # After a full record too: nothing of an earlier request is sent again.
    for req in (full, {}, full, {"Nothing": "here", "USERID": 5}):
        getattr(api, method)(req, 1)
        assert ctl.last_record(lib) == (raw if req is full else bytes(rec.SIZE))


def results(m, method):
    """(what the library returns, what the request method must give): a bool, or the library's int."""
    if method in m.int_results:
        return [(v, v) for v in (0, -3, 7, 2 ** 31 - 1, -2 ** 31)]
    return [(0, False), (1, True)]


REQUEST_IDS = [-2 ** 31, 2 ** 31 - 1, 0, -1, 5]


@pytest.mark.parametrize("m, method, lib, rec", REQUESTS)
def test_result_and_request_id_pass_unchanged(ctl, api, m, method, lib, rec):
    req, raw = request_of(rec, seed=5)
    for (result, expected), reqid in zip(results(m, method) * 3, REQUEST_IDS):
        ctl.set_result(lib, result)
        got = getattr(api, method)(req, reqid)
        assert (got, type(got)) == (expected, type(expected))
        # The same dict sends the same record each time.
        assert (ctl.last_record(lib), ctl.last_reqid(lib)) == (raw, reqid)


WRONG_ARGUMENTS = [
    pytest.param(([], 1), {}, id="list"),
    pytest.param(({}, 2 ** 31), {}, id="id-beyond-int"),
    pytest.param(({}, -2 ** 31 - 1), {}, id="id-below-int"),
    pytest.param(({}, "1"), {}, id="str-id"),
    pytest.param(({}, 1.0), {}, id="float-id"),
    pytest.param(({},), {}, id="no-id"),
    pytest.param(({}, 1, 2), {}, id="three-arguments"),
    pytest.param((), {"req": {}, "reqid": 1}, id="keywords"),
]


@pytest.mark.parametrize("m, args, kwargs", rows(WRONG_ARGUMENTS))
def test_wrong_argument_types_raise_type_error_and_send_nothing(ctl, api, m, args, kwargs):
    before = library_calls(ctl, m)
    for method in m.requests:
        with pytest.raises(TypeError):
            getattr(api, method)(*args, **kwargs)
    assert library_calls(ctl, m) == before


# Each dict names a later field before an earlier one: the record's first bad field is the one
# reported, whatever the dict's order.
FIRST_BAD = [
    (FUTURE, "reqOrderInsert", {"ContractCategory": "AB", "IsProgram": "x", "UserId": 5}, RuntimeError,
     CAST + "<class 'int'>"),
    (FUTURE, "reqOrderInsert", {"ContractCategory": "", "IsProgram": 1.5}, RuntimeError, CAST + "<class 'float'>"),
    (FUTURE, "reqOrderCancel", {"ContractCategory": None, "ErrorDescription": 1}, RuntimeError,
     CAST + "<class 'int'>"),
    (FUTURE, "reqQryCapital", {"ErrorDescription": 5, "Unused": None}, ValueError,
     "Cannot convert None to a character"),
    (FUTURE, "reqQryInstrument", {"ErrorDescription": None, "PageIndex": "3"}, RuntimeError, CAST + "<class 'str'>"),
    (FUTURE, "reqGetQuestion", {"ErrorDescription": 1, "Unused": []}, RuntimeError, CAST + "<class 'list'>"),
    (FUTURE, "reqQryOrder", {"FilterFlag": 66, "UserId": "ok", "OrderDateTime": b"ok", "OrderNo": 1.0}, RuntimeError,
     CAST + "<class 'float'>"),
    (STOCK, "reqQryInstrument", {"ExchangeNo": 5, "PageIndex": "x"}, RuntimeError, CAST + "<class 'str'>"),
    (STOCK, "reqQryCapital", {"ErrorDescription": 5, "Unused": ""}, ValueError,
     "Cannot convert empty string to a character"),
    # The code list is read after every field.
    (MARKET, "reqMarketData", {"MarketTrcode": "bare", "MarketType": ""}, ValueError,
     "Cannot convert empty string to a character"),
    (MARKET, "reqMarketData", {"MarketTrcode": 5, "ErrorDescription": None}, RuntimeError,
     CAST + "<class 'NoneType'>"),
    (MARKET, "reqMarketData", {"ExchangeCode": 1, "SubscMode": None}, ValueError,
     "Cannot convert None to a character"),
]


@pytest.mark.parametrize("m, method, req, exc, message", [
    pytest.param(*row, id=f"{row[0].name}.{row[1]}-{i}") for i, row in enumerate(FIRST_BAD)])
def test_the_first_bad_field_in_record_order_is_reported(ctl, api, m, method, req, exc, message):
    refused(ctl, m, lambda: getattr(api, method)(req, 1), exc, message)


# ---- dict subclasses ----------------------------------------------------------------------------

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


def a_text_field(rec):
    return next(f for f in fields(rec) if f.read and f.kind == "text")


@each()
def test_a_failing_item_access_raises_unchanged_and_sends_nothing(ctl, api, m):
    for method, _, rec in m.records.REQUESTS:
        key = a_text_field(rec).key
        refused(ctl, m, lambda: getattr(api, method)(FailingItem({key: "x"}), 1), Boom, key)


@each()
def test_presence_is_the_dicts_own_test_and_the_value_its_item_access(ctl, api, m):
    for method, lib, rec in m.records.REQUESTS:
        getattr(api, method)(ClaimsEveryKey(), 1)
        assert ctl.last_record(m.lib + lib) == bytes(rec.SIZE), method
        field = a_text_field(rec)
        getattr(api, method)(Rewrites({field.key: "x"}), 1)
        expected = bytearray(rec.SIZE)
        expected[field.offset:field.offset + 5] = b"via x"
        assert ctl.last_record(m.lib + lib) == bytes(expected), method


# ---- keys of other records ----------------------------------------------------------------------

def every_field():
    """Every field of every record of the three modules, requests, callbacks and errors."""
    records = {rec for m in MODULES for rec in [m.records.ERROR_RECORD]
               + [rec for _, _, rec in m.records.REQUESTS] + [rec for _, _, _, rec in m.records.CALLBACKS] if rec}
    return [f for rec in sorted(records, key=lambda r: r.__name__) for f in fields(rec)]


def foreign_keys(rec):
    """A dict of the keys `rec` does not read, each with a value a reader would take: the field
    names of every other record (and its own fields' names where its key differs, and the fields it
    fills otherwise), its keys spelled in another case, and the market subscription's code list."""
    own = {f.key for f in fields(rec) if f.read} | {f.name for f in fields(rec) if f.kind == "other"}
    out = {}
    for f in every_field():
        if f.name not in own and f.kind != "other":
            out.setdefault(f.name, distinct(f, seed=7)[1])
    for f in fields(rec):
        if f.read:
            for key in (f.key.lower(), f.key.upper(), f.key[0].swapcase() + f.key[1:]):
                if key not in own:
                    out[key] = distinct(f, seed=8)[1]
    if "MarketTrcode" not in own:
        out["MarketTrcode"] = ["CL2601"]
    return out


@pytest.mark.parametrize("m, method, lib, rec", REQUESTS)
def test_keys_of_other_records_and_other_spellings_are_never_read(ctl, api, m, method, lib, rec):
    req, raw = request_of(rec, seed=3)
    getattr(api, method)({**foreign_keys(rec), **req}, 1)
    assert ctl.last_record(lib) == raw


# ---- a refused value names its key --------------------------------------------------------------

def cast_failure(typename):
    """The binding layer's cast failure for a value of Python type `typename`, in full."""
    return (f"Unable to cast Python instance of type <class '{typename}'> to C++ type '?' "
            "(#define PYBIND11_DETAILED_ERROR_MESSAGES or compile in debug mode for details)")


ONE_CHARACTER = "a one-character str"
INT32 = "int from -2147483648 to 2147483647"

# (module, request, dict, exception, its message, the key, what the key takes): each module's
# request with a bad value of each kind of field it has.
NAMED = [
    # text
    (FUTURE, "reqOrderInsert", {"OrderQty": 5}, RuntimeError, cast_failure("int"), "OrderQty", "str"),
    (FUTURE, "reqQryStrategyDetail", {"StrategyCommodityNo": 1.5}, RuntimeError, cast_failure("float"),
     "StrategyCommodityNo", "str"),  # the key the dict spells, not the field's own name
    (STOCK, "reqOrderInsert", {"OrderQty": 100}, RuntimeError, cast_failure("int"), "OrderQty", "str"),
    (MARKET, "reqUserLogin", {"UserId": None}, RuntimeError, cast_failure("NoneType"), "UserId", "str"),
    # one character
    (FUTURE, "reqOrderInsert", {"ContractCategory": "AB"}, ValueError,
     "Expected a character, but multi-character string found", "ContractCategory", ONE_CHARACTER),
    (FUTURE, "reqQryOrder", {"FilterFlag": 66}, RuntimeError, cast_failure("int"), "FilterFlag", ONE_CHARACTER),
    (STOCK, "reqQryCapital", {"Unused": ""}, ValueError, "Cannot convert empty string to a character", "Unused",
     ONE_CHARACTER),
    (MARKET, "reqMarketData", {"SubscMode": None}, ValueError, "Cannot convert None to a character", "SubscMode",
     ONE_CHARACTER),
    (MARKET, "reqMarketData", {"MarketType": "\u20ac"}, ValueError, "Character code point not in range(0x100)",
     "MarketType", ONE_CHARACTER),
    # 32-bit int
    (FUTURE, "reqQryInstrument", {"PageIndex": "3"}, RuntimeError, cast_failure("str"), "PageIndex", INT32),
    (FUTURE, "reqOrderInsert", {"IsProgram": 2 ** 31}, RuntimeError, cast_failure("int"), "IsProgram", INT32),
    (STOCK, "reqGetQuestion", {"Unused": 1.5}, RuntimeError, cast_failure("float"), "Unused", INT32),
    # the subscription's code list
    (MARKET, "reqMarketData", {"MarketTrcode": "CL2601"}, RuntimeError, cast_failure("str"), "MarketTrcode",
     "list of str"),
    (MARKET, "reqMarketData", {"MarketTrcode": ["CL2601", 5]}, RuntimeError, cast_failure("list"), "MarketTrcode",
     "list of str"),
]


@pytest.mark.parametrize("m, method, req, exc, message, key, takes", [
    pytest.param(*row, id=f"{row[0].name}.{row[1]}-{row[5]}-{i}") for i, row in enumerate(NAMED)])
def test_a_refused_value_keeps_its_exception_and_its_cause_names_the_key(ctl, api, m, method, req, exc, message,
                                                                         key, takes):
    naming = f"key '{key}' of {method} takes {takes}"
    # A request id of exact int goes the module's fast entry, True the binding layer's own.
    for reqid in (1, True):
        raised = refused(ctl, m, lambda: getattr(api, method)(req, reqid), exc, message)
        assert len(raised.args) == 1 and as_release_text(raised.args[0]) == message
        cause = raised.__cause__
        assert (type(cause), str(cause)) == (exc, naming)
        assert cause.__cause__ is None and cause.__traceback__ is None
        # As Python prints it: the naming first, then the exception as it always was, last.
        printed = "".join(traceback.format_exception(type(raised), raised, raised.__traceback__))
        assert printed.startswith(f"{exc.__name__}: {naming}\n\n"
                                  "The above exception was the direct cause of the following exception:\n\n"
                                  "Traceback (most recent call last):\n")
        assert printed.endswith(f"\n{exc.__name__}: {raised}\n")


class Unmeasurable(list):
    def __len__(self):
        raise Boom("length")


@pytest.mark.parametrize("m, method, req, message", [
    pytest.param(FUTURE, "reqOrderInsert", FailingItem({"OrderQty": "1"}), "OrderQty", id="future"),
    pytest.param(STOCK, "reqQryInstrument", FailingItem({"PageIndex": 1}), "PageIndex", id="stock"),
    pytest.param(MARKET, "reqMarketData", {"MarketTrcode": Unmeasurable(["CL2601"])}, "length", id="market"),
])
def test_an_error_of_the_programs_own_objects_passes_without_a_cause(ctl, api, m, method, req, message):
    raised = refused(ctl, m, lambda: getattr(api, method)(req, 1), Boom, message)
    assert raised.__cause__ is None
