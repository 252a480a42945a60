"""A long run per module (a million callbacks, a hundred thousand requests, failing ones included)
after which the process holds no more memory and no more references than after its warm-up."""
import collections
import ctypes
import gc
import os
import sys
import tracemalloc
from dataclasses import dataclass

import pytest

import qxfuture
import qxmarket
import qxstock
from conftest import MD, TD
from qxtest import filled, request_of
from records import future as F
from records import market as M
from records import stock as S

pytestmark = pytest.mark.longrun

CALLBACKS = 1_000_000
REQUESTS = 100_000
ROUNDS = 4


@dataclass
class Row:
    name: str
    cls: type
    control: object
    create: str
    family: str
    library: str
    records: object
    plain: tuple    # (library callback, hook, record): valid UTF-8 text
    gbk: tuple      # text that is not UTF-8, so the GBK path runs
    raising: tuple  # the hook raises; the trampoline prints and goes on


ROWS = [
    Row("future", qxfuture.FutureApi, TD, "createFutureApi", "IFutureEvent", "CFutureApi::", F,
        ("OnRtnOrder", "onRtnOrder", F.CFutureRtnOrderField),
        ("OnRspQuestion", "onRspQuestion", F.CFutureRspQuestionField),
        ("OnRtnTrade", "onRtnTrade", F.CFutureRtnTradeField)),
    Row("stock", qxstock.StockApi, TD, "createStockApi", "IStockEvent", "CStockApi::", S,
        ("OnRtnOrder", "onRtnOrder", S.CStockRtnOrderField),
        ("OnRspQuestion", "onRspQuestion", S.CStockRspQuestionField),
        ("OnRtnTrade", "onRtnTrade", S.CStockRtnTradeField)),
    Row("market", qxmarket.MarketApi, MD, "createMarketApi", "CQXMarketDataSpi", "CQXMarketDataApi::", M,
        ("OnRtnMarketData", "onRtnMarketData", M.CMarketRtnMarketDataField),
        ("OnRtnBrokerData", "onRtnBrokerData", M.CMarketRtnBrokerDataField),
        ("OnRtnDealData", "onRtnDealData", M.CMarketRtnDealDataField)),
]


def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def gbk_record(rec):
    """Every text field full of GBK text, which is not UTF-8."""
    raw, _ = filled(rec)
    for name, typ in rec._fields_:
        if isinstance(typ, type) and issubclass(typ, ctypes.Array):
            text = ("\u4e2d\u6587" * 200).encode("gbk")[:ctypes.sizeof(typ) - 1]
            ctypes.memmove(ctypes.addressof(raw) + getattr(rec, name).offset, text, len(text))
    return raw


class Faulty(dict):
    def __getitem__(self, key):
        raise LookupError(key)


class BadIndex:
    def __index__(self):
        raise ValueError("no index")


def soak_class(row):
    """Counts what arrives and keeps nothing of it."""

    def __init__(self):
        row.cls.__init__(self)
        self.counts = {"plain": 0, "gbk": 0, "raising": 0}

    def make(kind):
        def hook(self, *args):
            self.counts[kind] += 1
            if kind == "raising":
                raise ValueError("soak")
        return hook

    ns = {"__init__": __init__}
    for kind in ("plain", "gbk", "raising"):
        ns[getattr(row, kind)[1]] = make(kind)
    return type("Soak", (row.cls,), ns)


def requests(row):
    """Requests sent in turn: every request method with a full dict, and ones that fail to
    convert, fail in the dict's item access, or fail in a value's __index__."""
    out = []
    for method, lib, rec in row.records.REQUESTS:
        req, _ = request_of(rec)
        if "MarketTrcode" in getattr(rec, "NOT_READ", ()):
            out.append((method, {**req, "MarketTrcode": ["CL2506", b"ES2506", "\u4e2d" * 100]}, None))
            out.append((method, {**req, "MarketTrcode": ["ok", 7]}, RuntimeError))
        out.append((method, req, None))
        text_keys = [k for k, v in req.items() if isinstance(v, str) and len(v) > 1]
        int_keys = [k for k, v in req.items() if isinstance(v, int)]
        if text_keys:
            out.append((method, {**req, text_keys[-1]: 12345}, RuntimeError))
        if int_keys:
            out.append((method, {**req, int_keys[0]: BadIndex()}, RuntimeError))
        out.append((method, Faulty(req), LookupError))
    return out


