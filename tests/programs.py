"""Running a test program of tests/scripts in a process of its own, with its values as its argument
(script_support.py reads them, and makes the stand-in control at hand)."""
import json
import os
import subprocess
import sys

import pytest

TESTS = os.path.dirname(os.path.abspath(__file__))


def fields(m):
    """The values a program gets for module `m`: the tests' directory, its import name, class,
    create method, library class (as the stand-in names its methods), callback interface, stand-in
    library and control prefix, the data callback the tests override (as fired) with its hook, and
    the connection callback with an int argument with its hook."""
    return dict(tests=TESTS, module=m.module.__name__, cls=m.cls.__name__, create=m.create, lib=m.lib,
                family=m.family, library=m.stand_in.path, prefix=m.stand_in.prefix, callback=m.hooked_data.fired,
                hook=m.hooked_data.hook, int_callback=m.hooked_int.fired, int_hook=m.hooked_int.hook)


def other_fields(m):
    """fields(m) for a program's second module: each name with "other_" before it."""
    return {"other_" + name: value for name, value in fields(m).items()}


def script(name):
    """The path of the program tests/scripts/`name`."""
    return os.path.join(TESTS, "scripts", name)


def command(m, name, **extra):
    """The command that runs tests/scripts/`name` with fields(m) and `extra` (JSON) as its argument."""
    return [sys.executable, script(name), json.dumps({**fields(m), **extra})]


def run_script(m, name, timeout=60, **extra):
    """Runs tests/scripts/`name` with fields(m) and `extra` (JSON) as its argument; its standard
    output. A crash, a hang or anything on standard error fails the test."""
    try:
        out = subprocess.run(command(m, name, **extra), capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"the program did not end within {timeout} s; it printed {e.stdout!r}")
    assert out.returncode == 0, f"status {out.returncode}: {out.stdout[-1000:]}{out.stderr[-1000:]}"
    assert out.stderr == ""
    return out.stdout


def tally(out, first):
    """The numbers on the one line of `out` that starts with the word `first`, a line of `name
    number` pairs ("violations 0 made 3 released 3"), by name."""
    lines = [line.split() for line in out.splitlines() if line.split()[:1] == [first]]
    assert len(lines) == 1, f"not one line starting with {first!r}: {out[-1000:]}"
    words = lines[0]
    assert len(words) % 2 == 0, lines[0]
    return {words[i]: int(words[i + 1]) for i in range(0, len(words), 2)}
