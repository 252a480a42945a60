"""Callbacks and requests per second of the modules, each as a ratio to a C-API reference doing the same work.

Builds the reference (benchmarks/reference.cpp) into build/bench/ against the installed stand-in
libraries, checks that both sides build the same dicts and send the same records, then times the
two in interleaved pairs and prints the median of the paired ratios (ours time / reference time).
"""
import argparse
import ctypes
import importlib.util
import os
import statistics
import subprocess
import sys
import sysconfig
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests"))

import qxfuture  # noqa: E402
from qxtest import control_for, library_path  # noqa: E402
from records import future as F  # noqa: E402

try:
    import qxmarket  # noqa: E402
    from records import market as M  # noqa: E402
except ImportError:
    qxmarket = None

CALLBACK_TARGET = 1.15
REQUEST_TARGET = 1.5


# ---- the reference module ---------------------------------------------------------------------

def build_reference():
    """Compiles the reference next to nothing else: build/bench/qxref*.so, linked against the very
    library files the installed modules load, so both sides share one stand-in per process."""
    out_dir = ROOT / "build" / "bench"
    out_dir.mkdir(parents=True, exist_ok=True)
    out = out_dir / ("qxref" + sysconfig.get_config_var("EXT_SUFFIX"))
    src = ROOT / "benchmarks" / "reference.cpp"
    libdir = Path(library_path(qxfuture, "libQXApi.so")).parent
    cmd = ["g++", "-O3", "-DNDEBUG", "-std=c++17", "-fPIC", "-shared", "-fvisibility=hidden",
           "-I" + sysconfig.get_paths()["include"], "-I" + str(ROOT / "include"), "-I" + str(ROOT),
           str(src), "-o", str(out), "-L" + str(libdir), "-lQXApi", "-Wl,-rpath," + str(libdir)]
    if qxmarket is not None:
        cmd[1:1] = ["-DQXREF_MARKET"]
        cmd += ["-L" + str(Path(library_path(qxmarket, "libQXMarketApi.so")).parent), "-lQXMarketApi"]
    stamp = out_dir / "qxref.cmd"
    inputs = [src, *sorted((ROOT / "include").rglob("*.h"))]
    fresh = (out.exists() and stamp.exists() and stamp.read_text() == " ".join(cmd)
             and all(p.stat().st_mtime <= out.stat().st_mtime for p in inputs))
    if not fresh:
        print("building the reference:", out.relative_to(ROOT), flush=True)
        subprocess.run(cmd, check=True)
        stamp.write_text(" ".join(cmd))
    found = importlib.util.spec_from_file_location("qxref", out)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


# ---- data ----------------------------------------------------------------------------------------

def realistic(cls, seed=7):
    """A record of `cls` with short text (as a trading service sends it) and non-trivial numbers."""
    rec = cls()
    for i, (name, typ) in enumerate(cls._fields_):
        if isinstance(typ, type) and issubclass(typ, ctypes.Array):
            setattr(rec, name, f"{name[:8]}{seed * 100 + i}".encode())
        elif typ is ctypes.c_char:
            setattr(rec, name, b"1")
        elif typ is ctypes.c_double:
            setattr(rec, name, 5123.25 + i)
        else:
            setattr(rec, name, 100000 + seed * 100 + i)
    return rec


ORDER_INSERT = {
    "UserId": "demo", "AccountNo": "demo01", "LocalNo": "L000123", "ExchangeCode": "CME",
    "ContractCode": "ESZ5", "BidAskFlag": "1", "OpenCloseFlag": "1", "OrderQty": "2",
    "OrderPrice": "5123.25", "OrderType": "1", "TriggerPrice": "0", "TIF": "1", "StrategyId": "",
    "MaxShow": "0", "MinQty": "0", "Tag50": "trader7", "ErrorDescription": "", "IsProgram": 1,
    "OrgOrderLocationID": "", "ContractCategory": "1",
}


# ---- the two sides -------------------------------------------------------------------------------

def hooks(names):
    """A class body: each hook does nothing."""
    def nothing(self, *args):
        pass
    return {n: nothing for n in names}


SUBSCRIPTION = {
    "MarketType": "1", "SubscMode": "1", "ExchangeCode": "CME",
    "MarketTrcode": ["ESZ5", "NQZ5", "YMZ5", "RTYZ5", "CLF6", "NGF6", "GCG6", "SIH6", "ZBH6", "ZNH6"],
}