def soak(api, row, callbacks, requests_, mix, sent):
    """One stretch: three floods (two threads each) while this thread sends requests; the raising
    hook gets one callback in a hundred."""
    c = row.control
    raising_n = callbacks // 100
    plain_n = (callbacks - raising_n) * 3 // 4
    gbk_n = callbacks - raising_n - plain_n
    floods = [
        c.flood(f"{row.family}::{row.plain[0]}", filled(row.plain[2])[0], err=None, count=plain_n // 2, threads=2),
        c.flood(f"{row.family}::{row.gbk[0]}", gbk_record(row.gbk[2]),
                err=gbk_record(row.records.ERROR_RECORD), count=gbk_n // 2, threads=2),
        c.flood(f"{row.family}::{row.raising[0]}", None, count=raising_n // 2, threads=2),
    ]
    for i in range(requests_):
        method, req, error = mix[i % len(mix)]
        if error is None:
            getattr(api, method)(req, i)
            sent[method] += 1
        else:
            try:
                getattr(api, method)(req, i)
            except error:
                pass
            else:
                raise AssertionError(f"{method} sent a request that should have failed")
    return sum(f.wait(120) for f in floods)


def stable(objects):
    return [sys.getrefcount(o) for o in objects]


@pytest.mark.parametrize("row", ROWS, ids=lambda r: r.name)
def test_long_run_holds_no_memory_and_no_references(row, capfd):
    c = row.control
    gc.collect()
    c.reset()
    c.set_answers(False)
    api = soak_class(row)()
    getattr(api, row.create)(False)
    mix = requests(row)
    hooks = [getattr(type(api), getattr(row, k)[1]) for k in ("plain", "gbk", "raising")]
    watched = [True, False, None, api, *hooks, *(v for _, req, _ in mix for v in req.values())]

    sent = collections.Counter()
    delivered = soak(api, row, CALLBACKS // 10, REQUESTS // 10, mix, sent)  # warm-up
    capfd.readouterr()
    gc.collect()
    tracemalloc.start()
    try:
        before = tracemalloc.take_snapshot()
        blocks, refs, rss_start = sys.getallocatedblocks(), stable(watched), rss()
        sizes = []
        for _ in range(ROUNDS):
            delivered += soak(api, row, CALLBACKS // ROUNDS, REQUESTS // ROUNDS, mix, sent)
            capfd.readouterr()  # the raising hook's printed errors
            gc.collect()
            sizes.append(rss())
        after = tracemalloc.take_snapshot()
    finally:
        tracemalloc.stop()
    api.exit()
    c.wait_idle()
    assert c.violations() == 0

    assert sum(api.counts.values()) == delivered
    lib = {method: lib for method, lib, _ in row.records.REQUESTS}
    assert {m: c.calls(row.library + lib[m]) for m in sent} == dict(sent)  # and none of the failed ones
    grown = [s for s in after.compare_to(before, "lineno") if s.size_diff > 0]
    traced = sum(s.size_diff for s in grown)
    assert traced < 256 * 1024, "Python memory grew:\n" + "\n".join(map(str, grown[:10]))
    assert sys.getallocatedblocks() - blocks < 2000
    # A reference kept per callback or per request would add thousands.
    drift = [b - a for a, b in zip(refs, stable(watched))]
    assert max(map(abs, drift)) < 100, drift
    # The process's resident size: the first round may still settle allocator arenas; from there
    # on a leak of even a few bytes per callback would show.
    mib = 1 << 20
    assert sizes[-1] - sizes[0] < 8 * mib, f"resident size grew: {[(s - rss_start) // 1024 for s in sizes]} KiB"
    assert sizes[-1] - rss_start < 32 * mib, f"resident size grew: {[(s - rss_start) // 1024 for s in sizes]} KiB"
