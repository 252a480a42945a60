"""Test support: the stand-in libraries' control interface, record builders and recording subclasses."""
import ctypes
import dataclasses
import functools
import importlib.metadata
import inspect
import os
import queue
import struct
import sys


class Control:
    """The C control interface of one stand-in library (ctypes releases the interpreter lock
    around each call, so callbacks fired synchronously from here can take it)."""

    def __init__(self, path, prefix):
        self.path, self.prefix = path, prefix
        lib = ctypes.CDLL(path)
        self._f = {}
        sig = {
            "calls": (ctypes.c_int, [ctypes.c_char_p]),
            "last_record": (ctypes.c_int, [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_int]),
            "last_reqid": (ctypes.c_int, [ctypes.c_char_p]),
            "last_text": (ctypes.c_int, [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]),
            "last_int": (ctypes.c_longlong, [ctypes.c_char_p, ctypes.c_int]),
            "set_result": (None, [ctypes.c_char_p, ctypes.c_int]),
            "refuse": (None, [ctypes.c_char_p, ctypes.c_int]),
            "set_version": (None, [ctypes.c_char_p, ctypes.c_int]),
            "set_null_factory": (None, [ctypes.c_int]),
            "set_sync": (None, [ctypes.c_int]),
            "set_answers": (None, [ctypes.c_int]),
            "set_start_connected": (None, [ctypes.c_int]),
            "set_push_interval": (None, [ctypes.c_int]),
            "fire": (ctypes.c_int, [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int,
                                    ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]),
            "fire_inside": (ctypes.c_int, [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int,
                                           ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_int]),
            "flood": (ctypes.c_void_p, [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int,
                                        ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_longlong, ctypes.c_int]),
            "flood_stop": (None, [ctypes.c_void_p]),
            "flood_wait": (ctypes.c_longlong, [ctypes.c_void_p, ctypes.c_int]),
            "flood_free": (None, [ctypes.c_void_p]),
            "wait_idle": (ctypes.c_int, [ctypes.c_int]),
            "objects": (ctypes.c_int, [ctypes.c_char_p]),
            "violations": (ctypes.c_int, []),
            "reset": (None, []),
        }
        for name, (res, args) in sig.items():
            fn = getattr(lib, prefix + name)
            fn.restype = res
            fn.argtypes = args
            self._f[name] = fn

    def calls(self, method):
        return self._f["calls"](method.encode())

    def last_record(self, method, size=1 << 16):
        buf = ctypes.create_string_buffer(size)
        n = self._f["last_record"](method.encode(), buf, size)
        return None if n < 0 else buf.raw[:n]

    def last_reqid(self, method):
        return self._f["last_reqid"](method.encode())

    def last_text(self, method, index=0):
        buf = ctypes.create_string_buffer(1 << 16)
        n = self._f["last_text"](method.encode(), index, buf, len(buf))
        return None if n < 0 else buf.raw[:n]

    def last_int(self, method, index=0):
        return self._f["last_int"](method.encode(), index)

    def set_result(self, method, value):
        self._f["set_result"](method.encode(), int(value))

    def refuse(self, method, count=1):
        """The next `count` calls of `method` ("CFutureApi::Release") throw, having done nothing."""
        self._f["refuse"](method.encode(), count)

    def set_version(self, text):
        self._f["set_version"](text, len(text))

    def set_null_factory(self, on=True):
        self._f["set_null_factory"](int(on))

    def set_sync(self, on=True):
        self._f["set_sync"](int(on))

    def set_answers(self, on=True):
        self._f["set_answers"](int(on))

    def set_start_connected(self, on=True):
        """Library objects made from now on take requests without init."""
        self._f["set_start_connected"](int(on))

    def set_push_interval(self, seconds):
        """Period of the library's own pushes (quotes)."""
        self._f["set_push_interval"](max(1, int(seconds * 1000)))

    @staticmethod
    def _bytes(value):
        if value is None:
            return None, 0
        if isinstance(value, ctypes.Structure):
            value = bytes(value)
        return value, len(value)

    def fire_result(self, callback, rec=None, err=None, reqid=0, last=True, api=0, sync=False):
        """Fires a callback ("IFutureEvent::OnRtnOrder") with record bytes (or a ctypes record; None
        passes a null pointer) at library object `api` (1 the first made, 0 the newest). Returns 0,
        -1 when the library has no callback of that name, -2 when it has no object of that number."""
        r, rn = self._bytes(rec)
        e, en = self._bytes(err)
        return self._f["fire"](callback.encode(), api, r, rn, e, en, reqid, int(last), int(sync))

    def fire(self, callback, rec=None, err=None, reqid=0, last=True, api=0, sync=False):
        rc = self.fire_result(callback, rec, err, reqid, last, api, sync)
        assert rc == 0, f"fire {callback}: {rc}"

    def fire_inside_result(self, method, callback, rec=None, err=None, reqid=0, last=True, api=0):
        """Fires a callback on the caller's thread inside the next call of `method`
        ("CFutureApi::Init"), as a library may call one object's callback inside a call on another.
        Returns as fire_result does."""
        r, rn = self._bytes(rec)
        e, en = self._bytes(err)
        return self._f["fire_inside"](method.encode(), callback.encode(), api, r, rn, e, en, reqid, int(last))

    def fire_inside(self, method, callback, rec=None, err=None, reqid=0, last=True, api=0):
        rc = self.fire_inside_result(method, callback, rec, err, reqid, last, api)
        assert rc == 0, f"fire_inside {method} {callback}: {rc}"

    def flood(self, callback, rec=None, err=None, count=1000, threads=1, last=False, api=0):
        r, rn = self._bytes(rec)
        e, en = self._bytes(err)
        h = self._f["flood"](callback.encode(), api, r, rn, e, en, int(last), count, threads)
        assert h, f"flood {callback}"
        return Flood(self, h)

    def wait_idle(self, timeout=5.0):
        assert self._f["wait_idle"](int(timeout * 1000)) == 1, "stand-in still delivering"

    def objects(self, family):
        return self._f["objects"](family.encode())

    def violations(self):
        return self._f["violations"]()

    def reset(self):
        self._f["reset"]()


