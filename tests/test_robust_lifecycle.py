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


# What every program run here starts with.
HEAD = """\
import gc, time
import {module} as mod
"""


def run(m, body, **extra):
    """Runs a scenario in a process of its own (a crash or a hang fails the test, not the run)."""
    return programs.run(m, HEAD + body, timeout=TIMEOUT, **extra)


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


CYCLE = """
gc.set_threshold(1, 1, 1)
kept = []
armed = False


class Cycle(mod.{cls}):
    def __init__(self):
        super().__init__()
        self.handler = self.{hook}  # a cycle: the bound method holds self

    def {hook}(self, data, *rest):
        global armed
        kept.append(data)  # the next callback's dicts are new objects: they start collections
        if armed:
            armed = False
            gc.enable()  # the next collection starts on this thread, with the next dicts


record = bytes(4096)  # longer than any record: every field is read
for _ in range(20):
    gc.disable()  # the instance and its cycle stay young until the hook enables collections
    api = Cycle()
    api.{create}(False)
    flood = ctl.flood({callback!r}, record, count=1_000_000, threads=1)
    time.sleep(0.01)
    del api
    armed = True
    time.sleep(0.05)
    flood.stop()
    flood.wait()
    kept.clear()
gc.enable()
gc.collect()
ctl.wait_idle()
print("violations", ctl.violations())
"""


@each()
def test_the_garbage_collector_never_frees_an_instance_inside_its_own_callback(m):
    """An instance dropped while a reference cycle holds it is freed by whichever thread collects
    next, the library's included: never while one of its callbacks is building or calling."""
    assert programs.tally(run(m, CYCLE), "violations") == {"violations": 0}


# The program drops its instance while one of its hooks runs: the callback's hold is the last
# reference. The destruction gives the library object back, and must not do so inside that callback.
DROPPED_IN_HOOK = """
import threading
inside, dropped = threading.Event(), threading.Event()


class Slow(mod.{cls}):
    def {int_hook}(self, *args):
        inside.set()
        dropped.wait(30)


for _ in range(5):
    released = ctl.calls({lib!r} + "Release")
    api = Slow()
    api.{create}(False)
    ctl.fire({int_callback!r}, reqid=1)
    if not inside.wait(30):
        raise SystemExit("the hook was not called")
    del api
    dropped.set()
    deadline = time.monotonic() + 30
    while ctl.calls({lib!r} + "Release") == released:
        if time.monotonic() > deadline:
            raise SystemExit("the dropped instance's library object was not given back")
        time.sleep(0.001)
    ctl.wait_idle()
    inside.clear()
    dropped.clear()
print("violations", ctl.violations(), flush=True)
"""


@each()
def test_an_instance_dropped_while_its_hook_runs_is_destroyed_outside_its_callbacks(m):
    """The main thread drops the last reference of its own while a hook runs; the callback's hold
    goes last, and the instance's destruction (which gives its library object back) happens on a
    thread of the module's own, not inside the library's callback."""
    out = run(m, DROPPED_IN_HOOK, int_hook=m.hooked_int.hook, int_callback=m.hooked_int.fired, lib=m.lib)
    assert programs.tally(out, "violations") == {"violations": 0}


# Many instances, each dropped by its own hook (the callback's hold the last reference) while the
# main thread waits and so runs nothing of Python: more than the interpreter's queue of calls for
# the main thread would have room for, one each.
MANY_DROPPED_IN_HOOKS = """
import threading
COUNT = 48
apis = []
go, all_dropped = threading.Event(), threading.Event()


class Dropped(mod.{cls}):
    def {int_hook}(self, *args):
        go.wait(30)
        apis.remove(self)
        if not apis:
            all_dropped.set()


released = ctl.calls({lib!r} + "Release")
first = ctl.objects({family!r})
for _ in range(COUNT):
    apis.append(Dropped())
    apis[-1].{create}(False)
for k in range(COUNT):
    ctl.fire({int_callback!r}, reqid=1, api=first + k + 1)  # each hook waits for `go`
go.set()
if not all_dropped.wait(30):  # the hooks run while this waits
    raise SystemExit("the hooks did not run")
deadline = time.monotonic() + 30
while ctl.calls({lib!r} + "Release") - released < COUNT:
    if time.monotonic() > deadline:
        raise SystemExit("the dropped instances' library objects were not given back")
    time.sleep(0.001)
ctl.wait_idle()
print("violations", ctl.violations(), "released", ctl.calls({lib!r} + "Release") - released, flush=True)
"""


