"""Sessions ended from Python code running inside callbacks (hooks, finalizers, signal handlers,
another session's hooks): the end returns at once, no hook of the object is called after it, and
the library object is given back on a thread of the module's own once the calls in progress on it
have returned, never inside one of its callbacks (the strict stand-in counts that as a violation)."""
import ctypes
import ctypes.util
import gc
import queue
import threading
import time

import pytest

import programs
from modules import MODULES, each
from qxtest import next_event

TIMEOUT = 60.0


@pytest.mark.parametrize("end", ["exit", "release"])
@pytest.mark.parametrize("way", ["hook", "finalizer", "signal"])
@each()
def test_an_end_inside_the_instances_own_callback_is_given_back_outside_it(m, way, end):
    out = programs.run_script(m, "end_inside_a_callback.py", timeout=TIMEOUT, way=way, end=end)
    assert programs.tally(out, "violations") == {"violations": 0, "released": 5, "late": 0, "results": 5}


def pairs():
    """(pair kind, first module, second module): two instances of each module, and an instance
    (or the two bases of one) of each two modules."""
    out = [pytest.param("instances", m, m, id=f"instances-{m.name}") for m in MODULES]
    for i, first in enumerate(MODULES):
        for second in MODULES[i + 1:]:
            for pair in ("modules", "bases"):
                out.append(pytest.param(pair, first, second, id=f"{pair}-{first.name}-{second.name}"))
    return out


@pytest.mark.parametrize("end", ["exit", "release"])
@pytest.mark.parametrize("pair, first, second", pairs())
def test_hooks_ending_each_others_sessions(pair, first, second, end):
    """Each end is made inside a callback that the other end's give-back waits for: neither waits."""
    other = programs.other_fields(second)
    if pair == "bases":
        # One instance has one hook of a name: the second base's callback must call another.
        cb = next(cb for cb in second.callbacks if cb.hook not in first.hooks)
        other.update(other_int_callback=cb.fired, other_int_hook=cb.hook)
    out = programs.run_script(first, "end_each_other.py", timeout=TIMEOUT, pair=pair, end=end, **other)
    tally = programs.tally(out, "violations")
    assert tally == {"violations": 0, "made": 40, "released": 40}


# A refused give-back, whether the program then makes a new object on the instance, and what the
# library sees in the end: RegisterSpi calls (the registrations included) and Release calls
# (refused ones included).
REFUSALS = [
    pytest.param("main", "exit", "RegisterSpi", 1, False, (3, 1), id="exit-unregistration"),
    pytest.param("main", "exit", "Release", 1, False, (2, 2), id="exit-release"),
    pytest.param("main", "release", "Release", 1, False, (2, 2), id="release-release"),
    pytest.param("hook", "exit", "RegisterSpi", 1, False, (3, 1), id="hook-exit-unregistration"),
    pytest.param("hook", "release", "Release", 1, False, (2, 2), id="hook-release-release"),
    # Refused again at destruction: the library keeps its pointer, so the memory is kept for it.
    pytest.param("main", "exit", "RegisterSpi", 2, False, (3, 0), id="destruction-refused-too"),
    # The new object is registered, and given back with the refused one at destruction.
    pytest.param("main", "exit", "RegisterSpi", 1, True, (5, 2), id="exit-unregistration-then-anew"),
    pytest.param("hook", "exit", "RegisterSpi", 1, True, (5, 2), id="hook-exit-unregistration-then-anew"),
    pytest.param("hook", "release", "Release", 1, True, (4, 3), id="hook-release-release-then-anew"),
]


@pytest.mark.parametrize("where, end, refused, times, anew, seen", REFUSALS)
@each()
def test_a_refused_give_back_leaves_the_object_known_to_the_instance(m, where, end, refused, times, anew, seen):
    """Its callbacks reach no hook once the end has returned (or raised), until a new object is
    made: those of the new one do."""
    out = programs.run_script(m, "refused_give_back.py", timeout=TIMEOUT, where=where, end=end, refused=refused,
                              times=times, anew=anew)
    tally = programs.tally(out, "violations")
    names = ("violations", "registrations", "releases", "late", "anew", "called")
    assert tally == dict(zip(names, (0, *seen, 0, int(anew), 0)))
    said = f"{m.lib}{refused} refused"
    if where == "main":
        assert f"refused: {said}\n" in out  # the end raised what the library raised
    if where == "hook" or times > 1:
        # A give-back nobody can be told of (on a thread of its own, or in a destructor) is printed.
        assert f"giving the library object back failed: {said}\n" in out


