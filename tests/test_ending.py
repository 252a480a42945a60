"""Programs that end while the library is delivering callbacks end the way Python ends them."""
import concurrent.futures
import os
import re
import signal
import subprocess
import sys

import pytest

import programs
from modules import each

RUNS = 12          # runs of every scenario; the races are timing-dependent
# Seconds a run may take, start-up included: far more than one takes on a loaded CPU, so only a hang
# reaches it. A run still going a few seconds before prints its threads' stacks and ends.
TIMEOUT = 30.0
WATCHDOG = f"faulthandler.dump_traceback_later({TIMEOUT - 5}, exit=True)"
# What every program prints last, from an exit handler that runs after the module's own: the
# program reached its end.
ENDED = "the program ended"
# The deadline of a test: enough for all its runs to reach their time limit one after another.
pytestmark = pytest.mark.timeout(RUNS * TIMEOUT + 60)


SCRIPT = '''\
import atexit, ctypes, faulthandler, os, random, signal, sys, threading, time, weakref

{watchdog}
ended = False


def ending():
    global ended
    ended = True
    time.sleep(0.02)  # an exit handler that takes a while: the library threads could take the lock
    print({ended!r}, flush=True)


# Registered before the module is imported, so it runs after the module's own exit hook.
atexit.register(ending)

import {module} as mod

{control}


# One lingering hook at most: the library delivers one callback at a time per object, so a hook
# that lingers holds up its object's other callbacks, which the other object keeps delivering.
one_lingers = threading.Lock()
lingered = threading.Event()


class Api(mod.{cls}):
    seen = 0

    def hook(self, *args):
        if ended:
            print("a callback entered Python after the program ended", flush=True)
        Api.seen += 1
        sum(range(200))  # keeps the library thread inside Python for a while

    def linger(self, *args):
        self.hook()
        if one_lingers.acquire(blocking=False):
            lingered.set()
            {slow}


for name in {hooks!r}:
    setattr(Api, name, Api.hook)
for name in {lingering!r}:
    setattr(Api, name, Api.linger)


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
    api.{create}(False)
    # A second object; the first stays registered with the instance, so both deliver at once.
    api.{create}(False)
    api.registerNameServer("tcp://127.0.0.1:1")
    api.init()
    for callback in {floods!r}:
        for obj in (1, 2):
            # Until stopped or unregistered, from several threads, with zero-filled records.
            ctl.flood(callback, b"", b"", count=-1, threads=3, api=obj)
    stop = threading.Event()
    thread = threading.Thread(target=requester, args=(weakref.ref(api), stop), daemon=True)
    thread.start()
    return api, stop, thread


def run(api, stop, thread):
    for i in range(20):
        {request}
    deadline = time.monotonic() + 3
    while Api.seen < 300 and time.monotonic() < deadline:
        time.sleep(0.001)
    assert not {lingering!r} or lingered.wait(20), "no hook lingered"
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

# Still inside Python, letting go of the lock between steps, long after the program has ended: at
# least 100 s, far beyond the time a run may take, so a program that waits for it fails.
SLOW = "for _ in range(100000): time.sleep(0.001)"


def names(m, **extra):
    """What a script is formatted with for module `m`: the programs' fields (tests/programs.py),
    the control `ctl` made once the module is imported, the watchdog, the last line, and `extra`."""
    fields = programs.fields(m)
    return dict(fields, control=programs.CONTROL.format(**fields), watchdog=WATCHDOG, ended=ENDED, slow=SLOW,
                **extra)


def script(m, ending, call_exit, holder, lingering=()):
    """The flood program of module `m`; the hooks named in `lingering` run on past its end."""
    floods = [m.callback(name) for name in m.ending.floods]
    return SCRIPT.format(**names(m, floods=tuple(cb.fired for cb in floods),
                                 hooks=tuple(cb.hook for cb in floods) + m.ending.hooks, request=m.ending.request,
                                 lingering=lingering, call_exit=call_exit, ending=ending, holder=HOLDERS[holder]))


def usable_cpus():
    """The CPUs this process may run on (a runner may give it fewer than the machine has)."""
    if hasattr(os, "sched_getaffinity"):
        return len(os.sched_getaffinity(0))
    return os.cpu_count() or 1


def text(output):
    """What a killed program had printed: bytes or nothing, whatever `text=True` asked for."""
    if isinstance(output, bytes):
        return output.decode(errors="replace")
    return output or ""


def run_many(path, runs=RUNS):
    """Runs the script `runs` times, as many at once as there are CPUs to run them on, so that a
    run's time is its own, not its neighbours'; (status, stdout, stderr) of each."""
    def one(_):
        try:
            out = subprocess.run([sys.executable, str(path)], cwd=path.parent, capture_output=True, text=True,
                                 timeout=TIMEOUT)
        except subprocess.TimeoutExpired as e:
            return "timeout", text(e.stdout), text(e.stderr)
        return out.returncode, out.stdout, out.stderr

    with concurrent.futures.ThreadPoolExecutor(max_workers=min(runs, usable_cpus())) as pool:
        return list(pool.map(one, range(runs)))


def check(results, status, stderr, stdout=ENDED + "\n", crash_at_end=False):
    """Every run ended with `status`, printed `stdout` (ending with its last line: it reached its
    end) and wrote only Python's own traceback.

    With `crash_at_end`, a run may also die of SIGSEGV once it printed all of that: a program whose
    hook is still running Python code when the interpreter is freed can crash in CPython 3.10
    itself (the hook's thread, waking, takes the lock of the freed interpreter), as any daemon
    thread can; nothing short of waiting for the hook prevents it. Any other crash, or one before
    the end, still fails."""
    bad = {}
    for got, out, err in results:
        err_ok = err == "" if stderr is None else bool(stderr.match(err))
        crashed_at_end = crash_at_end and got == -signal.SIGSEGV
        if (got != status and not crashed_at_end) or not err_ok or out != stdout:
            bad.setdefault(got, (out[-300:], err[-3000:]))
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
    """The hooks of one flooded callback run on past the program's end while the other floods' hooks
    keep coming: the program ends without waiting for them (a run may take far less time than
    they do), its output is complete and no callback enters Python once it has ended."""
    statement, status, stderr = ENDINGS[ending]
    path = tmp_path / "strategy.py"
    path.write_text(script(m, statement, False, "global", lingering=(m.callback(m.ending.floods[0]).hook,)))
    check(run_many(path, runs=8), status, stderr, crash_at_end=True)


# The start of the programs that fire one callback and end while its hook runs.
FIRING = '''\
import atexit, faulthandler, os, signal, sys, threading, time

