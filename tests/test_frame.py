"""The callback frame and trampolines of every module: dispatch to overrides, printed exceptions,
threads, library text."""
import collections
import ctypes
import threading

import pytest

from modules import MODULES, each, rows, start
from qxtest import drain, error_record, filled, next_event, raise_line


def fire(ctl, callback, rec=None, err=None, reqid=0, last=True, sync=False):
    ctl.fire(callback.fired, rec, err, reqid, last, sync=sync)


def err(m, error_id, msg):
    return error_record(m.records.ERROR_RECORD, error_id, msg)


def hooked(m, kind):
    """The callback of `kind` ("data" or "error") the tests override in module `m`."""
    return {"data": m.hooked_data, "error": m.hooked_error}[kind]


def args_of(kind, data, error, reqid, last):
    """The arguments a hook of `kind` receives."""
    return (data, error, reqid, last) if kind == "data" else (error, reqid, last)


def overriding(m, callback, exc=None, base=None):
    """A subclass of module `m`'s class (or of `base`) whose hook for `callback` alone is overridden:
    it notes its arguments and thread in `seen`, then raises `exc` if given. The override carries
    the hook's name, as a traceback shows it."""
    name = callback.hook

    def hook(self, *args):
        self.seen.append((args, threading.get_ident()))
        if exc is not None:
            raise exc

    base = base or m.cls

    def __init__(self):
        base.__init__(self)
        self.seen = []

    return type("Overrides_" + name, (base,), {"__init__": __init__, name: named(hook, name)})


def named(fn, name):
    """`fn` under the hook's name: a traceback shows it, and the binding layer knows a hook calling
    its own base by it."""
    fn.__code__ = fn.__code__.replace(co_name=name)
    return fn


KINDS = [pytest.param(kind, id=kind) for kind in ("data", "error")]


@each()
def test_only_overridden_hooks_reach_python(quiet, capfd, m):
    callback = hooked(m, "data")
    api = m.holding(overriding(m, callback))
    for cb in m.callbacks:
        if cb != callback:
            fire(quiet, cb, filled(cb.record)[0] if cb.record else None, err(m, 1, b"x"), reqid=8)
    rec, expected = filled(callback.record, seed=3)
    fire(quiet, callback, rec, err(m, 7, b"seven"), reqid=-4, last=False)
    quiet.wait_idle()
    assert [args for args, _ in api.seen] == [(expected, {"ErrorID": 7, "ErrorMsg": "seven"}, -4, False)]
    assert api.seen[0][1] != threading.get_ident()  # delivered on the library's thread
    assert capfd.readouterr().out == ""
    api.exit()


@each()
def test_a_plain_instance_takes_every_callback_quietly(quiet, capfd, m):
    api = m.holding()
    for cb in m.callbacks:
        fire(quiet, cb, filled(cb.record)[0] if cb.record else None, err(m, 1, b"x"), reqid=1, last=False)
        fire(quiet, cb, bytes(ctypes.sizeof(cb.record)) if cb.record else None)
        fire(quiet, cb)
    quiet.wait_idle()
    assert capfd.readouterr().out == ""
    api.exit()


@pytest.mark.parametrize("m, kind", rows(KINDS))
def test_super_call_does_nothing_does_not_recurse_and_the_result_is_ignored(quiet, capfd, m, kind):
    callback = hooked(m, kind)
    name = callback.hook

    def __init__(self):
        base.__init__(self)
        self.results = []

    def hook(self, *args):
        # Through the overriding base (which notes the call), then straight to the module's class.
        self.results.append(getattr(super(Super, self), name)(*args))
        self.results.append(getattr(m.cls, name)(self, *args))
        return object()

    base = overriding(m, callback)
    Super = type("Super", (base,), {"__init__": __init__, name: named(hook, name)})
    api = m.holding(Super)
    fire(quiet, callback, None, None, reqid=9)
    quiet.wait_idle()
    assert [args for args, _ in api.seen] == [args_of(kind, {}, {}, 9, True)]
    assert api.results == [None, None]
    assert capfd.readouterr().out == ""
    api.exit()


EXCEPTIONS = [
    pytest.param(ValueError("bad value"), "ValueError: bad value", id="ValueError"),
    # The binding layer's text for an exception without a message.
    pytest.param(KeyboardInterrupt(), "KeyboardInterrupt: <EMPTY MESSAGE>", id="KeyboardInterrupt"),
    pytest.param(SystemExit(3), "SystemExit: 3", id="SystemExit"),
]


@pytest.mark.parametrize("m, kind, exc, head", [
    pytest.param(m, kind.values[0], *e.values, id=f"{m.name}-{kind.id}-{e.id}")
    for m in MODULES for kind in KINDS for e in EXCEPTIONS])
