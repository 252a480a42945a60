"""Lifecycle calls from hooks while the library may be waiting for those very hooks: nothing waits
for a thread that waits for it, every library object is given back once, none is called after, and
no end, wherever it is made, has the library give the object back inside one of its callbacks (the
stand-in, strict, counts that as a violation)."""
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
# Objects ended inside callbacks are given back on threads of the module's own, soon after.
deadline = time.monotonic() + 30
while ctl.calls({lib!r} + "Release") < ctl.objects({family!r}) - made and time.monotonic() < deadline:
    time.sleep(0.001)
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


# Ends `api` with `end` and checks that the library has given the object back by the time it returns.
ENDED = '''
def ended(api, end):
    before = ctl.calls({lib!r} + "Release")
    getattr(api, end)()
    if ctl.calls({lib!r} + "Release") != before + 1:
        raise SystemExit(end + " returned before the library object was given back")
'''


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_reconnecting_its_own_session_while_another_thread_ends_it(m, end):
    """The common reconnect handler (init() from the disconnection hook) against the main thread's
    end: the end waits for the hook's init and gives the object back itself, outside the hook; the
    hook must not wait for the end."""
    run(m, ENDED + '''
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
    ended(api, {end!r})
    flood.stop()
    flood.wait()
''', end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_two_sessions_reconnecting_each_other_while_another_thread_ends_both(m, end):
    """Each session's disconnection hook calls the other's init while the main thread ends both: no
    session is given back on the other's callback thread, where each would wait for the other."""
    run(m, ENDED + '''
class Cross(mod.{cls}):
    def {int_hook}(self, reason):
        try:
            self.other.init()
        except RuntimeError:
            pass  # the other session was ended meanwhile

for _ in range(50):
    a, b = Cross(), Cross()
    a.{create}(False)
    first = ctl.objects({family!r})
    b.{create}(False)
    a.other, b.other = b, a
    floods = [ctl.flood({int_callback!r}, count=1_000_000, threads=1, api=i) for i in (first, first + 1)]
    time.sleep(0.001)
    ended(a, {end!r})
    ended(b, {end!r})
    for flood in floods:
        flood.stop()
        flood.wait()
    a.other = b.other = None
''', end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_ending_a_session_whose_call_is_on_its_own_thread(m, end):
    """A library calling another instance's hook inside init on the calling thread, and that hook
    ending the session init was called on: the end cannot wait for the init further up its own
    thread; the object is given back once the init has returned."""
    run(m, '''
class Ender(mod.{cls}):
    def {int_hook}(self, reason):
        print("ended", getattr(victim, {end!r})(), flush=True)

for _ in range(5):
    victim = mod.{cls}()
    victim.{create}(False)
    ender = Ender()
    ender.{create}(False)
    ctl.fire_inside({lib!r} + "Init", {int_callback!r}, api=ctl.objects({family!r}))
    released = ctl.calls({lib!r} + "Release")
    victim.init()
    deadline = time.monotonic() + 30
    while ctl.calls({lib!r} + "Release") != released + 1:
        if time.monotonic() > deadline:
            raise SystemExit("the object ended inside init was not given back")
        time.sleep(0.001)
    ender.exit()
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