class Flood:
    def __init__(self, control, handle):
        self._c, self._h = control, handle

    def stop(self):
        self._c._f["flood_stop"](self._h)

    def wait(self, timeout=10.0):
        n = self._c._f["flood_wait"](self._h, int(timeout * 1000))
        assert n >= 0, "flood did not end"
        return n

    def __del__(self):
        self._c._f["flood_free"](self._h)


def library_path(module, library):
    """Where the installed package keeps `library` ("libQXApi.so") for `module`: in the
    distribution's own folder beside the modules, as its record of installed files says; on
    Windows, as QXApi_x64.dll, next to them."""
    if os.name == "nt":
        return os.path.join(os.path.dirname(module.__file__), library[len("lib"):-len(".so")] + "_x64.dll")
    found = [f for f in _installed_files(os.path.realpath(module.__file__)) if f.name == library]
    assert len(found) == 1, f"{library} among the installed files: {found}"
    return str(found[0].locate())


@functools.lru_cache(maxsize=None)
def _installed_files(module_file):
    """The files installed by the distribution that installed `module_file` (found by its record
    of files, so the tests need neither its name nor a TOML reader)."""
    for dist in importlib.metadata.distributions():
        files = dist.files or []
        if any(os.path.realpath(f.locate()) == module_file for f in files):
            return files
    raise AssertionError(f"no installed distribution holds {module_file}")


def control_for(module, library, prefix):
    return Control(library_path(module, library), prefix)


def recording(base, callbacks):
    """A subclass of `base` whose every hook records its arguments into `self.events`."""

    def make(hook):
        def method(self, *args):
            self.events.put((hook, args))
        method.__name__ = hook
        return method

    def __init__(self):
        base.__init__(self)
        self.events = queue.Queue()

    ns = {"__init__": __init__}
    ns.update({hook: make(hook) for _, hook, _, _ in callbacks})
    return type("Recording" + base.__name__, (base,), ns)


def next_event(api, timeout=5.0):
    try:
        return api.events.get(timeout=timeout)
    except queue.Empty:
        raise AssertionError("no callback arrived") from None


def raise_line(fn):
    """The line the binding layer prints under "At:" for an exception raised in the function `fn`:
    its file, the line of its `raise` and its code's name."""
    code = fn.__code__
    lines, first = inspect.getsourcelines(fn)
    line = first + next(i for i, text in enumerate(lines) if "raise " in text)
    return f"  {code.co_filename}({line}): {code.co_name}"


def drain(api):
    out = []
    while True:
        try:
            out.append(api.events.get_nowait())
        except queue.Empty:
            return out


# ---- records field by field ------------------------------------------------------------------

_KINDS = {ctypes.c_char: "char", ctypes.c_int32: "int32", ctypes.c_int64: "int64", ctypes.c_uint32: "uint32",
          ctypes.c_uint64: "uint64", ctypes.c_double: "double"}
# The struct format of each number kind, little-endian as the libraries lay them out.
FORMATS = {"int32": "<i", "int64": "<q", "uint32": "<I", "uint64": "<Q", "double": "<d"}


@dataclasses.dataclass(frozen=True)
class Field:
    index: int    # its place in the record
    name: str
    key: str      # its key in a request dict (the name, unless the record spells it otherwise)
    kind: str     # "text", "char", a number kind of FORMATS, or "other" (the subscription's code slots)
    offset: int
    width: int    # bytes
    read: bool    # whether a request's reader fills it from the key


