"""Lifecycle calls from hooks while the library may be waiting for those very hooks: nothing waits
for a thread that waits for it, every library object is given back once, none is called after."""
import pytest

import programs
from modules import each

TIMEOUT = 60.0  # seconds a program may take; a deadlock ends it there

# What every program starts with, and its end: what must hold once every round is over.
HEAD = '''
import gc, time
import {module} as mod
made = ctl.objects({family!r})
'''
TALLY = '''
ctl.set_sync(False)
ctl.wait_idle()
api = None
gc.collect()
ctl.wait_idle()
print("violations", ctl.violations(), "made", ctl.objects({family!r}) - made, "released",
      ctl.calls({lib!r} + "Release"), flush=True)
'''


def run(m, program, **extra):
    """Runs `program` for module `m` in a process of its own; the tally it ends with."""
    out = programs.run(m, HEAD + program + TALLY, timeout=TIMEOUT, lib=m.lib, int_callback=m.hooked_int.fired,
                       int_hook=m.hooked_int.hook, **extra)
    tally = programs.tally(out, "violations")
    assert tally["violations"] == 0, "a library call reached a given-back object"
    assert tally["made"] == tally["released"] > 0, f"objects made and given back differ: {tally}"
    return out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_reconnecting_its_own_session_while_another_thread_ends_it(m, end):
    """The common reconnect handler (init() from the disconnection hook) against the main thread's
    end: the end waits for the hook in flight, so the hook must not wait for the end."""
    run(m, '''
class Reconnect(mod.{cls}):
    def {int_hook}(self, reason):
        try:
            self.init()
        except RuntimeError:
            pass  # the session was ended meanwhile

for _ in range(100):
    api = Reconnect()
    api.{create}(False)
    flood = ctl.flood({int_callback!r}, count=1_000_000, threads=1)
    time.sleep(0.001)
    api.{end}()
    flood.stop()
    flood.wait()
''', end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_ending_its_own_session_inside_init(m, end):
    """A library whose Init waits for the callback it sends (here: sends it on the calling thread),
    and a hook of that callback that ends the session: init returns, the object is given back once."""
    run(m, '''
ctl.set_answers(True)
ctl.set_sync(True)

class EndOnConnect(mod.{cls}):
    def onFrontConnected(self):
        print("ended", self.{end}(), flush=True)

for _ in range(5):
    api = EndOnConnect()
    api.{create}(False)
    api.registerNameServer("tcp://127.0.0.1:7000")
    api.init()
    try:
        api.init()
    except RuntimeError:
        pass  # given back by the hook: nothing more reaches it
    else:
        raise SystemExit("init reached a given-back object")
''', end=end)


@each()
def test_requests_answered_inside_the_call_whose_hook_ends_the_session(m):
    """A library answering inside the request, a hook that ends the session from that answer: the
    request returns, the object is given back after the library has returned from it."""
    request, fields, answer = m.answered_once
    run(m, '''
ctl.set_answers(True)
ctl.set_sync(True)

class EndOnAnswer(mod.{cls}):
    def {answer}(self, *args):
        self.exit()

for i in range(5):
    api = EndOnAnswer()
    api.{create}(False)
    api.registerNameServer("tcp://127.0.0.1:7000")
    api.init()
    api.{request}({fields!r}, i)
    try:
        api.{request}({fields!r}, i)
    except RuntimeError:
        pass
    else:
        raise SystemExit("a request reached a given-back object")
''', request=request, fields=fields, answer=answer)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_init_waiting_for_a_callback_whose_hook_ends_the_session(m, end):
    """A library whose Init waits for the callback in flight on another thread (here: the sink is
    busy with it), and that callback's hook ends the session: neither waits for the other."""
    run(m, '''
ctl.set_answers(True)
ctl.set_sync(True)

class EndFromHook(mod.{cls}):
    def {int_hook}(self, reason):
        try:
            self.{end}()
        except RuntimeError:
            pass  # ended by an earlier callback of the flood

for _ in range(20):
    api = EndFromHook()
    api.{create}(False)
    api.registerNameServer("tcp://127.0.0.1:7000")
    flood = ctl.flood({int_callback!r}, count=1_000_000, threads=1)
    try:
        api.init()
    except RuntimeError:
        pass  # the hook ended the session first
    flood.stop()
    flood.wait()
''', end=end)