@each()
def test_instances_dropped_in_their_hooks_while_the_main_thread_waits_are_destroyed_outside_them(m):
    """However many there are: none is destroyed inside its own callback, each soon after it."""
    out = run(m, MANY_DROPPED_IN_HOOKS, int_hook=m.hooked_int.hook, int_callback=m.hooked_int.fired, lib=m.lib)
    assert programs.tally(out, "violations") == {"violations": 0, "released": 48}


# Two modules' classes in one: the class inherits both, both __init__s and create methods run. The
# second module's names are the program's fields with "other_" before them.
BOTH = """
import {other_module} as other
ctl2 = Control({other_library!r}, {other_prefix!r})


class Both(mod.{cls}, other.{other_cls}):
    def __init__(self):
        mod.{cls}.__init__(self)
        other.{other_cls}.__init__(self)

    def {hook}(self, *args):
        pass

    def {other_hook}(self, *args):
        pass


for _ in range(10):
    api = Both()
    api.{create}(False)
    api.{other_create}(False)
    floods = [ctl.flood({callback!r}, count=1_000_000, threads=2),
              ctl2.flood({other_callback!r}, count=1_000_000, threads=2)]
    time.sleep(0.02)
    del api
    gc.collect()
    for f in floods:
        f.stop()
        f.wait()
ctl.wait_idle()
ctl2.wait_idle()
print("violations", ctl.violations() + ctl2.violations())
"""

PAIRS = [(a, b) for i, a in enumerate(MODULES) for b in MODULES[i + 1:]]


@pytest.mark.parametrize("first,second", PAIRS, ids=lambda m: m.name)
def test_an_instance_of_two_modules_classes_dropped_without_exit(first, second):
    """While one base gives back its library object, callbacks keep arriving for the other base."""
    other = {"other_" + name: value for name, value in programs.fields(second).items()}
    assert programs.tally(run(first, BOTH, **other), "violations") == {"violations": 0}


# A class whose connection hook makes the session anew (create and init), after `pause` seconds.
RECONNECTING = """
import threading
hooked = threading.Event()


class Reconnect(mod.{cls}):
    calls = 0

    def {int_hook}(self, *args):
        hooked.set()
        time.sleep({pause})
        try:
            self.{create}(False)
            self.init()
            self.calls += 1
        except RuntimeError as e:
            print("refused:", e, flush=True)


def end_all():
    global api
    try:
        api.exit()
    except RuntimeError:
        pass  # ended already
    api = None  # destruction gives back what the hooks made
    gc.collect()
    ctl.wait_idle()
    print("violations", ctl.violations())
"""


def reconnecting(m, program, pause, end):
    """Runs `program` after the Reconnect class of module `m`; what it printed."""
    return run(m, RECONNECTING + program, pause=pause, end=end, int_hook=m.hooked_int.hook,
               int_callback=m.hooked_int.fired, lib=m.lib)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_making_the_session_anew_while_another_thread_ends_it(m, end):
    """A reconnect handler while the main thread ends the session: the end waits for the hook in
    flight, and the hook must not wait for the end."""
    out = reconnecting(m, """
api = Reconnect()
api.{create}(False)
ctl.fire({int_callback!r}, reqid=1)
assert hooked.wait(30)  # not before: the end would take the callback back undelivered
api.{end}()  # the hook wakes while this waits for it
ctl.wait_idle()
print("reconnected", api.calls, flush=True)
end_all()
""", pause=0.3, end=end)
    assert programs.tally(out, "violations") == {"violations": 0}
    assert programs.tally(out, "reconnected") == {"reconnected": 1}


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_hooks_making_the_session_anew_race_an_end(m, end):
    """The same without a pause in the hook, many rounds: no deadlock, no call on a given-back
    object, every object given back once."""
    out = reconnecting(m, """
created = ctl.objects({family!r})
api = Reconnect()
for _ in range(200):
    try:
        api.{create}(False)
    except RuntimeError:
        pass  # refused while the hook's end is under way
    ctl.fire({int_callback!r}, reqid=1)
    try:
        api.{end}()
    except RuntimeError:
        pass  # the hook's session was ended already
ctl.wait_idle()
end_all()
print("made", ctl.objects({family!r}) - created, "released", ctl.calls({lib!r} + "Release"))
""", pause=0, end=end)
    assert programs.tally(out, "violations") == {"violations": 0}
    tally = programs.tally(out, "made")
    assert tally["made"] == tally["released"], out
