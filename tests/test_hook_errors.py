"""Hook exceptions whose description is hard to make are printed, and the process lives on."""
import re

import pytest

from modules import HOOK_ARGS, each
from programs import run

# Each case runs in a process of its own: a crash fails its test, not the whole run.
PROGRAM = '''\
import {module} as mod
{setup}


class Api(mod.{cls}):
    calls = 0
{body}


api = Api()
api.{create}(False)
for _ in range(2):
    if {on_thread}:
        ctl.fire({callback!r}, None, None, 1, True, sync=False)
        ctl.wait_idle()
    else:
        # The base hook on an overriding instance: through the trampoline to the override.
        result = mod.{cls}.{hook}(api, *{args!r})
        assert result is None, result
print("returned after", Api.calls, "calls", flush=True)
api.exit()
'''

PLACES = [pytest.param(True, id="library-thread"), pytest.param(False, id="from-python")]


def run_hook(m, on_thread, body, setup=""):
    return run(m, PROGRAM, on_thread=on_thread, body=body, setup=setup, args=HOOK_ARGS[m.hooked_data.kind])


UNAVAILABLE = "<MESSAGE UNAVAILABLE DUE TO ANOTHER EXCEPTION>"

# (exception class source, the block's first line, what it says about the failure of str())
STR_FAILS = [
    pytest.param('''\
class E(Exception):
    def __str__(self):
        raise E()
''', f"E: {UNAVAILABLE}", f"MESSAGE UNAVAILABLE DUE TO EXCEPTION: E: {UNAVAILABLE}", id="str-always-fails"),
    # The failure of str() is described when it can be.
    pytest.param('''\
class E(Exception):
    def __str__(self):
        raise ValueError("no text for you")
''', f"E: {UNAVAILABLE}", "MESSAGE UNAVAILABLE DUE TO EXCEPTION: ValueError: no text for you",
        id="str-fails-with-a-describable-error"),
]


@pytest.mark.parametrize("on_thread", PLACES)
@pytest.mark.parametrize("source, head, note", STR_FAILS)
@each()
def test_exception_whose_str_fails_is_printed_with_its_type_and_a_note(m, source, head, note, on_thread):
    hook = m.hooked_data.hook
    body = f'''
    def {hook}(self, *args):
        Api.calls += 1
        raise E()
'''
    out = run_hook(m, on_thread, body, setup=source)
    block = out.split("returned after")[0]
    lines = block.splitlines()
    assert lines[0] == head
    assert lines[1:3] == ["", "At:"]
    assert lines[3].endswith(f"): {hook}")
    assert (lines.count(head), lines.count(note)) == (2, 2), block  # once per call, each whole
    assert out.endswith("returned after 2 calls\n")


@pytest.mark.parametrize("limit", [200, 201])  # the C stack overflowed at every other depth
@pytest.mark.parametrize("on_thread", PLACES)
@each()
def test_override_reaching_its_base_hook_under_another_name_ends_in_a_printed_recursion_error(m, on_thread, limit):
    hook = m.hooked_data.hook
    # The base hook finds the override again, as a plain Python method calling itself would.
    body = f'''
    def handler(self, *args):
        Api.calls += 1
        super(Api, self).{hook}(*args)

    {hook} = handler
'''
    out = run_hook(m, on_thread, body, setup=f"sys.setrecursionlimit({limit})")
    block, tail = out.split("returned after")
    assert block.startswith("RecursionError: maximum recursion depth exceeded")
    assert block.count("RecursionError") == 2  # once per callback, at the deepest call only
    calls = int(tail.split()[0])
    assert limit // 4 < calls < 2 * limit


# Standard output of a program made a pipe that a thread of the program drains into `chunks` once
# `draining` is set; what it got is `printed` once the pipe has ended (PIPE_END), with standard
# output the program's own again.
PIPED = '''\
import os
import threading

r, w = os.pipe()
saved = os.dup(1)
os.dup2(w, 1)
chunks = []
draining = threading.Event()


def drain():
    draining.wait()
    while chunk := os.read(r, 1 << 16):
        chunks.append(chunk)


reader = threading.Thread(target=drain)
reader.start()
'''

PIPE_END = '''\
os.close(w)
os.dup2(saved, 1)  # the pipe's last writer gone: the reader ends
reader.join(30)
printed = b"".join(chunks)
'''

