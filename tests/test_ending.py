"""Programs that end while the library is delivering callbacks end the way Python ends them."""
import concurrent.futures
import os
import re
import signal
import subprocess

import pytest

import programs
from modules import each

RUNS = 12          # runs of every scenario; the races are timing-dependent
# Seconds a run may take, start-up included: far more than one takes on a loaded CPU, so only a hang
# reaches it. A run still going a few seconds before prints its threads' stacks and ends.
TIMEOUT = 30.0
WATCHDOG = TIMEOUT - 5
# What every program prints last, from an exit handler that runs after the module's own: the
# program reached its end.
ENDED = "the program ended"
# The deadline of a test: enough for all its runs to reach their time limit one after another.
pytestmark = pytest.mark.timeout(RUNS * TIMEOUT + 60)

# The programs, in tests/scripts.
FLOOD = "ending_under_a_flood.py"
IN_A_HOOK = "ending_in_a_hook.py"

HOLDERS = ["global", "local", "outliving the interpreter"]


def traceback_of(script, last_line):
    """Python's report of an uncaught exception raised in `script` (its first frame the program's
    file, at a line of it), ending in `last_line`."""
    frame = r'  File "[^"\n]+", line \d+, in \S+\n(    .+\n)?'
    first = rf'  File "{re.escape(programs.script(script))}", line \d+, in <module>\n(    .+\n)?'
    return re.compile(r"Traceback \(most recent call last\):\n" + first + f"({frame})*" + re.escape(last_line)
                      + r"\n\Z")


def endings(script):
    """How a program ends (script_support.end_as): the exit status Python gives, and what Python
    prints on stderr (None: nothing)."""
    return {
        "falls off the end": (0, None),
        "sys.exit(3)": (3, None),
        "uncaught exception": (1, traceback_of(script, "RuntimeError: the strategy gave up")),
        "KeyboardInterrupt": (-signal.SIGINT, traceback_of(script, "KeyboardInterrupt")),
    }


ENDINGS = list(endings(FLOOD))


def command(m, script, ending, **extra):
    """The command that runs `script` for module `m`, ending as `ending` says."""
    return programs.command(m, script, watchdog=WATCHDOG, ended=ENDED, ending=ending, **extra)


def flood(m, ending, call_exit, holder, lingering=()):
    """The command of the flood program of module `m`; the hooks named in `lingering` run on past its
    end."""
    floods = [m.callback(name) for name in m.ending.floods]
    return command(m, FLOOD, ending, floods=[cb.fired for cb in floods],
                   hooks=[cb.hook for cb in floods] + list(m.ending.hooks), requests=m.ending.requests,
                   lingering=lingering, call_exit=call_exit, holder=holder)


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


def run_many(command, cwd, runs=RUNS):
    """Runs the program `runs` times in the directory `cwd`, as many at once as there are CPUs to run
    them on, so that a run's time is its own, not its neighbours'; (status, stdout, stderr) of each."""
    def one(_):
        try:
            out = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=TIMEOUT)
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
    status, stderr = endings(FLOOD)[ending]
    check(run_many(flood(m, ending, call_exit, holder), tmp_path), status, stderr)
    assert not list(tmp_path.glob("core*"))


@pytest.mark.parametrize("ending", ["falls off the end", "uncaught exception"])
@each()
def test_hooks_still_running_when_the_program_ends_do_not_hold_it_up(tmp_path, m, ending):
    """The hooks of one flooded callback run on past the program's end while the other floods' hooks
    keep coming: the program ends without waiting for them (a run may take far less time than
    they do), its output is complete and no callback enters Python once it has ended."""
    status, stderr = endings(FLOOD)[ending]
    program = flood(m, ending, False, "global", lingering=[m.callback(m.ending.floods[0]).hook])
    check(run_many(program, tmp_path, runs=8), status, stderr, crash_at_end=True)


def firing(tmp_path, case, m, ending):
    """Runs the program of `case` (ending_in_a_hook.py), firing the first flooded callback of the
    ending programs once and ending with `ending`, four times; the results, and the status and
    error output Python gives."""
    status, stderr = endings(IN_A_HOOK)[ending]
    callback = m.callback(m.ending.floods[0])
    program = command(m, IN_A_HOOK, ending, case=case, callback=callback.fired, hook=callback.hook)
    return run_many(program, tmp_path, runs=4), status, stderr


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_a_callback_running_when_the_program_ends_completes(tmp_path, m, ending):
    # The module's exit hook waited for the hook, which finished before the program's end.
    check(*firing(tmp_path, "in flight", m, ending), stdout=f"the hook finished\n{ENDED}\n")


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_an_instance_dropped_by_its_hook_as_the_program_ends_gives_its_library_object_back(tmp_path, m, ending):
    """The instance's destruction, handed to a thread of the module's own as the hook returns,
    happens before the program ends: the module's exit hook waits for it."""
    check(*firing(tmp_path, "dropped by its hook", m, ending), stdout=f"the hook finished\n{ENDED}\n")
    logs = [path.read_text().splitlines() for path in tmp_path.glob("library-*.log")]
    assert len(logs) == 4
    assert all(log[-1].endswith(" Release") for log in logs), logs


@pytest.mark.parametrize("ending", ENDINGS)
@each()
def test_an_instance_destroyed_on_another_thread_while_the_program_ends(tmp_path, m, ending):
    check(*firing(tmp_path, "dropped on another thread", m, ending), crash_at_end=True)