def test_exception_in_override_is_printed_and_delivery_goes_on(quiet, capfd, m, kind, exc, head):
    callback = hooked(m, kind)
    cls = overriding(m, callback, exc, base=m.recording)
    api = m.holding(cls)
    fire(quiet, callback, None, None, reqid=1)
    fire(quiet, callback, None, None, reqid=2)
    fire(quiet, m.callback("OnFrontConnected"))
    assert next_event(api) == ("onFrontConnected", ())
    quiet.wait_idle()
    assert [args for args, _ in api.seen] == [args_of(kind, {}, {}, 1, True), args_of(kind, {}, {}, 2, True)]
    block = f"{head}\n\nAt:\n{raise_line(getattr(cls, callback.hook))}\n\n"
    assert capfd.readouterr().out == block * 2
    api.exit()


@pytest.mark.parametrize("m, kind", rows(KINDS))
def test_hook_called_from_python_through_the_class_prints_instead_of_raising(quiet, capfd, m, kind):
    callback = hooked(m, kind)
    api = m.holding(overriding(m, callback, ValueError("direct")))
    args = args_of(kind, {"a": 1}, {}, 5, False)
    assert getattr(m.cls, callback.hook)(api, *args) is None
    assert [a for a, _ in api.seen] == [args]
    assert capfd.readouterr().out.startswith("ValueError: direct\n\nAt:\n")
    api.exit()


@each()
def test_attribute_that_is_not_callable_is_reported_in_one_line(quiet, capfd, m):
    callback = hooked(m, "data")
    NotCallable = type("NotCallable", (m.cls,), {callback.hook: 5})
    api = m.holding(NotCallable)
    fire(quiet, callback)
    fire(quiet, m.callback("OnFrontConnected"))
    quiet.wait_idle()
    assert capfd.readouterr().out == "Object of type 'int' is not an instance of 'function'\n"
    api.exit()


@each()
def test_override_on_the_instance_is_called(quiet, m):
    callback = hooked(m, "data")
    api = m.holding(type("Sub", (m.cls,), {}))
    calls = []
    setattr(api, callback.hook, lambda *args: calls.append(args))
    fire(quiet, callback, reqid=3)
    quiet.wait_idle()
    assert calls == [({}, {}, 3, True)]
    api.exit()


@each()
def test_synchronous_callback_runs_on_the_calling_thread(quiet, m):
    callback = hooked(m, "data")
    api = m.holding(overriding(m, callback))
    fire(quiet, callback, reqid=11, sync=True)
    # Delivered before fire() returned, on this thread.
    assert [(args[2], thread) for args, thread in api.seen] == [(11, threading.get_ident())]
    api.exit()


@each()
def test_answers_inside_a_request_arrive_before_it_returns(ctl, live, m):
    method, req, reqid, expected = m.answered
    ctl.set_sync(True)
    assert getattr(live, method)(req, reqid) is True
    # Delivered inside the call, taking the interpreter lock again on this thread.
    got = drain(live)
    assert [hook for hook, _ in got] == [hook for hook, _ in expected]
    # The tail of each hook's arguments, as far as the row gives it.
    assert [(hook, args[len(args) - len(tail):]) for (hook, args), (_, tail) in zip(got, expected)] == expected


@each()
def test_nested_callback_of_the_running_hook_is_not_dispatched_to_it(ctl, m):
    class Nested(m.cls):
        def __init__(self):
            super().__init__()
            self.calls = []

        def onRspUserLogin(self, error, reqid, last):
            self.calls.append(reqid)
            if reqid == 1:
                self.reqUserLogin({}, 2)  # answered synchronously, inside this override

    api = start(m.holding(Nested))
    ctl.set_sync(True)
    api.reqUserLogin({}, 1)
    ctl.set_sync(False)
    assert api.calls == [1]
    api.exit()


@each()
def test_many_threads_deliver_to_one_instance(quiet, m):
    callback = hooked(m, "data")
    api = m.holding(overriding(m, callback))
    flood = quiet.flood(callback.fired, None, count=500, threads=4)
    assert flood.wait() == 2000
    # Each flood thread numbers its callbacks 0..499 in the request id: every one of every thread
    # arrived, once. (Thread ids say nothing here: threads that run one after another reuse them.)
    assert collections.Counter(args[2] for args, _ in api.seen) == {i: 4 for i in range(500)}
    assert threading.get_ident() not in {thread for _, thread in api.seen}
    api.exit()


# ---- library text ------------------------------------------------------------------------------