DRAINED = PIPED + '''\
import {module} as mod


class Api(mod.{cls}):
    def {hook}(self, *args):
        raise ValueError("x" * 1000)


draining.set()
api = Api()
api.{create}(False)
flood = ctl.flood({callback!r}, count=2000, threads=2)
delivered = flood.wait(30)
api.exit()
''' + PIPE_END + '''\
print("delivered", delivered, "printed", printed.count(b"ValueError: " + b"x" * 1000 + b"\\n"))
'''


@each()
def test_printing_into_a_pipe_the_program_drains_does_not_stop_it(m):
    """The write of a hook's error may block until the program reads the pipe: the program's own
    threads must be able to run meanwhile."""
    out = run(m, DRAINED)
    assert out.split() == ["delivered", "4000", "printed", "4000"]


def assert_texts(out, m, length, count, between=None):
    """`out` is `count` texts of the hook's ValueError("x" * length), each whole and followed by its
    own line end, and nothing else but lines `between` them, if given."""
    text = re.compile(rf"ValueError: x{{{length}}}\n\nAt:\n  <string>\(\d+\): {m.hooked_data.hook}\n\n")
    other = re.compile(f"(?:{re.escape(between)})*" if between else "")
    at = other.match(out).end()
    for i in range(count):
        whole = text.match(out, at)
        if not whole:
            end = out.find(f"): {m.hooked_data.hook}\n", at)  # where the text ought to end
            seen = out[at:at + 200] if end < 0 else out[at:at + 40] + " ... " + out[end - 40:end + 200]
            pytest.fail(f"text {i + 1} of {count} not whole at byte {at}: {seen!r}")
        at = other.match(out, whole.end()).end()
    assert at == len(out), f"after {count} texts: {out[at:at + 200]!r}"


# Standard output is a pipe drained once `fault` has ended. The hooks raise with a text longer than
# the pipe holds, so that no text goes out in one write. The program prints what the pipe got after
# the filler.
FAULTED = PIPED + '''\
import time
import {module} as mod


class Api(mod.{cls}):
    def {hook}(self, *args):
        raise ValueError("x" * {length})


def raise_in_hooks(n):
    for _ in range(n):
        ctl.fire({callback!r}, None, None, 1, True, sync=False)


api = Api()
api.{create}(False)
filled = 0
{fault}
raise_in_hooks(3)
time.sleep(0.2)  # the hooks meet the fault
{fault_ends}
draining.set()
ctl.wait_idle(30)
raise_in_hooks(4)
ctl.wait_idle(30)
api.exit()
''' + PIPE_END + '''\
os.write(1, printed[filled:])
'''

FAULTS = [
    # Closed, or its reader gone: the texts meanwhile are lost, those after it are not.
    pytest.param("os.close(1)", "os.dup2(w, 1)", 4, id="closed"),
    pytest.param("dead_r, dead_w = os.pipe()\nos.close(dead_r)\nos.dup2(dead_w, 1)", "os.dup2(w, 1)", 4,
                 id="reader-gone"),
    # Would block: each write waits (up to about a second) for the pipe, which is drained from 0.2 s
    # on, so nothing is lost.
    pytest.param('''\
os.set_blocking(1, False)
while True:
    try:
        filled += os.write(1, b"-" * 4096)
    except BlockingIOError:
        break''', "", 7, id="non-blocking-pipe-full"),
]


@pytest.mark.parametrize("fault, fault_ends, texts", FAULTS)
@each()
def test_a_failed_write_costs_its_own_text_alone(m, fault, fault_ends, texts):
    length = 100_000
    out = run(m, FAULTED, fault=fault, fault_ends=fault_ends, length=length)
    assert_texts(out, m, length, texts)


# Standard output is a non-blocking pipe filled to the last byte that nobody drains while a hook's
# text meets it (`stuck`: where the hook raises and what the program then waits for). The program
# then drains the pipe itself and has the hook raise once more. It prints how many times the hook
# ran and whether the pipe held the filler alone, then what the later raise put in the pipe.
STUCK = """\
import os
import threading
import {module} as mod

r, w = os.pipe()
saved = os.dup(1)
os.dup2(w, 1)
os.set_blocking(1, False)
os.set_blocking(r, False)
filled = 0
for size in (1 << 16, 1):  # then byte by byte: not a byte more fits
    while True:
        try:
            filled += os.write(1, b"-" * size)
        except BlockingIOError:
            break


def drain():
    got = b""
    while True:
        try:
            got += os.read(r, 1 << 16)
        except BlockingIOError:
            return got


calls = 0
raised = threading.Event()


class Api(mod.{cls}):
    def {hook}(self, *args):
        global calls
        calls += 1
        raised.set()
        raise ValueError("x" * 10)


api = Api()
api.{create}(False)
ctl.fire({callback!r}, None, None, 1, True, sync={sync})
{stuck}
held = drain()
ctl.fire({callback!r}, None, None, 1, True)
ctl.wait_idle(30)
later = drain()
api.exit()
os.dup2(saved, 1)
print(calls, held == b"-" * filled, flush=True)
os.write(1, later)
"""

