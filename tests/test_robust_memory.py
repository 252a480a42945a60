"""A long run per module (a million callbacks, a hundred thousand requests, failing ones included)
after which the process holds no more memory and no more references than after its warm-up."""
import collections
import gc
import os
import sys
import tracemalloc

import pytest

from modules import Soaked, each
from qxtest import distinct, filled, record, request_of

# Long by design: up to a minute each on an idle machine, more on a loaded one.
pytestmark = [pytest.mark.longrun, pytest.mark.timeout(600)]

CALLBACKS = 1_000_000
REQUESTS = 100_000
ROUNDS = 4


def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def gbk_record(rec):
    """Every text field full of GBK text, which is not UTF-8."""
    def value(f):
        if f.kind == "text":
            return ("\u4e2d\u6587" * 200).encode("gbk")[:f.width - 1], None
        return distinct(f)
    return record(rec, value)[0]


class Faulty(dict):
    def __getitem__(self, key):
        raise LookupError(key)


class BadIndex:
    def __index__(self):
        raise ValueError("no index")


KINDS = Soaked._fields  # ("plain", "gbk", "raising")


def soaked(m):
    """{kind: callback} of the module's long-run callbacks: valid UTF-8 text, text that is not
    UTF-8 (the GBK path), and a hook that raises (the trampoline prints and goes on)."""
    return {kind: m.callback(name) for kind, name in m.soaked._asdict().items()}


def soak_class(m):
    """Counts what arrives and keeps nothing of it."""

    def __init__(self):
        m.cls.__init__(self)
        self.counts = {kind: 0 for kind in KINDS}

    def make(kind):
        def hook(self, *args):
            self.counts[kind] += 1
            if kind == "raising":
                raise ValueError("soak")
        return hook

    ns = {"__init__": __init__}
    for kind, callback in soaked(m).items():
        ns[callback.hook] = make(kind)
    return type("Soak", (m.cls,), ns)


def requests(m):
    """Requests sent in turn: every request method with a full dict, and ones that fail to
    convert, fail in the dict's item access, or fail in a value's __index__."""
    out = []
    for method, _, rec in m.records.REQUESTS:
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


def soak(api, ctl, m, callbacks, requests_, mix, sent):
    """One stretch: three floods (two threads each) while this thread sends requests; the raising
    hook gets one callback in a hundred."""
    raising_n = callbacks // 100
    plain_n = (callbacks - raising_n) * 3 // 4
    gbk_n = callbacks - raising_n - plain_n
    plain, gbk, raising = soaked(m).values()
    floods = [
        ctl.flood(plain.fired, filled(plain.record)[0], err=None, count=plain_n // 2, threads=2),
        ctl.flood(gbk.fired, gbk_record(gbk.record),
                  err=gbk_record(m.records.ERROR_RECORD), count=gbk_n // 2, threads=2),
        ctl.flood(raising.fired, None, count=raising_n // 2, threads=2),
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


@each()
def test_long_run_holds_no_memory_and_no_references(ctl, m, capfd):
    ctl.set_answers(False)
    api = soak_class(m)()
    getattr(api, m.create)(False)
    mix = requests(m)
    hooks = [getattr(type(api), callback.hook) for callback in soaked(m).values()]
    watched = [True, False, None, api, *hooks, *(v for _, req, _ in mix for v in req.values())]

    sent = collections.Counter()
    delivered = soak(api, ctl, m, CALLBACKS // 10, REQUESTS // 10, mix, sent)  # warm-up
    capfd.readouterr()
    gc.collect()
    tracemalloc.start()
    try:
        before = tracemalloc.take_snapshot()
        blocks, refs, rss_start = sys.getallocatedblocks(), stable(watched), rss()
        sizes = []
        for _ in range(ROUNDS):
            delivered += soak(api, ctl, m, CALLBACKS // ROUNDS, REQUESTS // ROUNDS, mix, sent)
            capfd.readouterr()  # the raising hook's printed errors
            gc.collect()
            sizes.append(rss())
        after = tracemalloc.take_snapshot()
    finally:
        tracemalloc.stop()
    api.exit()
    ctl.wait_idle()
    assert ctl.violations() == 0

    assert sum(api.counts.values()) == delivered
    # And none of the failed ones.
    assert {method: ctl.calls(m.library_request(method)) for method in sent} == dict(sent)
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