{watchdog}
# Registered before the module is imported, so it runs after the module's own exit hook.
atexit.register(print, {ended!r}, flush=True)

import {module} as mod

{control}
started = threading.Event()
'''

IN_FLIGHT = FIRING + '''\


class Api(mod.{cls}):
    def {hook}(self, *args):
        started.set()
        time.sleep(0.3)
        print("the hook finished", flush=True)


api = Api()
api.{create}(False)
ctl.fire({callback!r}, b"", b"", reqid=1)
assert started.wait(5)
{ending}
'''


def firing(tmp_path, program, m, ending):
    """Runs `program`, firing the first flooded callback of the ending programs once and ending
    with `ending`, four times; the results, and the status and error output Python gives."""
    statement, status, stderr = ENDINGS[ending]
    callback = m.callback(m.ending.floods[0])
    path = tmp_path / "strategy.py"
    path.write_text(program.format(**names(m, callback=callback.fired, hook=callback.hook, ending=statement)))
    return run_many(path, runs=4), status, stderr


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_a_callback_running_when_the_program_ends_completes(tmp_path, m, ending):
    # The module's exit hook waited for the hook, which finished before the program's end.
    check(*firing(tmp_path, IN_FLIGHT, m, ending), stdout=f"the hook finished\n{ENDED}\n")


DROPPED_BY_ITS_HOOK = FIRING + '''\


class Api(mod.{cls}):
    def {hook}(self, *args):
        global api
        started.set()
        time.sleep(0.3)  # the program ends meanwhile, the module's exit hook waiting for this one
        api = None  # the program's reference: the callback's own hold is the last
        print("the hook finished", flush=True)


api = Api()
api.{create}(True, os.path.abspath(f"library-{{os.getpid()}}.log"))  # the library logs Release
ctl.fire({callback!r}, b"", b"", reqid=1)
assert started.wait(5)
{ending}
'''


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_an_instance_dropped_by_its_hook_as_the_program_ends_gives_its_library_object_back(tmp_path, m, ending):
    """The instance's destruction, handed to a thread of the module's own as the hook returns,
    happens before the program ends: the module's exit hook waits for it."""
    check(*firing(tmp_path, DROPPED_BY_ITS_HOOK, m, ending), stdout=f"the hook finished\n{ENDED}\n")
    logs = [path.read_text().splitlines() for path in tmp_path.glob("library-*.log")]
    assert len(logs) == 4
    assert all(log[-1].endswith(" Release") for log in logs), logs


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
held[0].{create}(False)
ctl.fire({callback!r}, b"", b"", reqid=1)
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
    check(*firing(tmp_path, DROPPED, m, ending), crash_at_end=True)