@pytest.mark.parametrize("main", ["waits", "ends"])
@each()
def test_an_instance_dropped_by_its_hook_goes_whatever_the_main_thread_does(m, main):
    out = programs.run_script(m, "dropped_by_its_hook.py", timeout=TIMEOUT, main=main)
    assert out == "gone released 1\n"


def droppers():
    """(module of the dropped instance, module of the instance whose hook drops it): each module by
    itself, and each two modules."""
    out = [pytest.param(m, m, id=f"{m.name}-by-{m.name}") for m in MODULES]
    for i, dropped in enumerate(MODULES):
        for by in MODULES[i + 1:]:
            out.append(pytest.param(dropped, by, id=f"{dropped.name}-by-{by.name}"))
    return out


@pytest.mark.parametrize("way", ["clear", "rebind", "cycle"])
@pytest.mark.parametrize("dropped, by", droppers())
def test_an_instance_dropped_inside_another_instances_hook_is_given_back_outside_it(dropped, by, way):
    rounds = 4
    out = programs.run_script(dropped, "dropped_in_another_hook.py", timeout=TIMEOUT, way=way, rounds=rounds,
                              **programs.other_fields(by))
    # X, Z and Y made in each round, the one the program ends in included, and given back once each.
    made = 3 * (rounds + 1)
    assert programs.tally(out, "violations") == {"violations": 0, "inside": 0, "late": 0, "made": made,
                                                 "released": made}


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_that_ends_its_session_and_makes_a_new_one_gets_the_new_ones_callbacks(ctl, m, end):
    """The ended object's give-back is still to come when the hook makes the new one: the new
    object's callbacks cannot be told from the old one's, and are not held back."""
    hook = m.hooked_int.hook
    seen = queue.Queue()

    def anew(self, reason):
        if reason == 1:
            getattr(self, end)()
            getattr(self, m.create)(False)
        seen.put(reason)  # after the new object is made: the test fires at it next

    api = type("Anew", (m.cls,), {hook: anew})()
    getattr(api, m.create)(False)
    ctl.set_answers(False)
    ctl.fire(m.hooked_int.fired, reqid=1)
    assert seen.get(timeout=10) == 1
    ctl.fire(m.hooked_int.fired, reqid=2)  # the newest object: the new one
    assert seen.get(timeout=10) == 2
    api.exit()
    deadline = time.monotonic() + 30
    while ctl.calls(m.lib + "Release") < 2:
        assert time.monotonic() < deadline, "the first object was not given back"
        time.sleep(0.001)


def until(done, what, timeout=30.0):
    deadline = time.monotonic() + timeout
    while not done():
        assert time.monotonic() < deadline, f"timed out waiting for {what}"
        time.sleep(0.001)


@pytest.mark.parametrize("end", ["exit", "release"])
@pytest.mark.parametrize("made", ["by-the-program", "by-the-hook"])
@each()
def test_an_ended_objects_callbacks_reach_no_hook_once_a_new_one_is_ended_or_made_by_the_program(ctl, m, made, end):
    """A hook ends the first object and stays in its callback, so the give-back waits. A new object
    made by the program's thread is made once the first is given back; one made by that hook is not
    (its callbacks cannot be told from the first's), and ending it holds the first's back again. The
    first object's callbacks queued behind the hook never reach one."""
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    ended, go = threading.Event(), threading.Event()
    seen = []  # what the hook got after the first end

    def on_int(self, reason):
        if reason != 1:
            seen.append(reason)
            return
        getattr(self, end)()
        if made == "by-the-hook":
            getattr(self, m.create)(False)
        ended.set()
        go.wait(20)  # keeps the first object's callback in flight: its give-back waits for it

    api = type("EndsInItsHook", (m.cls,), {hook: on_int})()
    getattr(api, m.create)(False)
    first = ctl.objects(m.family)  # its number, in the order the stand-in made its objects
    ctl.set_answers(False)
    ctl.fire(callback, reqid=1)
    assert ended.wait(10)
    for reason in range(2, 6):
        ctl.fire(callback, reqid=reason, api=first)  # queued behind the hook on the first object's thread
    if made == "by-the-program":
        # Time enough for the create to return before the hook does, unless it waits for the give-back.
        timer = threading.Timer(0.5, go.set)
        timer.start()
        getattr(api, m.create)(False)
        assert ctl.calls(m.lib + "Release") == 1, "made before the first object was given back"
        timer.join(10)
        ctl.fire(callback, reqid=10)  # the newest object: the new one
        until(lambda: seen, "the new object's callback")
        assert seen == [10]
        getattr(api, end)()
    else:
        getattr(api, end)()  # the object the hook made, from the program's thread
        go.set()
        until(lambda: ctl.calls(m.lib + "Release") == 2, "the first object to be given back")
        assert seen == []
    ctl.wait_idle()
    assert seen == ([10] if made == "by-the-program" else [])


