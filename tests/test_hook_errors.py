"""Hook exceptions whose description is hard to make are printed, and the process lives on. Each
case runs in a process of its own (its program in tests/scripts): a crash fails its test, not the
whole run."""
import re

import pytest

import programs
from modules import HOOK_ARGS, each
from programs import run_script

# The function the programs' raising hooks are: the printed error's last line under "At:" names it.
RAISER = "raising_hook"

PLACES = [pytest.param(True, id="library-thread"), pytest.param(False, id="from-python")]


def run_hook(m, on_thread, case, **extra):
    """Runs hook_error.py's `case` for module `m`; what it printed."""
    return run_script(m, "hook_error.py", on_thread=on_thread, case=case, hook_args=HOOK_ARGS[m.hooked_data.kind],
                      **extra)


UNAVAILABLE = "<MESSAGE UNAVAILABLE DUE TO ANOTHER EXCEPTION>"

# (the exception's case in hook_error.py, the block's first line, what it says about the failure of str())
STR_FAILS = [
    pytest.param("str-always-fails", f"E: {UNAVAILABLE}", f"MESSAGE UNAVAILABLE DUE TO EXCEPTION: E: {UNAVAILABLE}",
                 id="str-always-fails"),
    # The failure of str() is described when it can be.
    pytest.param("str-fails-with-a-describable-error", f"E: {UNAVAILABLE}",
                 "MESSAGE UNAVAILABLE DUE TO EXCEPTION: ValueError: no text for you",
                 id="str-fails-with-a-describable-error"),
]


@pytest.mark.parametrize("on_thread", PLACES)
@pytest.mark.parametrize("case, head, note", STR_FAILS)
@each()
def test_exception_whose_str_fails_is_printed_with_its_type_and_a_note(m, case, head, note, on_thread):
    out = run_hook(m, on_thread, case)
    block = out.split("returned after")[0]
    lines = block.splitlines()
    assert lines[0] == head
    assert lines[1:3] == ["", "At:"]
    assert lines[3].endswith(f"): {RAISER}")
    assert (lines.count(head), lines.count(note)) == (2, 2), block  # once per call, each whole
    assert out.endswith("returned after 2 calls\n")


@pytest.mark.parametrize("limit", [200, 201])  # the C stack overflowed at every other depth
@pytest.mark.parametrize("on_thread", PLACES)
@each()
def test_override_reaching_its_base_hook_under_another_name_ends_in_a_printed_recursion_error(m, on_thread, limit):
    # The base hook finds the override again, as a plain Python method calling itself would.
    out = run_hook(m, on_thread, "recursion", limit=limit)
    block, tail = out.split("returned after")
    assert block.startswith("RecursionError: maximum recursion depth exceeded")
    assert block.count("RecursionError") == 2  # once per callback, at the deepest call only
    calls = int(tail.split()[0])
    assert limit // 4 < calls < 2 * limit


@each()
def test_printing_into_a_pipe_the_program_drains_does_not_stop_it(m):
    """The write of a hook's error may block until the program reads the pipe: the program's own
    threads must be able to run meanwhile."""
    out = run_script(m, "pipe_drained.py")
    assert out.split() == ["delivered", "4000", "printed", "4000"]


def assert_texts(out, script, length, count, between=None):
    """`out` is `count` texts of the hook's ValueError("x" * length) raised in `script`, each whole
    and followed by its own line end, and nothing else but lines `between` them, if given."""
    at_line = f"  {re.escape(programs.script(script))}\\(\\d+\\): {RAISER}\n"
    text = re.compile(rf"ValueError: x{{{length}}}\n\nAt:\n{at_line}\n")
    other = re.compile(f"(?:{re.escape(between)})*" if between else "")
    at = other.match(out).end()
    for i in range(count):
        whole = text.match(out, at)
        if not whole:
            end = out.find(f"): {RAISER}\n", at)  # where the text ought to end
            seen = out[at:at + 200] if end < 0 else out[at:at + 40] + " ... " + out[end - 40:end + 200]
            pytest.fail(f"text {i + 1} of {count} not whole at byte {at}: {seen!r}")
        at = other.match(out, whole.end()).end()
    assert at == len(out), f"after {count} texts: {out[at:at + 200]!r}"


# Faults of standard output while hooks raise with a text longer than the pipe holds
# (pipe_faulted.py), and how many texts come out.
FAULTS = [
    # Closed, or its reader gone: the texts meanwhile are lost, those after it are not.
    pytest.param("closed", 4, id="closed"),
    pytest.param("reader-gone", 4, id="reader-gone"),
    # Would block: each write waits (up to about a second) for the pipe, which is drained from 0.2 s
    # on, so nothing is lost.
    pytest.param("non-blocking-pipe-full", 7, id="non-blocking-pipe-full"),
]


@pytest.mark.parametrize("fault, texts", FAULTS)
@each()
def test_a_failed_write_costs_its_own_text_alone(m, fault, texts):
    length = 100_000
    out = run_script(m, "pipe_faulted.py", fault=fault, length=length)
    assert_texts(out, "pipe_faulted.py", length, texts)


# Where the hook raises into a full non-blocking pipe nobody drains, and what the program then waits
# for (pipe_nobody_drains.py).
WAITS = [
    # The hook raised on the only thread that would drain the pipe.
    "raised-on-the-draining-thread",
    "main-thread-waits-for-the-callback",
    # exit waits for the callback in flight; a new instance takes the later callback.
    "exit-waits-for-the-callback",
]


@pytest.mark.parametrize("wait", WAITS)
@each()
def test_a_full_non_blocking_pipe_nobody_drains_costs_its_text_and_stops_nothing(m, wait):
    """A text that a full non-blocking pipe does not take is waited for about a second, then lost
    whole; the program goes on, and the next text, once the pipe has room, comes out."""
    out = run_script(m, "pipe_nobody_drains.py", wait=wait, timeout=30)
    head, later = out.split("\n", 1)
    assert head == "2 True"  # the hook ran twice; the first text left nothing in the pipe
    assert_texts(later, "pipe_nobody_drains.py", 10, 1)


@each()
def test_a_text_cut_short_by_a_full_pipe_still_ends_its_line(m):
    """A text given up on a full pipe after part of it went out is followed by its line end once
    the pipe has room again: the next text starts on a line of its own."""
    length = 20_000
    out = run_script(m, "pipe_cut_short.py", length=length, timeout=30)
    later = out.rindex("ValueError: ")
    first, out = out[:later], out[later:]
    assert_texts(out, "pipe_cut_short.py", length, 1)
    # Cut short (or whole, if the pipe had room again before the text's wait was over).
    assert first.endswith("\n") and out.startswith(first[:-1]), (first[:60], first[-60:])


@pytest.mark.parametrize("length", [100, 5000])  # within one atomic pipe write, and beyond it
@each()
def test_texts_from_several_threads_come_out_whole_each_with_its_line_end(m, length):
    """Several library threads raising at once into one pipe, which the test drains, while a thread
    of the program writes lines of its own through the C runtime's standard output."""
    count = 2000
    out = run_script(m, "texts_from_threads.py", length=length, count=count, timeout=100)
    texts, tail = out.rsplit("delivered ", 1)
    assert tail == f"{6 * count}\n"
    assert_texts(texts, "texts_from_threads.py", length, 6 * count, between="another line\n")