FUTURE_HOOKS = ["onRspAccount", "onRtnOrder"]
MARKET_HOOKS = ["onRtnMarketData", "onRtnSnapData"]


class Side:
    """One instance of ours or of the reference, with its library object's index in the stand-in."""

    def __init__(self, obj, control, family):
        self.obj = obj
        self.control = control
        self.index = control.objects(family)  # the newest object is this one


def make_sides(ours_cls, ref_cls, create, hook_names, control, family):
    """Our instance and the reference's, each holding a library object of the same stand-in."""
    ours = type("Ours", (ours_cls,), hooks(hook_names))()
    getattr(ours, create)(False)
    ours_side = Side(ours, control, family)  # before the next object is made: Side takes the newest
    theirs = type("Ref", (ref_cls,), hooks(hook_names))()
    theirs.create()
    return ours_side, Side(theirs, control, family)


# ---- checks: both sides do the same work -----------------------------------------------------------

def same_dicts(side_a, side_b, hook, callback, rec, err):
    seen = {}
    for label, side in (("ours", side_a), ("reference", side_b)):
        got = []
        setattr(side.obj, hook, lambda *args: got.append(args))
        side.control.fire(callback, rec, err, reqid=5, last=True, api=side.index, sync=True)
        delattr(side.obj, hook)
        assert len(got) == 1, f"{label}: {hook} not called"
        seen[label] = got[0]
    a, b = seen["ours"], seen["reference"]
    assert len(a) == len(b)
    for x, y in zip(a, b):
        assert type(x) is type(y) and x == y, f"{hook}: the two sides differ"
        if isinstance(x, dict):
            assert list(x) == list(y) and [type(v) for v in x.values()] == [type(v) for v in y.values()]


def same_records(side_a, side_b, method, library_method, req):
    sent, results = [], []
    for side in (side_a, side_b):
        results.append(getattr(side.obj, method)(req, 9))
        sent.append(side.control.last_record(library_method))
    assert sent[0] is not None and sent[0] == sent[1], f"{method}: the two sides send different records"
    assert type(results[0]) is type(results[1]) and results[0] == results[1], f"{method}: different results"


# ---- timing --------------------------------------------------------------------------------------

def callback_timer(callback, rec, err):
    def run(side, n):
        t = time.perf_counter()
        flood = side.control.flood(callback, rec, err, count=n, threads=1, api=side.index)
        got = flood.wait(120)
        t = time.perf_counter() - t
        assert got == n, f"{callback}: {got} of {n} delivered"
        return t
    return run


def request_timer(method, req):
    def run(side, n):
        fn = getattr(side.obj, method)
        r = range(n)
        t = time.perf_counter()
        for i in r:
            fn(req, i)
        return time.perf_counter() - t
    return run


def measure(run, ours, ref, rounds, seconds):
    run(ours, 200)
    run(ref, 200)
    n = 2000
    while True:  # size one measurement to about `seconds` of the reference
        t = run(ref, n)
        if t >= seconds / 4:
            n = max(1000, int(n * seconds / t))
            break
        n *= 4
    ratios, t_ours, t_ref = [], [], []
    for r in range(rounds):
        if r % 2:
            b = run(ref, n)
            a = run(ours, n)
        else:
            a = run(ours, n)
            b = run(ref, n)
        t_ours.append(a)
        t_ref.append(b)
        ratios.append(a / b)
    return n / statistics.median(t_ours), n / statistics.median(t_ref), statistics.median(ratios), ratios


