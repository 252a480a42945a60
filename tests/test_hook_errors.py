"""Hook exceptions whose description is hard to make are printed, and the process lives on."""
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


# Standard output is a pipe that a Python thread of the program itself drains.
DRAINED = '''\
import os
import threading
import {module} as mod

r, w = os.pipe()
saved = os.dup(1)
os.dup2(w, 1)
os.close(w)
chunks = []


def drain():
    while chunk := os.read(r, 1 << 16):
        chunks.append(chunk)


reader = threading.Thread(target=drain)
reader.start()


class Api(mod.{cls}):
    def {hook}(self, *args):
        raise ValueError("x" * 1000)


api = Api()
api.{create}(False)
flood = ctl.flood({callback!r}, count=2000, threads=2)
delivered = flood.wait(30)
api.exit()
os.dup2(saved, 1)  # the pipe's last writer gone: the reader ends
reader.join(30)
print("delivered", delivered, "printed", b"".join(chunks).count(b"ValueError: " + b"x" * 1000 + b"\\n"))
'''


@each()
def test_printing_into_a_pipe_the_program_drains_does_not_stop_it(m):
    """The write of a hook's error may block until the program reads the pipe: the program's own
    threads must be able to run meanwhile."""
    out = run(m, DRAINED)
    assert out.split() == ["delivered", "4000", "printed", "4000"]
