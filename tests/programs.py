"""Running a module's test program in a process of its own, with the stand-in control at hand."""
import os
import subprocess
import sys

import pytest

from conftest import MD, TD

TESTS = os.path.dirname(os.path.abspath(__file__))

# What every program starts with: the module `mod`, the stand-in control `ctl` reset and quiet.
PRELUDE = '''\
import sys
sys.path.insert(0, {tests!r})
from qxtest import Control

ctl = Control({library!r}, {prefix!r})
ctl.reset()
ctl.set_answers(False)
'''


def fields(m):
    """The names a program's text is formatted with, for module `m`."""
    callback = dict(m.hooked)["data"]
    control, prefix = {"td": (TD, "qxtd_"), "md": (MD, "qxmd_")}[m.control]
    return dict(tests=TESTS, module=m.module.__name__, cls=m.cls.__name__, create=m.create,
                library=control.path, prefix=prefix, callback=m.family + "::" + callback, hook=m.hook(callback))


def run(m, program, timeout=60, **extra):
    """Runs `program` (formatted with fields(m) and `extra`) after the prelude; its standard output.
    A crash, a hang or anything on standard error fails the test."""
    values = {**fields(m), **extra}
    text = PRELUDE.format(**values) + program.format(**values)
    try:
        out = subprocess.run([sys.executable, "-c", text], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"the program did not end within {timeout} s; it printed {e.stdout!r}")
    assert out.returncode == 0, f"status {out.returncode}: {out.stdout[-1000:]}{out.stderr[-1000:]}"
    assert out.stderr == ""
    return out.stdout
