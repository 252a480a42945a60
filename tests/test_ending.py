"""Programs that end while the library is delivering callbacks end the way Python ends them."""
import concurrent.futures
import os
import re
import signal
import subprocess
import sys
import time

import pytest

from modules import each

RUNS = 12          # runs of every scenario; the races are timing-dependent
TIMEOUT = 10.0     # seconds a run may take, start-up included


SCRIPT = '''\
import atexit, ctypes, os, random, signal, sys, threading, time, weakref

ended = False


def ending():
    global ended
    ended = True
    time.sleep(0.02)  # an exit handler that takes a while: the library threads could take the lock


# Registered before the module is imported, so it runs after the module's own exit hook.
atexit.register(ending)

import {module} as mod

lib = ctypes.CDLL({library!r})
flood = getattr(lib, {prefix!r} + "flood")
flood.restype = ctypes.c_void_p
flood.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p,
                  ctypes.c_int, ctypes.c_int, ctypes.c_longlong, ctypes.c_int]


class Api(mod.{cls}):
    seen = 0

    def hook(self, *args):
        if ended:
            print("a callback entered Python after the program ended", flush=True)
        Api.seen += 1
        {work}


for name in {hooks!r}:
    setattr(Api, name, Api.hook)


def requester(ref, stop):
    # A Python thread whose calls let go of the interpreter lock inside the library.
    while not stop.is_set():
        api = ref()
        if api is None:
            return
        api.init()
        del api


def start():
    api = Api()
    api.{create}
    # A second object; the first stays registered with the instance, so both deliver at once.
    api.{create}
    api.registerNameServer("tcp://127.0.0.1:1")
    api.init()
    for callback in {floods!r}:
        for obj in (1, 2):
            # Until stopped or unregistered, from several threads, with zero-filled records.
            assert flood(("{family}::" + callback).encode(), obj, b"", 0, b"", 0, 0, -1, 3)
    stop = threading.Event()
    thread = threading.Thread(target=requester, args=(weakref.ref(api), stop), daemon=True)
    thread.start()
    return api, stop, thread


def run(api, stop, thread):
    for i in range(20):
        {request}
    deadline = time.monotonic() + 3
    while Api.seen < {min_seen} and time.monotonic() < deadline:
        time.sleep(0.001)
    time.sleep(random.random() * 0.03)
    if {call_exit}:
        stop.set()
        thread.join()
        api.exit()
    {ending}


{holder}
'''

HOLDERS = {
    "global": "api, stop, thread = start()\nrun(api, stop, thread)",
    "local": "def main():\n    api, stop, thread = start()\n    run(api, stop, thread)\n\n\nmain()",
    # Never destroyed (as if an extension kept it): the library delivers to it until the process
    # is gone, through the interpreter's end and the static destructors.
    "outliving the interpreter": "api, stop, thread = start()\nctypes.pythonapi.Py_IncRef(ctypes.py_object(api))\n"
                                 "run(api, stop, thread)",
}


def traceback_of(last_line):
    return re.compile(r'Traceback \(most recent call last\):\n(  File "[^"\n]+", line \d+, in \S+\n(    .+\n)?)+'
                      + re.escape(last_line) + r"\n\Z")


# How the script ends: the statement, the exit status Python gives, what Python prints on stderr.
ENDINGS = {
    "falls off the end": ("pass", 0, None),
    "sys.exit(3)": ("sys.exit(3)", 3, None),
    "uncaught exception": ('raise RuntimeError("the strategy gave up")', 1,
                           traceback_of("RuntimeError: the strategy gave up")),
    # As Ctrl-C; the handler is set again since a runner may start the tests with SIGINT ignored.
    "KeyboardInterrupt": ("signal.signal(signal.SIGINT, signal.default_int_handler); "
                          "signal.raise_signal(signal.SIGINT)", -signal.SIGINT, traceback_of("KeyboardInterrupt")),
}

QUICK = "sum(range(200))  # keeps the library thread inside Python for a while"
# Still inside Python, letting go of the lock between steps, long after the program has ended.
SLOW = "for _ in range(10000): time.sleep(0.001)"


def names(m):
    """What every script takes of module `m`: its import name, class, create call, stand-in
    library and the control interface's names."""
    return dict(module=m.module.__name__, cls=m.cls.__name__, create=m.create + "(False)",
                library=m.stand_in.path, prefix=m.stand_in.prefix, family=m.family)


def script(m, ending, call_exit, holder, work=QUICK, min_seen=300):
    floods, hooks, request = m.ending
    return SCRIPT.format(**names(m), floods=floods, hooks=tuple(m.hook(cb) for cb in floods) + hooks,
                         request=request, work=work, min_seen=min_seen, call_exit=call_exit, ending=ending,
                         holder=HOLDERS[holder])


