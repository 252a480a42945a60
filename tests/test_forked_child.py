"""A child forked while the module has work in progress (a callback inside its hook, work handed to
the module's threads, a lock of those threads held) starts with none of it: those run on threads
the child does not have. Ending normally, it ends as soon as a child forked with nothing in
progress, where waiting for the parent's work would cost it the exit hook's second, or for ever."""
import os
import shutil
import statistics
import subprocess
import sys

import pytest

import programs
from modules import each

TESTS = os.path.dirname(os.path.abspath(__file__))
FORKS = 5             # children forked with the work in progress, and as many without
ROUNDS = 3            # sessions ended, each child forked as one of their give-back's locks is held
CHILD_TIMEOUT = 20.0  # seconds a child may take: only a hung one reaches it
TIMEOUT = 90.0        # seconds the program may take
# How much longer than the control's a child's end may take: well under the second the exit hook
# waits for callbacks and handed-over work, well over what a loaded CPU adds to a child's end.
MARGIN = 0.5

# AddressSanitizer's allocator (tests/sanitize.sh preloads it) takes no lock around a fork: a child
# forked while another thread allocates may wait for ever on the lock it copied.
UNDER_ASAN = "libasan" in os.environ.get("LD_PRELOAD", "")

pytestmark = [pytest.mark.timeout(TIMEOUT + 30),
              pytest.mark.skipif(sys.platform != "linux", reason="forks, and reads /proc/self/maps"),
              pytest.mark.skipif(UNDER_ASAN, reason="AddressSanitizer's allocator is not safe to fork under threads")]

WORK = ["hook", "destruction", "ended in the hook", "held locks"]


@pytest.fixture(scope="session")
def held_locks(tmp_path_factory):
    """tests/preload/held_locks.c built, to be preloaded."""
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("c++")
    assert compiler, "no C compiler to build the preloaded shim with"
    out = tmp_path_factory.mktemp("preload") / "held_locks.so"
    subprocess.run([compiler, "-x", "c", "-shared", "-fPIC", "-O2", "-o", str(out),
                    os.path.join(TESTS, "preload", "held_locks.c"), "-ldl"], check=True, timeout=120)
    return str(out)


def run_forks(m, work, shim):
    """Runs the fork program for `work`; the children's ends in seconds: (control, busy)."""
    env = dict(os.environ)
    if work == "held locks":
        env["LD_PRELOAD"] = ":".join(filter(None, [env.get("LD_PRELOAD"), shim]))
    command = programs.command(m, "forked_while_busy.py", work=work, forks=FORKS, rounds=ROUNDS,
                               child_timeout=CHILD_TIMEOUT, shim=shim)
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT, env=env)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"the program did not end within {TIMEOUT} s; it printed {e.stdout!r}")
    assert out.returncode == 0, f"status {out.returncode}: {out.stdout[-1000:]}{out.stderr[-1000:]}"
    assert out.stderr == ""
    lines = {line.split()[0]: [int(ms) / 1000 for ms in line.split()[1:]] for line in out.stdout.splitlines() if line}
    return lines["control"], lines["busy"]


@pytest.mark.parametrize("work", WORK)
@each()
def test_a_child_forked_while_the_module_works_ends_as_one_forked_idle(m, work, held_locks):
    control, busy = run_forks(m, work, held_locks)
    assert len(control) == FORKS
    assert busy, "no child was forked with the work in progress (the shim found no lock of the module's to hold)"
    assert statistics.median(busy) < statistics.median(control) + MARGIN, (control, busy)
