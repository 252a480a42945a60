"""Lifecycle calls racing each other, and instances freed while callbacks for them arrive: no call
on a given-back library object, no lost answer, no crash, no hang."""
import gc
import textwrap
import threading
import time

import pytest

import programs
from modules import MODULES, each

TIMEOUT = 60.0  # seconds a scenario may take


def run_threads(*targets, seconds=1.0):
    """Runs each target(stop_event) in a thread of its own for `seconds`; every thread must end."""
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
    time.sleep(seconds)
    stop.set()
    for t in threads:
        t.join(TIMEOUT)
        assert not t.is_alive(), "a lifecycle thread hangs"
    assert not errors, errors


def looping(call):
    """A thread body calling `call` until stopped; RuntimeError is the other thread's doing."""
    def body(stop):
        while not stop.is_set():
            try:
                call()
            except RuntimeError:
                pass
    return body


def run(m, body):
    """Runs a scenario in a process of its own (a crash or a hang fails the test, not the run)."""
    program = f"import gc, time\nimport {m.module.__name__} as mod\n" + textwrap.dedent(body)
    return programs.run(m, program.replace("{", "{{").replace("}", "}}"), timeout=TIMEOUT)


def flooded(m):
    """A data callback the stand-in floods (as the control names it), and its hook."""
    callback = dict(m.hooked)["data"]
    return m.family + "::" + callback, m.hook(callback)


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
    run_threads(looping(lambda: getattr(api, m.create)(False)), looping(getattr(api, end)))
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
    callback, hook = flooded(m)
    out = run(m, f"""
        gc.set_threshold(1, 1, 1)
        kept = []
        armed = False

        class Cycle(mod.{m.cls.__name__}):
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
            api.{m.create}(False)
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
        """)
    assert "violations 0" in out


# Two modules' classes in one: the class inherits both, both __init__s and create methods run.
PAIRS = [(a, b) for i, a in enumerate(MODULES) for b in MODULES[i + 1:]]


@pytest.mark.parametrize("first,second", PAIRS, ids=lambda m: m.name)
def test_an_instance_of_two_modules_classes_dropped_without_exit(first, second):
    """While one base gives back its library object, callbacks keep arriving for the other base."""
    (callback1, hook1), (callback2, hook2) = flooded(first), flooded(second)
    other = programs.fields(second)
    out = run(first, f"""
        import {second.module.__name__} as other
        from qxtest import Control
        ctl2 = Control({other["library"]!r}, {other["prefix"]!r})

        class Both(mod.{first.cls.__name__}, other.{second.cls.__name__}):
            def __init__(self):
                mod.{first.cls.__name__}.__init__(self)
                other.{second.cls.__name__}.__init__(self)

            def {hook1}(self, *args):
                pass

            def {hook2}(self, *args):
                pass

        for _ in range(10):
            api = Both()
            api.{first.create}(False)
            api.{second.create}(False)
            floods = [ctl.flood({callback1!r}, count=1_000_000, threads=2),
                      ctl2.flood({callback2!r}, count=1_000_000, threads=2)]
            time.sleep(0.02)
            del api
            gc.collect()
            for f in floods:
                f.stop()
                f.wait()
        ctl.wait_idle()
        ctl2.wait_idle()
        print("violations", ctl.violations() + ctl2.violations())
        """)
    assert "violations 0" in out


def reconnecting(m, pause):
    """A class whose connection hook makes the session anew (create and init), after `pause`."""
    return f"""
        import threading
        hooked = threading.Event()

        class Reconnect(mod.{m.cls.__name__}):
            calls = 0

            def {m.hook(m.int_callback)}(self, *args):
                hooked.set()
                time.sleep({pause})
                try:
                    self.{m.create}(False)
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


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_making_the_session_anew_while_another_thread_ends_it(m, end):
    """A reconnect handler while the main thread ends the session: the end waits for the hook in
    flight, and the hook must not wait for the end."""
    out = run(m, reconnecting(m, 0.3) + f"""
        api = Reconnect()
        api.{m.create}(False)
        ctl.fire({m.family + "::" + m.int_callback!r}, reqid=1)
        assert hooked.wait(30)  # not before: the end would take the callback back undelivered
        api.{end}()  # the hook wakes while this waits for it
        ctl.wait_idle()
        print("reconnected", api.calls, flush=True)
        end_all()
        """)
    assert "violations 0" in out
    assert "reconnected 1" in out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_hooks_making_the_session_anew_race_an_end(m, end):
    """The same without a pause in the hook, many rounds: no deadlock, no call on a given-back
    object, every object given back once."""
    out = run(m, reconnecting(m, 0) + f"""
        created = ctl.objects({m.family!r})
        api = Reconnect()
        for _ in range(200):
            try:
                api.{m.create}(False)
            except RuntimeError:
                pass  # refused while the hook's end is under way
            ctl.fire({m.family + "::" + m.int_callback!r}, reqid=1)
            try:
                api.{end}()
            except RuntimeError:
                pass  # the hook's session was ended already
        ctl.wait_idle()
        end_all()
        print("made", ctl.objects({m.family!r}) - created, "released", ctl.calls({m.lib + "Release"!r}))
        """)
    assert "violations 0" in out
    made, released = (int(w) for w in out.split("made ")[1].split()[::2][:2])
    assert made == released, out