WAITS = [
    # The hook raised on the only thread that would drain the pipe.
    pytest.param(True, "", id="raised-on-the-draining-thread"),
    pytest.param(False, "ctl.wait_idle(60)", id="main-thread-waits-for-the-callback"),
    # exit waits for the callback in flight; a new instance takes the later callback.
    pytest.param(False, "raised.wait(60)\napi.exit()\napi = Api()\napi.{create}(False)",
                 id="exit-waits-for-the-callback"),
]


@pytest.mark.parametrize("sync, stuck", WAITS)
@each()
def test_a_full_non_blocking_pipe_nobody_drains_costs_its_text_and_stops_nothing(m, sync, stuck):
    """A text that a full non-blocking pipe does not take is waited for about a second, then lost
    whole; the program goes on, and the next text, once the pipe has room, comes out."""
    out = run(m, STUCK, sync=sync, stuck=stuck.format(create=m.create), timeout=30)
    head, later = out.split("\n", 1)
    assert head == "2 True"  # the hook ran twice; the first text left nothing in the pipe
    assert_texts(later, m, 10, 1)


# Standard output is a full non-blocking pipe with room for one page only, so that a hook's long
# text goes out in part and then meets the full pipe; the program drains the pipe once that text
# has been given up but before its line end has, then has the hook raise once more.
CUT = PIPED + """\
import time
import {module} as mod

os.set_blocking(1, False)
filled = 0
for size in (1 << 16, 1):
    while True:
        try:
            filled += os.write(1, b"-" * size)
        except BlockingIOError:
            break
filled -= len(os.read(r, 4096))
raised = threading.Event()


class Api(mod.{cls}):
    def {hook}(self, *args):
        raised.set()
        raise ValueError("x" * {length})


api = Api()
api.{create}(False)
ctl.fire({callback!r}, None, None, 1, True)
raised.wait(30)
time.sleep(1.2)  # the text's wait is over (about a second), its line end's is not
draining.set()
ctl.wait_idle(30)
ctl.fire({callback!r}, None, None, 1, True)
ctl.wait_idle(30)
api.exit()
""" + PIPE_END + """\
os.write(1, printed[filled:])
"""


@each()
def test_a_text_cut_short_by_a_full_pipe_still_ends_its_line(m):
    """A text given up on a full pipe after part of it went out is followed by its line end once
    the pipe has room again: the next text starts on a line of its own."""
    length = 20_000
    out = run(m, CUT, length=length, timeout=30)
    later = out.rindex("ValueError: ")
    first, out = out[:later], out[later:]
    assert_texts(out, m, length, 1)
    # Cut short (or whole, if the pipe had room again before the text's wait was over).
    assert first.endswith("\n") and out.startswith(first[:-1]), (first[:60], first[-60:])


# Several library threads raising at once into one pipe, which the test drains, while a thread of
# the program writes lines of its own through the C runtime's standard output.
CONCURRENT = '''\
import ctypes
import threading
import {module} as mod

libc = ctypes.CDLL(None)
flooded = threading.Event()


def write_lines():
    while not flooded.is_set():
        libc.puts(b"another line")


writer = threading.Thread(target=write_lines)
writer.start()


class Api(mod.{cls}):
    def {hook}(self, *args):
        raise ValueError("x" * {length})


api = Api()
api.{create}(False)
delivered = ctl.flood({callback!r}, count={count}, threads=6).wait(60)
flooded.set()
writer.join()
api.exit()
libc.fflush(None)
print("delivered", delivered)
'''


@pytest.mark.parametrize("length", [100, 5000])  # within one atomic pipe write, and beyond it
@each()
def test_texts_from_several_threads_come_out_whole_each_with_its_line_end(m, length):
    count = 2000
    out = run(m, CONCURRENT, length=length, count=count, timeout=100)
    texts, tail = out.rsplit("delivered ", 1)
    assert tail == f"{6 * count}\n"
    assert_texts(texts, m, length, 6 * count, between="another line\n")