def run_many(path, runs=RUNS, timeout=TIMEOUT):
    """Runs the script `runs` times, several at once; (status, stdout, stderr, seconds) of each."""
    def one(_):
        began = time.monotonic()
        try:
            out = subprocess.run([sys.executable, str(path)], cwd=path.parent, capture_output=True, text=True,
                                 timeout=timeout)
        except subprocess.TimeoutExpired as e:
            return "timeout", e.stdout, e.stderr, timeout
        return out.returncode, out.stdout, out.stderr, time.monotonic() - began

    with concurrent.futures.ThreadPoolExecutor(max_workers=min(RUNS, os.cpu_count() or 4)) as pool:
        return list(pool.map(one, range(runs)))


def check(results, status, stderr, stdout=""):
    """Every run ended with `status`, printed `stdout` and wrote only Python's own traceback."""
    bad = {}
    for got, out, err, _ in results:
        err_ok = err == "" if stderr is None else bool(stderr.match(err or ""))
        if got != status or not err_ok or out != stdout:
            bad.setdefault(got, (out[-300:], (err or "")[-300:]))
    assert not bad, f"expected status {status}; wrong endings by status: {bad}"


@pytest.mark.parametrize("holder", HOLDERS)
@pytest.mark.parametrize("call_exit", [True, False], ids=["exit called", "no exit"])
@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_a_program_ending_under_a_callback_flood_ends_as_python_ends_it(tmp_path, m, ending, call_exit, holder):
    statement, status, stderr = ENDINGS[ending]
    path = tmp_path / "strategy.py"
    path.write_text(script(m, statement, call_exit, holder))
    check(run_many(path), status, stderr)
    assert not list(tmp_path.glob("core*"))


@pytest.mark.parametrize("ending", ["falls off the end", "uncaught exception"])
@each()
def test_hooks_still_running_when_the_program_ends_do_not_hold_it_up(tmp_path, m, ending):
    # A hook would run for ten seconds; the program must neither wait for it nor crash when the
    # interpreter ends the thread running it.
    statement, status, stderr = ENDINGS[ending]
    path = tmp_path / "strategy.py"
    path.write_text(script(m, statement, False, "global", work=SLOW, min_seen=1))
    results = run_many(path, runs=8)
    check(results, status, stderr)
    assert max(seconds for *_, seconds in results) < 6


# The start of the programs that fire one callback and end while its hook runs.
FIRING = '''\
import ctypes, os, signal, sys, threading, time
import {module} as mod

lib = ctypes.CDLL({library!r})
fire = getattr(lib, {prefix!r} + "fire")
fire.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int,
                 ctypes.c_int, ctypes.c_int, ctypes.c_int]
started = threading.Event()
'''

IN_FLIGHT = FIRING + '''\


class Api(mod.{cls}):
    def {hook}(self, *args):
        started.set()
        time.sleep(0.3)
        print("the hook finished", flush=True)


api = Api()
api.{create}
assert fire(b"{family}::{callback}", 0, b"", 0, b"", 0, 1, 1, 0) == 0
assert started.wait(5)
{ending}
'''


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_a_callback_running_when_the_program_ends_completes(tmp_path, m, ending):
    statement, status, stderr = ENDINGS[ending]
    callback = m.ending[0][0]
    path = tmp_path / "strategy.py"
    path.write_text(IN_FLIGHT.format(**names(m), callback=callback, hook=m.hook(callback), ending=statement))
    check(run_many(path, runs=4), status, stderr, stdout="the hook finished\n")


DROPPED = FIRING + '''\


def slow_hook(*args):
    started.set()
    {slow}


class Api(mod.{cls}):
    # Holds no reference to the instance while it runs, so the instance can go meanwhile.
    {hook} = staticmethod(slow_hook)


class Connection:
    def __del__(self):
        time.sleep(0.3)  # takes a while to close when the interpreter clears the globals


connection = Connection()
held = [Api()]
held[0].{create}
assert fire(b"{family}::{callback}", 0, b"", 0, b"", 0, 1, 1, 0) == 0
assert started.wait(5)
# The last reference goes on a thread of its own: destruction unregisters there, waiting for the
# hook still running, while the program ends.
threading.Thread(target=held.clear, daemon=True).start()
time.sleep(0.1)
{ending}
'''


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_an_instance_destroyed_on_another_thread_while_the_program_ends(tmp_path, m, ending):
    statement, status, stderr = ENDINGS[ending]
    callback = m.ending[0][0]
    path = tmp_path / "strategy.py"
    path.write_text(DROPPED.format(**names(m), callback=callback, hook=m.hook(callback), slow=SLOW,
                                   ending=statement))
    results = run_many(path, runs=4)
    check(results, status, stderr)
    assert max(seconds for *_, seconds in results) < 6