# ---- main ----------------------------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rounds", type=int, default=21, help="interleaved pairs per case (default 21)")
    ap.add_argument("--seconds", type=float, default=0.1, help="length of one measurement (default 0.1)")
    ap.add_argument("--only", default="", help="run only the cases whose name contains this text")
    ap.add_argument("--spread", action="store_true", help="also print the quartiles of the ratios")
    ap.add_argument("--cpu", type=int, default=-1,
                    help="run on this one CPU (default: the last one allowed; -2: do not pin)")
    args = ap.parse_args()

    # One CPU for the process and the stand-in's threads: a thread that moves between CPUs makes
    # the timings of both sides scatter far more than they differ.
    if args.cpu != -2 and hasattr(os, "sched_setaffinity"):
        cpu = max(os.sched_getaffinity(0)) if args.cpu < 0 else args.cpu
        os.sched_setaffinity(0, {cpu})

    ref = build_reference()
    td = control_for(qxfuture, "libQXApi.so", "qxtd_")
    td.reset()
    td.set_answers(False)  # only the callbacks the benchmark fires
    ours_f, ref_f = make_sides(qxfuture.FutureApi, ref.FutureRef, "createFutureApi", FUTURE_HOOKS, td, "IFutureEvent")

    err = F.CFutureRspInfoField()  # a pushed record comes with ErrorID 0 and no message
    account = realistic(F.CFutureRspAccountField)
    order = realistic(F.CFutureRtnOrderField)

    cases = [
        ("account record, 46 fields", "callback", CALLBACK_TARGET, ours_f, ref_f,
         lambda: same_dicts(ours_f, ref_f, "onRspAccount", "IFutureEvent::OnRspAccount", account, err),
         callback_timer("IFutureEvent::OnRspAccount", account, err)),
        ("order push, 22 fields", "callback", CALLBACK_TARGET, ours_f, ref_f,
         lambda: same_dicts(ours_f, ref_f, "onRtnOrder", "IFutureEvent::OnRtnOrder", order, err),
         callback_timer("IFutureEvent::OnRtnOrder", order, err)),
        ("order insert, 20 fields", "request", REQUEST_TARGET, ours_f, ref_f,
         lambda: same_records(ours_f, ref_f, "reqOrderInsert", "CFutureApi::ReqOrderInsert", ORDER_INSERT),
         request_timer("reqOrderInsert", ORDER_INSERT)),
    ]
    sides = [ours_f, ref_f]
    if qxmarket is None:
        print("qxmarket is not built: the quote push, the snapshot push and the subscription are skipped")
    else:
        md = control_for(qxmarket, "libQXMarketApi.so", "qxmd_")
        md.reset()
        md.set_answers(False)
        ours_m, ref_m = make_sides(qxmarket.MarketApi, ref.MarketRef, "createMarketApi", MARKET_HOOKS, md,
                                   "CQXMarketDataSpi")
        sides += [ours_m, ref_m]
        quote = realistic(M.CMarketRtnMarketDataField)
        snap = realistic(M.CMarketRtnSnapDataField)
        cases[2:2] = [
            ("quote push, 66 fields", "callback", CALLBACK_TARGET, ours_m, ref_m,
             lambda: same_dicts(ours_m, ref_m, "onRtnMarketData", "CQXMarketDataSpi::OnRtnMarketData", quote, None),
             callback_timer("CQXMarketDataSpi::OnRtnMarketData", quote, None)),
            ("snapshot push, 54 fields", "callback", CALLBACK_TARGET, ours_m, ref_m,
             lambda: same_dicts(ours_m, ref_m, "onRtnSnapData", "CQXMarketDataSpi::OnRtnSnapData", snap, None),
             callback_timer("CQXMarketDataSpi::OnRtnSnapData", snap, None)),
        ]
        cases.append(
            ("quote subscription, 10 codes", "request", REQUEST_TARGET, ours_m, ref_m,
             lambda: same_records(ours_m, ref_m, "reqMarketData", "CQXMarketDataApi::ReqMarketData", SUBSCRIPTION),
             request_timer("reqMarketData", SUBSCRIPTION)))

    print(f"{'case':<30} {'kind':<9} {'ours /s':>11} {'reference /s':>13} {'ratio':>7} {'target':>7}")
    failed = []
    for name, kind, target, ours, theirs, check, run in cases:
        if args.only and args.only not in name:
            continue
        check()
        rate_ours, rate_ref, ratio, ratios = measure(run, ours, theirs, args.rounds, args.seconds)
        verdict = "ok" if ratio <= target else "OVER"
        if ratio > target:
            failed.append(name)
        print(f"{name:<30} {kind:<9} {rate_ours:>11,.0f} {rate_ref:>13,.0f} {ratio:>7.3f} {target:>6.2f} {verdict}",
              flush=True)
        if args.spread:
            q = statistics.quantiles(ratios, n=4)
            print(f"{'':<30} ratios: quartiles {q[0]:.3f} {q[1]:.3f} {q[2]:.3f}, min {min(ratios):.3f}, max {max(ratios):.3f}")

    for side in sides:
        side.obj.exit()
    print(f"ratio: median over {args.rounds} interleaved pairs of (our time / reference time) for the same work")
    if failed:
        print("over target:", ", ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