TEXTS = [
    pytest.param(b"", "", id="empty"),
    pytest.param(b"abc", "abc", id="ascii"),
    pytest.param("中文 é".encode(), "中文 é", id="utf8"),                 # UTF-8 passes unchanged
    pytest.param(b"\xd6\xd0\xce\xc4", "中文", id="gbk"),                   # the library's own encoding
    pytest.param(b"abc\xd6\xd0", "abc中", id="ascii-then-gbk"),
    pytest.param(b"ab\xff", "ab\ufffd", id="neither"),                    # the byte becomes U+FFFD
    pytest.param(b"\xff\xfe", "\ufffd\ufffd", id="neither-twice"),
    pytest.param(b"abc\xd6", "abc\ufffd", id="lead-byte-cut-off"),        # by the end of the text
    pytest.param(b"\xd6\xd0\xffx", "中\ufffdx", id="gbk-then-neither"),
    pytest.param(b"\x80", "€", id="euro"),                                # code page 936 has it there
    pytest.param(b"\xc3\xa9\xd6\xd0", "茅中", id="utf8-start-then-gbk"),  # not UTF-8 as a whole: all GBK
    # A zero byte ends these inside their field, so nothing cut them: not UTF-8, so GBK, although
    # their last two bytes could start a UTF-8 character.
    pytest.param(b"ID-\xe4\xb8", "ID-涓", id="gbk-ending-like-cut-utf8"),
    pytest.param(b"\xe5\xb0", "灏", id="gbk-alone-like-cut-utf8"),
    pytest.param(b"\xf0\x9f\x98", "馃\ufffd", id="gbk-like-cut-4-byte-utf8"),
    pytest.param(b"x" * 256, "x" * 256, id="full-field"),                 # no zero byte: nothing beyond
]


@pytest.mark.parametrize("m, raw, text", rows(TEXTS))
def test_text_that_is_not_utf8_is_decoded_leniently_and_the_hook_is_called(quiet, held, m, raw, text):
    callback, field, other = m.callback(m.text.callback), m.text.field, m.text.other
    rec = callback.record()
    setattr(rec, field, raw)
    setattr(rec, other, b"plain")
    fire(quiet, callback, rec, err(m, 1, raw), reqid=2)
    hook, (data, error, reqid, last) = next_event(held)
    assert hook == callback.hook
    assert (data[field], data[other]) == (text, "plain")
    assert error == {"ErrorID": 1, "ErrorMsg": text}


# The same last bytes in a text that fills its field to the last byte, where the width may have cut
# a UTF-8 character, and in one a zero byte ends one byte before the field's end, where it cannot:
# (repeated head, its str, last bytes, fills the field, their str).
FIELD_ENDS = [
    pytest.param(b"x", "x", b"\xe4\xb8", True, "\ufffd", id="full-cut-3-byte"),
    pytest.param(b"x", "x", b"\xe4\xb8", False, "涓", id="ended-gbk"),
    pytest.param(b"x", "x", b"\xe5\xb0", False, "灏", id="ended-gbk-other"),
    pytest.param(b"x", "x", b"\xf0\x9f\x98", True, "\ufffd", id="full-cut-4-byte"),
    pytest.param(b"x", "x", b"\xf0\x9f\x98", False, "馃\ufffd", id="ended-gbk-then-lead-byte"),
    pytest.param(b"\xc3\xa9", "é", b"\xe4\xb8", True, "\ufffd", id="full-utf8-cut"),
    # Not UTF-8 before its last character: GBK, full or not.
    pytest.param(b"\xd6\xd0", "中", b"\xe4\xb8", True, "涓", id="full-gbk"),
    pytest.param(b"\xd6\xd0", "中", b"\xe4\xb8\xad", False, "涓\ufffd", id="ended-gbk-then-lead-byte-2"),
]


@pytest.mark.parametrize("m, head, head_text, last, full, last_text", rows(FIELD_ENDS))
def test_only_a_text_that_fills_its_field_ends_in_a_cut_utf8_character(quiet, held, m, head, head_text, last,
                                                                       full, last_text):
    callback, field = m.callback(m.text.callback), m.text.field
    width = getattr(callback.record, field).size
    assert width == m.records.ERROR_RECORD.ErrorMsg.size
    room = width - len(last) - (0 if full else 1)
    assert room % len(head) == 0
    raw = head * (room // len(head)) + last
    text = head_text * (room // len(head)) + last_text
    rec = callback.record()
    ctypes.memmove(ctypes.addressof(rec) + getattr(callback.record, field).offset, raw, len(raw))
    fire(quiet, callback, rec, err(m, 1, raw), reqid=2)
    hook, (data, error, *_) = next_event(held)
    assert hook == callback.hook
    assert data[field] == text
    assert error == {"ErrorID": 1, "ErrorMsg": text}


@each()
def test_error_message_fills_the_field_without_reading_past_it(quiet, m):
    callback = hooked(m, "data")
    api = m.holding(overriding(m, callback))
    fire(quiet, callback, None, err(m, 0, b"m" * 256))
    quiet.wait_idle()
    error = api.seen[0][0][1]
    assert error == {"ErrorID": 0, "ErrorMsg": "m" * 256}
    assert list(error) == ["ErrorID", "ErrorMsg"]
    api.exit()
