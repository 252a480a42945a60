"""Lifecycle calls racing each other, and instances freed while callbacks for them arrive: no call
on a given-back library object, no lost answer, no crash, no hang."""
import gc
import threading
import time

import pytest

import programs
from modules import MODULES, each

TIMEOUT = 60.0  # seconds a scenario may take


def run_threads(*targets, seconds):
    """Runs each target(stop_event) in a thread of its own until every one has returned, or for
    `seconds` at the most (the event is set then); every thread must end."""
    stop = threading.Event()
    errors = []

    def guarded(target):
        try:
            target(stop)
        except BaseException as e:  # noqa: BLE001 - reported to the test body below
            errors.append(e)

    threads = [threading.Thread(target=guarded, args=(t,), daemon=True) for t in targets]
    for t in threads:
        t.start()
    deadline = time.monotonic() + seconds
    for t in threads:
        t.join(max(0.0, deadline - time.monotonic()))
    stop.set()
    for t in threads:
        t.join(TIMEOUT)
        assert not t.is_alive(), "a lifecycle thread hangs"
    assert not errors, errors


def racing(*calls, rounds):
    """Thread bodies, one per call, each making its call again and again until every one has been
    made `rounds` times (or until stopped): the faster call keeps racing the slower one to the end.
    RuntimeError is the other thread's doing."""
    made = [0] * len(calls)

    def body(i):
        def run(stop):
            while not stop.is_set() and min(made) < rounds:
                try:
                    calls[i]()
                except RuntimeError:
                    pass
                made[i] += 1
        return run
    return [body(i) for i in range(len(calls))]


def run(m, script, **extra):
    """Runs a scenario of tests/scripts in a process of its own (a crash or a hang fails the test, not
    the run); what it printed."""
    return programs.run_script(m, script, timeout=TIMEOUT, **extra)


def released_once(m, ctl, created_before):
    """Every library object made since `created_before` was given back exactly once."""
    gc.collect()
    ctl.wait_idle()
    created = ctl.objects(m.family) - created_before
    assert created > 0
    assert ctl.violations() == 0, "a library call reached a given-back object"
    assert ctl.calls(m.lib + "Release") == created, "objects made and objects given back differ"


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_create_racing_an_end_never_reaches_a_given_back_object(m, ctl, end):
    created_before = ctl.objects(m.family)
    api = m.cls()
    run_threads(*racing(lambda: getattr(api, m.create)(False), getattr(api, end), rounds=100), seconds=2.0)
    del api  # destruction gives back the objects that were replaced but never ended
    released_once(m, ctl, created_before)


@each()
def test_a_request_never_reaches_an_object_before_the_instance_is_registered(m, ctl):
    """With a library that answers inside the request, a request accepted while another thread ends
    and makes the session anew is answered all the same."""
    request, fields, answer = m.answered_once
    answers = []

    def note(self, *args):
        answers.append(args[-2])  # the request id

    # Every new object takes requests at once, so that one reaching an object before the instance
    # is registered with it would be accepted and its answer lost.
    ctl.set_start_connected(True)
    api = type("Answered", (m.cls,), {answer: note})()
    created_before = ctl.objects(m.family)
    getattr(api, m.create)(False)
    ctl.set_sync(True)
    accepted = []
    rounds = threading.Event()

    def requests(stop):
        send = getattr(api, request)
        reqid = 0
        while not stop.is_set() and not rounds.is_set():
            reqid += 1
            try:
                if send(fields, reqid):  # the library took it
                    accepted.append(reqid)
            except RuntimeError:
                pass  # between the other thread's exit and create

    def cycles(stop):
        for _ in range(2000):
            if stop.is_set():
                break
            api.exit()
            getattr(api, m.create)(False)
        rounds.set()

    run_threads(requests, cycles, seconds=5.0)
    ctl.set_sync(False)
    api.exit()
    assert accepted, "no request went through"
    lost = sorted(set(accepted) - set(answers))
    assert not lost, f"{len(lost)} accepted requests were never answered: {lost[:10]}"
    del api
    released_once(m, ctl, created_before)


@each()
def test_the_garbage_collector_never_frees_an_instance_inside_its_own_callback(m):
    """An instance dropped while a reference cycle holds it is freed by whichever thread collects
    next, the library's included: never while one of its callbacks is building or calling."""
    assert programs.tally(run(m, "collected_in_a_callback.py"), "violations") == {"violations": 0}


@each()
def test_an_instance_dropped_while_its_hook_runs_is_destroyed_outside_its_callbacks(m):
    """The main thread drops the last reference of its own while a hook runs; the callback's hold
    goes last, and the instance's destruction (which gives its library object back) happens on a
    thread of the module's own, not inside the library's callback."""
    out = run(m, "dropped_while_its_hook_runs.py")
    assert programs.tally(out, "violations") == {"violations": 0}


@each()
def test_instances_dropped_in_their_hooks_while_the_main_thread_waits_are_destroyed_outside_them(m):
    """However many there are: none is destroyed inside its own callback, each soon after it."""
    out = run(m, "many_dropped_by_their_hooks.py")
    assert programs.tally(out, "violations") == {"violations": 0, "released": 48}


PAIRS = [(a, b) for i, a in enumerate(MODULES) for b in MODULES[i + 1:]]


@pytest.mark.parametrize("first,second", PAIRS, ids=lambda m: m.name)
def test_an_instance_of_two_modules_classes_dropped_without_exit(first, second):
    """While one base gives back its library object, callbacks keep arriving for the other base."""
    other = programs.other_fields(second)
    assert programs.tally(run(first, "two_modules_dropped.py", **other), "violations") == {"violations": 0}


def made_anew(m, rounds, pause, end):
    """Runs made_anew_by_a_hook.py for module `m`; what it printed. Every object the hooks made is
    given back once."""
    out = run(m, "made_anew_by_a_hook.py", rounds=rounds, pause=pause, end=end)
    assert programs.tally(out, "violations") == {"violations": 0}
    tally = programs.tally(out, "made")
    assert tally["made"] == tally["released"], out
    return out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_making_the_session_anew_while_another_thread_ends_it(m, end):
    """A reconnect handler while the main thread ends the session: the end waits for the hook in
    flight, and the hook must not wait for the end."""
    out = made_anew(m, "one", pause=0.3, end=end)
    assert programs.tally(out, "reconnected") == {"reconnected": 1}


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_hooks_making_the_session_anew_race_an_end(m, end):
    """The same without a pause in the hook, many rounds: no deadlock, no call on a given-back
    object, every object given back once."""
    made_anew(m, "many", pause=0, end=end)