@pytest.mark.parametrize("running", [False, True], ids=["fresh", "running"])
@each()
def test_a_refused_registration_releases_the_factorys_object_and_keeps_the_session(ctl, m, running):
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    api = m.recording()
    if running:
        getattr(api, m.create)(False)
    first = ctl.objects(m.family)
    ctl.refuse(m.lib + "RegisterSpi")
    with pytest.raises(RuntimeError, match=f"^{m.lib}RegisterSpi refused$"):
        getattr(api, m.create)(False)
    assert ctl.calls(m.lib + "Release") == 1  # the object the create took from the factory, once
    if not running:
        with pytest.raises(RuntimeError, match=f"call {m.create} first"):
            api.init()
        return
    ctl.set_answers(False)
    ctl.fire(callback, reqid=1, api=first)  # the session that was running
    assert next_event(api) == (hook, (1,))
    assert api.exit() == 1
    assert ctl.calls(m.lib + "Release") == 2


# How the instance came to hold no usable object, and what a call then says.
ENDED = [
    pytest.param(None, "no library object is held: call {create} first", id="never-made"),
    pytest.param("exit", "no library object is held, the last one was given back by exit: "
                         "call {create} to make a new one", id="exit"),
    pytest.param("release", "the library object was released: call {create} to make a new one", id="release"),
]


@pytest.mark.parametrize("end, said", ENDED)
@each()
def test_a_call_without_an_object_says_why(ctl, m, end, said):
    api = m.cls()
    if end:
        getattr(api, m.create)(False)
        getattr(api, end)()
    with pytest.raises(RuntimeError) as raised:
        api.init()
    assert str(raised.value) == said.format(create=m.create)


def heap_in_use():
    """The bytes the C runtime's allocator has handed out and not taken back, or None where it
    cannot tell."""
    path = ctypes.util.find_library("c")
    libc = ctypes.CDLL(path) if path else None
    if libc is None or not hasattr(libc, "mallinfo2"):
        return None

    class Info(ctypes.Structure):
        _fields_ = [(name, ctypes.c_size_t) for name in (
            "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks", "keepcost")]

    libc.mallinfo2.restype = Info

    def in_use():
        gc.collect()
        return libc.mallinfo2().uordblks + libc.mallinfo2().hblkhd
    return in_use


@pytest.mark.parametrize("where", ["main", "hook"])
@each()
def test_a_create_and_exit_cycle_leaves_nothing_on_the_instance(ctl, m, where):
    """A long-lived instance that makes and ends its object over and over grows no more than as
    many fresh instances doing it once each (what the stand-in keeps of every object it made
    included in both)."""
    in_use = heap_in_use()
    if in_use is None:
        pytest.skip("the C runtime cannot tell the memory in use")
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    ctl.set_answers(False)
    ended = threading.Event()

    def on_int(self, reason):
        self.exit()
        ended.set()

    cls = type("EndsItself", (m.cls,), {hook: on_int})
    cycles = 1000

    def cycle(api):
        getattr(api, m.create)(False)
        if where == "main":
            api.exit()
        else:
            ctl.fire(callback, reqid=1)
            assert ended.wait(10)
            ended.clear()

    def growth(instance):
        for _ in range(50):  # warm-up: the allocator's and the interpreter's own
            cycle(instance())
        until(lambda: ctl.calls(m.lib + "Release") == ctl.calls(m.lib + m.factory), "the give-backs")
        before = in_use()
        for _ in range(cycles):
            cycle(instance())
        until(lambda: ctl.calls(m.lib + "Release") == ctl.calls(m.lib + m.factory), "the give-backs")
        ctl.wait_idle()
        return in_use() - before  # a last instance not yet let go by its give-back's thread is a few bytes a cycle

    long_lived = cls()
    kept = growth(lambda: long_lived)
    fresh = growth(cls)
    # A record left per cycle is a hundred bytes and more.
    assert (kept - fresh) / cycles < 16, (kept, fresh)