def fields(cls):
    """The fields of a ctypes record, in record order."""
    keys = getattr(cls, "KEYS", {})
    not_read = getattr(cls, "NOT_READ", ())
    out = []
    for index, (name, typ) in enumerate(cls._fields_):
        if isinstance(typ, type) and issubclass(typ, ctypes.Array) and typ._type_ is ctypes.c_char:
            kind = "text"
        else:
            kind = _KINDS.get(typ, "other")
        out.append(Field(index, name, keys.get(name, name), kind, getattr(cls, name).offset, ctypes.sizeof(typ),
                         name not in not_read))
    return out


def record(cls, value, only=None):
    """A record of `cls` whose every field (of `only` these, when given) holds `value(field)`, a pair
    (the bytes or number stored, what a dict shows for it), and the dict of what is shown."""
    rec = cls()
    shown = {}
    for f in fields(cls):
        if only is not None and f not in only:
            continue
        stored, shown[f.name] = value(f)
        if f.kind == "text":
            ctypes.memmove(ctypes.addressof(rec) + f.offset, stored, len(stored))
        else:
            setattr(rec, f.name, stored)
    return rec, shown


def _text(seed, index, width):
    """Text of exactly `width` bytes, no zero byte, different for every (seed, index)."""
    head = f"{seed}.{index}:".encode()
    body = bytes(0x21 + (seed * 7 + index * 13 + k) % 94 for k in range(width))
    return (head + body)[:width]


def distinct(f, seed=1, full=True):
    """A value of field `f` different for every (seed, field): text to the field's full width
    without a zero byte when `full`, else one byte short so the zero byte ends it."""
    i = f.index
    if f.kind == "text":
        raw = _text(seed, i, f.width if full else f.width - 1)
        return raw, raw.decode()
    if f.kind == "char":
        b = 0x41 + (seed + i) % 26
        return bytes([b]), chr(b)
    if f.kind == "double":
        v = (seed * 1000 + i) + 0.25
    elif f.kind in ("int32", "int64"):
        v = -(seed * 1000 + i) if i % 2 else seed * 1000 + i
    elif f.kind in ("uint32", "uint64"):
        v = seed * 1000 + i
    else:
        raise TypeError(f"{f.name}: no test value for a field of kind {f.kind}")
    return v, v


def filled(cls, seed=1, full=True):
    """A record of `cls` with a distinct value in every field (text to full width without a zero
    byte when `full`, else 255 bytes and the zero byte), and the dict a callback must build from it."""
    return record(cls, lambda f: distinct(f, seed, full))


# The edges of each number kind's range: (low, high).
_EDGES = {
    "int32": (-2**31, 2**31 - 1),
    "int64": (-2**63, 2**63 - 1),
    "uint32": (0, 2**32 - 1),
    "uint64": (0, 2**64 - 1),
    "double": (-sys.float_info.max, sys.float_info.max),
}


def _edge(f, high):
    if f.kind == "text":
        text = "\u00e9" * (f.width // 2) + "x" * (f.width % 2) if high else ""
        return text.encode(), text
    if f.kind == "char":
        b = 0xFF if high else 0x00
        return bytes([b]), chr(b)
    if f.kind in _EDGES:
        v = _EDGES[f.kind][1 if high else 0]
        return v, v
    raise TypeError(f"{f.name}: no edge values for a field of kind {f.kind}")


def extreme(cls, high):
    """A record of `cls` with every field at one edge of its range, and the dict a callback must
    build from it. Low: the minimum of each number, the zero byte in one-character fields, empty
    text. High: the maximum of each number, the byte 0xFF in one-character fields, text of
    two-byte UTF-8 characters to the field's full width (no zero byte)."""
    return record(cls, lambda f: _edge(f, high))


def request_of(cls, seed=1):
    """A request dict that sets every field the generic reader reads to a distinct value, and the
    record bytes the library must receive for it."""
    read = [f for f in fields(cls) if f.read]
    for f in read:
        if f.kind not in ("text", "char", "int32"):
            raise TypeError(f"{cls.__name__}.{f.name}: no request value for a field of kind {f.kind}")
    rec, shown = record(cls, lambda f: distinct(f, seed, full=False), only=read)
    return {f.key: shown[f.name] for f in read}, bytes(rec)


def error_record(cls, error_id, msg):
    e = cls()
    e.ErrorID = error_id
    ctypes.memmove(ctypes.addressof(e) + cls.ErrorMsg.offset, msg, min(len(msg), 256))
    return e


def at(raw, offset, fmt):
    """The value of struct format `fmt` at `offset` of record bytes."""
    return struct.unpack_from(fmt, raw, offset)[0]
