"""What every test script starts with: its values (the test's JSON argument), the module it tests and
the stand-in control `ctl`, reset and quiet."""
import importlib
import json
import sys
import time
from types import SimpleNamespace


def setup():
    """(values, module, ctl) of the script run by tests/programs.py run_script."""
    values = SimpleNamespace(**json.loads(sys.argv[1]))
    sys.path.insert(0, values.tests)
    from qxtest import Control

    mod = importlib.import_module(values.module)
    ctl = Control(values.library, values.prefix)
    ctl.reset()
    ctl.set_answers(False)
    return values, mod, ctl


def wait_until(done, what, timeout=30.0):
    """Waits for `done()`; a time-out ends the script with what it waited for."""
    deadline = time.monotonic() + timeout
    while not done():
        if time.monotonic() > deadline:
            raise SystemExit(f"timed out waiting for {what}")
        time.sleep(0.001)
