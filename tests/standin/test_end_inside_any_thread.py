"""Ending a session from inside a callback on any of the stand-in's threads: a flood thread's hook
calls exit or release while an answer waits on the delivery thread; the call returns, nothing
reaches the instance afterwards, and the object is not given back inside the callback (the strict
stand-in counts that as a violation)."""
import importlib
import subprocess
import sys
from dataclasses import dataclass

import pytest

from qxtest import library_path


@dataclass(frozen=True)
class Row:
    module: str
    cls: str
    create: str
    library: str
    prefix: str
    flooded: str   # library callback fired from the stand-in's flood threads
    answers: tuple  # the hooks of the login answer, which waits on the delivery thread
    release: str    # the library's Release, as the stand-in names it


ROWS = [
    Row("qxfuture", "FutureApi", "createFutureApi(False)", "libQXApi.so", "qxtd_", "IFutureEvent::OnRtnOrder",
        ("onRspUserLogin", "onRspAccount"), "CFutureApi::Release"),
    Row("qxstock", "StockApi", "createStockApi(False)", "libQXApi.so", "qxtd_", "IStockEvent::OnRtnOrder",
        ("onRspUserLogin", "onRspAccount"), "CStockApi::Release"),
    Row("qxmarket", "MarketApi", "createMarketApi(False)", "libQXMarketApi.so", "qxmd_",
        "CQXMarketDataSpi::OnRtnSnapData", ("onRspUserLogin", "onRtnTradeDate"), "CQXMarketDataApi::Release"),
]

SCRIPT = '''\
import ctypes, os, threading, time
import {module} as mod

lib = ctypes.CDLL({library!r})
flood = lib.{prefix}flood
flood.restype = ctypes.c_void_p
flood.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p,
                  ctypes.c_int, ctypes.c_int, ctypes.c_longlong, ctypes.c_int]
lib.{prefix}violations.restype = ctypes.c_int
lib.{prefix}calls.argtypes = [ctypes.c_char_p]

ended = threading.Event()
late = []


class Api(mod.{cls}):
    first = True

    def hook(self, *args):
        if ended.is_set():
            late.append(args)
            return
        if not Api.first:
            return
        Api.first = False
        # The answer goes to the delivery thread, which then waits for this callback to end.
        self.reqUserLogin({{"UserId": "u", "UserPwd": "p"}}, 7)
        time.sleep(0.1)
        self.{end}()
        ended.set()


for name in {hooks!r}:
    setattr(Api, name, Api.hook)

api = Api()
api.{create}
assert flood({flooded!r}.encode(), 0, b"", 0, b"", 0, 0, -1, 2)
if not ended.wait(5):
    print("{end} from a flood thread did not return", flush=True)
    os._exit(3)
deadline = time.monotonic() + 20
while lib.{prefix}calls({release!r}.encode()) == 0 and time.monotonic() < deadline:
    time.sleep(0.001)
time.sleep(0.2)
print("late callbacks:", len(late), "violations:", lib.{prefix}violations(), flush=True)
'''


@pytest.mark.parametrize("end", ["exit", "release"])
@pytest.mark.parametrize("row", ROWS, ids=lambda r: r.module)
def test_ending_from_a_flood_threads_hook_returns_and_nothing_arrives_after(tmp_path, row, end):
    path = tmp_path / "end_inside.py"
    path.write_text(SCRIPT.format(module=row.module, cls=row.cls, create=row.create, library=library_path(importlib.import_module(row.module), row.library),
                                  prefix=row.prefix, flooded=row.flooded, end=end, release=row.release,
                                  hooks=("on" + row.flooded.split("::On")[1],) + row.answers))
    try:
        out = subprocess.run([sys.executable, str(path)], capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        pytest.fail(f"{row.module}: the program did not end after {end} from a flood thread's hook")
    assert (out.returncode, out.stdout, out.stderr) == (0, "late callbacks: 0 violations: 0\n", "")
