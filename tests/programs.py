"""Running a module's test program in a process of its own, with the stand-in control at hand."""
import json
import os
import subprocess
import sys

import pytest

TESTS = os.path.dirname(os.path.abspath(__file__))

# The stand-in control `ctl` of a program, made once the program has imported what it needs.
CONTROL = '''\
sys.path.insert(0, {tests!r})
from qxtest import Control

ctl = Control({library!r}, {prefix!r})
'''

# What every program run here starts with: the control, reset and quiet.
PRELUDE = "import sys\n" + CONTROL + '''\
ctl.reset()
ctl.set_answers(False)
'''


def fields(m):
    """The names a program's text is formatted with, for module `m`: its import name, class,
    create method, library class (as the stand-in names its methods), callback interface, stand-in
    library and control prefix, the data callback the tests override (as fired) with its hook, and
    the connection callback with an int argument with its hook."""
    return dict(tests=TESTS, module=m.module.__name__, cls=m.cls.__name__, create=m.create, lib=m.lib,
                family=m.family, library=m.stand_in.path, prefix=m.stand_in.prefix, callback=m.hooked_data.fired,
                hook=m.hooked_data.hook, int_callback=m.hooked_int.fired, int_hook=m.hooked_int.hook)


def run_script(m, name, timeout=60, **extra):
    """Runs tests/scripts/`name` with fields(m) and `extra` (JSON) as its argument; its standard
    output. A crash, a hang or anything on standard error fails the test."""
    values = json.dumps({**fields(m), **extra})
    return _finished([sys.executable, os.path.join(TESTS, "scripts", name), values], timeout)


def _finished(command, timeout):
    try:
        out = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"the program did not end within {timeout} s; it printed {e.stdout!r}")
    assert out.returncode == 0, f"status {out.returncode}: {out.stdout[-1000:]}{out.stderr[-1000:]}"
    assert out.stderr == ""
    return out.stdout


def run(m, program, timeout=60, **extra):
    """Runs `program` (formatted with fields(m) and `extra`) after the prelude; its standard output.
    A crash, a hang or anything on standard error fails the test."""
    values = {**fields(m), **extra}
    text = PRELUDE.format(**values) + program.format(**values)
    return _finished([sys.executable, "-c", text], timeout)


def tally(out, first):
    """The numbers on the one line of `out` that starts with the word `first`, a line of `name
    number` pairs ("violations 0 made 3 released 3"), by name."""
    lines = [line.split() for line in out.splitlines() if line.split()[:1] == [first]]
    assert len(lines) == 1, f"not one line starting with {first!r}: {out[-1000:]}"
    words = lines[0]
    assert len(words) % 2 == 0, lines[0]
    return {words[i]: int(words[i + 1]) for i in range(0, len(words), 2)}
