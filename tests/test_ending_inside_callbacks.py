"""Sessions ended from Python code running inside callbacks (hooks, finalizers, signal handlers,
another session's hooks): the end returns at once, no hook of the object is called after it, and
the library object is given back on a thread of the module's own once the calls in progress on it
have returned, never inside one of its callbacks (the strict stand-in counts that as a violation)."""
import queue
import time

import pytest

import programs
from modules import MODULES, each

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


# A refused give-back, and what the library sees in the end: RegisterSpi calls (the registration
# included) and Release calls (refused ones included).
REFUSALS = [
    pytest.param("main", "exit", "RegisterSpi", 1, (3, 1), id="exit-unregistration"),
    pytest.param("main", "exit", "Release", 1, (2, 2), id="exit-release"),
    pytest.param("main", "release", "Release", 1, (2, 2), id="release-release"),
    pytest.param("hook", "exit", "RegisterSpi", 1, (3, 1), id="hook-exit-unregistration"),
    pytest.param("hook", "release", "Release", 1, (2, 2), id="hook-release-release"),
    # Refused again at destruction: the library keeps its pointer, so the memory is kept for it.
    pytest.param("main", "exit", "RegisterSpi", 2, (3, 0), id="destruction-refused-too"),
]


@pytest.mark.parametrize("where, end, refused, times, seen", REFUSALS)
@each()
def test_a_refused_give_back_leaves_the_object_known_to_the_instance(m, where, end, refused, times, seen):
    out = programs.run_script(m, "refused_give_back.py", timeout=TIMEOUT, where=where, end=end, refused=refused,
                              times=times)
    tally = programs.tally(out, "violations")
    assert tally == dict(zip(("violations", "registrations", "releases", "called"), (0, *seen, 0)))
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
