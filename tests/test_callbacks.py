"""The dicts every module's callbacks build from their records, and the hooks they call."""
import ctypes

import pytest

from modules import MODULES, TRADING
from qxtest import error_record, extreme, fields, filled, next_event

TAIL = b"beyond the record" * 8  # bytes after a record, which nothing may read
OK = {"ErrorID": 0, "ErrorMsg": ""}


def callbacks(kinds, modules=MODULES):
    """(m, callback as fired, hook, kind, record class) for every callback of `kinds` in `modules`."""
    return [pytest.param(m, cb.fired, cb.hook, cb.kind, cb.record, id=f"{m.name}-{cb.name}")
            for m in modules for cb in m.callbacks if cb.kind in kinds]


RECORDS = callbacks(("data", "push"))


def crossed(params, table):
    """Every row of `params` with every row of `table`."""
    return [pytest.param(*p.values, *t.values, id=f"{p.id}-{t.id}") for p in params for t in table]


def err(m, error_id=0, msg=b""):
    return error_record(m.records.ERROR_RECORD, error_id, msg)


def one(api, hook):
    """The arguments of the one hook call that arrived, by `hook`."""
    name, args = next_event(api)
    assert name == hook
    assert api.events.empty()
    return args


def answer(kind, data, error, reqid, last):
    """The arguments a hook of `kind` receives: a push gets its data alone."""
    return (data,) if kind == "push" else (data, error, reqid, last)


def field_names(cls):
    return [name for name, _ in cls._fields_]


def types_of(d):
    return [type(v) for v in d.values()]


MAKERS = [
    pytest.param(lambda cls: filled(cls, seed=5), id="full-width-text"),
    pytest.param(lambda cls: filled(cls, seed=4, full=False), id="terminated-text"),
    pytest.param(lambda cls: extreme(cls, high=False), id="low-edges"),
    pytest.param(lambda cls: extreme(cls, high=True), id="high-edges"),
]


@pytest.mark.parametrize("m, callback, hook, kind, cls, make", crossed(RECORDS, MAKERS))
def test_every_field_arrives_under_its_name_in_record_order(ctl, api, m, callback, hook, kind, cls, make):
    rec, expected = make(cls)
    ctl.fire(callback, bytes(rec) + TAIL, err(m, 9, b"problem"), reqid=-77, last=False)
    args = one(api, hook)
    assert len(args) == len(answer(kind, None, None, 0, True))
    data = args[0]
    assert list(data) == field_names(cls)
    assert data == expected
    assert types_of(data) == types_of(expected)
    if kind != "push":
        error, reqid, last = args[1:]
        assert list(error.items()) == [("ErrorID", 9), ("ErrorMsg", "problem")]
        assert (reqid, last) == (-77, False)


def zero_values(cls):
    """The dict an all-zero record of `cls` gives: empty text, the zero byte in one-character
    fields, zero numbers."""
    return {f.name: {"text": "", "char": "\x00", "double": 0.0}.get(f.kind, 0) for f in fields(cls)}


@pytest.mark.parametrize("m, callback, hook, kind, cls", RECORDS)
def test_a_zero_record_gives_every_key_with_empty_values(ctl, api, m, callback, hook, kind, cls):
    expected = zero_values(cls)
    for error, expected_error in [(err(m), OK), (None, {})]:
        ctl.fire(callback, bytes(ctypes.sizeof(cls)), error, reqid=1)
        args = one(api, hook)
        assert list(args[0]) == field_names(cls)
        assert types_of(args[0]) == types_of(expected)
        assert args == answer(kind, expected, expected_error, 1, True)


@pytest.mark.parametrize("m, callback, hook, kind, cls", RECORDS)
def test_null_records_give_empty_dicts_and_the_hook_is_still_called(ctl, api, m, callback, hook, kind, cls):
    ctl.fire(callback, None, err(m, 3, b"no data"), reqid=5, last=True)
    assert one(api, hook) == answer(kind, {}, {"ErrorID": 3, "ErrorMsg": "no data"}, 5, True)
    rec, expected = filled(cls, seed=2)
    ctl.fire(callback, rec, None, reqid=6, last=False)
    assert one(api, hook) == answer(kind, expected, {}, 6, False)
    ctl.fire(callback, None, None, reqid=-3, last=True)
    assert one(api, hook) == answer(kind, {}, {}, -3, True)


ERRORS = [
    pytest.param(None, {}, 5, False, id="none"),
    pytest.param((0, b""), OK, 4, True, id="empty"),
    pytest.param((-4, "\u4e2d\u6587".encode()), {"ErrorID": -4, "ErrorMsg": "\u4e2d\u6587"}, 31, False, id="utf8"),
    pytest.param((-2**31, b"m" * 256), {"ErrorID": -2**31, "ErrorMsg": "m" * 256}, 41, False,
                 id="lowest-id-full-message"),
    pytest.param((2**31 - 1, "\u884c\u60c5".encode()), {"ErrorID": 2**31 - 1, "ErrorMsg": "\u884c\u60c5"}, 41, True,
                 id="highest-id"),
]


@pytest.mark.parametrize("m, callback, hook, kind, cls, error, expected, reqid, last",
                         crossed(callbacks(("error",)), ERRORS))
def test_error_only_callbacks_pass_the_error_dict_reqid_and_last(ctl, api, m, callback, hook, kind, cls, error,
                                                                  expected, reqid, last):
    ctl.fire(callback, None, err(m, *error) if error else None, reqid=reqid, last=last)
    got = one(api, hook)
    assert got == (expected, reqid, last)
    assert list(got[0].items()) == list(expected.items())


VALUES = [pytest.param(v, id=str(v)) for v in (7, -1, -5, 30, 2**31 - 1)]


@pytest.mark.parametrize("m, callback, hook, kind, cls, value", crossed(callbacks(("none", "int")), VALUES))
def test_connection_callbacks_pass_their_int(ctl, api, m, callback, hook, kind, cls, value):
    ctl.fire(callback, reqid=value)
    assert one(api, hook) == (() if kind == "none" else (value,))


TWO_BOOLS = [pytest.param((True, False), id="first"), pytest.param((False, True), id="second")]


@pytest.mark.parametrize("m, callback, hook, kind, cls, bools",
                         crossed(callbacks(("two_bools",), TRADING), TWO_BOOLS))
def test_the_two_bools_callback_passes_both(ctl, api, m, callback, hook, kind, cls, bools):
    # The stand-in passes the request id and the last flag as the two bools.
    ctl.fire(callback, reqid=int(bools[0]), last=bools[1])
    assert one(api, hook) == bools
