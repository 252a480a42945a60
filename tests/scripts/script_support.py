"""What the test scripts share. Each starts with setup(): its values (the test's JSON argument), the
module it tests and the stand-in control `ctl`, reset and (unless the script asks for its answers)
quiet."""
import atexit
import faulthandler
import importlib
import json
import os
import signal
import sys
import threading
import time
from types import SimpleNamespace


def setup(quiet=True, imported=True):
    """(values, module, ctl) of the script run by tests/programs.py run_script; with `quiet`, the
    stand-in sends only the callbacks the script fires; without `imported`, the module is left for
    the script to import (None)."""
    values = arguments()
    sys.path.insert(0, values.tests)
    from qxtest import Control

    mod = importlib.import_module(values.module) if imported else None
    ctl = Control(values.library, values.prefix)
    ctl.reset()
    if quiet:
        ctl.set_answers(False)
    return values, mod, ctl


def arguments():
    """The script's values: the test's JSON argument."""
    return SimpleNamespace(**json.loads(sys.argv[1]))


def ending_setup(at_exit):
    """setup() of a program that ends while the library delivers callbacks (tests/test_ending.py),
    the stand-in answering as it does a program's session: its threads' stacks are printed and it
    ends once the values' `watchdog` seconds have passed, and `at_exit`, registered before the
    module is imported, runs after the module's own exit handler."""
    faulthandler.dump_traceback_later(arguments().watchdog, exit=True)
    atexit.register(at_exit)
    return setup(quiet=False)


def end_as(how):
    """Ends the program as `how` says: "falls off the end" (returns), "sys.exit(3)", "uncaught
    exception" or "KeyboardInterrupt" (as Ctrl-C)."""
    if how == "sys.exit(3)":
        sys.exit(3)
    elif how == "uncaught exception":
        raise RuntimeError("the strategy gave up")
    elif how == "KeyboardInterrupt":
        # The handler is set again since a runner may start the tests with SIGINT ignored.
        signal.signal(signal.SIGINT, signal.default_int_handler)
        signal.raise_signal(signal.SIGINT)
    elif how != "falls off the end":
        raise ValueError(f"no ending {how!r}")


def run_on():
    """Still inside Python, letting go of the interpreter lock between steps, long after the program
    has ended: at least 100 s, far beyond the time a run may take, so a program that waits for it
    fails."""
    for _ in range(100000):
        time.sleep(0.001)


def putting_instance(mod, values, seen):
    """An instance of a subclass of the module's class, holding a library object, whose data hook
    (values.hook) puts its arguments into the queue `seen`."""
    class Api(getattr(mod, values.cls)):
        def on_data(self, *hook_args):
            seen.put(hook_args)

    setattr(Api, values.hook, Api.on_data)
    api = Api()
    getattr(api, values.create)(False)
    return api


def wait_until(done, what, timeout=30.0):
    """Waits for `done()`; a time-out ends the script with what it waited for."""
    deadline = time.monotonic() + timeout
    while not done():
        if time.monotonic() > deadline:
            raise SystemExit(f"timed out waiting for {what}")
        time.sleep(0.001)


def second_module(values):
    """The module named by the values' "other_" fields and a stand-in control of its library (reset
    and quiet when it is not the first module's library, which setup() has reset already)."""
    from qxtest import Control

    mod = importlib.import_module(values.other_module)
    other = Control(values.other_library, values.other_prefix)
    if values.other_library != values.library:
        other.reset()
        other.set_answers(False)
    return mod, other


class PipedStdout:
    """Standard output made a pipe (`r`, `w`) that a thread of the program drains once `draining` is
    set; end() gives standard output back and returns what the pipe got."""

    def __init__(self):
        self.r, self.w = os.pipe()
        self.saved = os.dup(1)
        os.dup2(self.w, 1)
        self.chunks = []
        self.draining = threading.Event()
        self.reader = threading.Thread(target=self._drain)
        self.reader.start()

    def _drain(self):
        self.draining.wait()
        while chunk := os.read(self.r, 1 << 16):
            self.chunks.append(chunk)

    def end(self):
        os.close(self.w)
        os.dup2(self.saved, 1)  # the pipe's last writer gone: the reader ends
        self.reader.join(30)
        return b"".join(self.chunks)


def fill_stdout(*sizes):
    """Makes standard output (a pipe) non-blocking and writes to it in writes of each of `sizes` in
    turn until it takes no more; the bytes it took."""
    os.set_blocking(1, False)
    filled = 0
    for size in sizes:
        while True:
            try:
                filled += os.write(1, b"-" * size)
            except BlockingIOError:
                break
    return filled
