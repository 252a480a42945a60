"""Lifecycle calls racing each other, and instances freed while callbacks for them arrive: no call
on a given-back library object, no lost answer, no crash, no hang."""
import gc
import os
import subprocess
import sys
import textwrap
import threading
import time

import pytest

from modules import MODULES, each

TESTS = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60.0  # seconds a subprocess scenario may take

# Per module: its stand-in library and control prefix, and a callback the stand-in floods.
LIBRARY = {"future": ("libQXApi.so", "qxtd_"), "stock": ("libQXApi.so", "qxtd_"),
           "market": ("libQXMarketApi.so", "qxmd_")}
FLOOD = {"future": "OnRtnOrder", "stock": "OnRtnOrder", "market": "OnRtnTradeDate"}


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


# A request answered by exactly one callback that carries its request id.
ANSWERED = {
    "future": ("reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "onRspUserLogout"),
    "stock": ("reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "onRspUserLogout"),
    "market": ("reqBrokerData", {"ContCode": "c"}, "onRtnBrokerData"),
}


@each()
def test_a_request_never_reaches_an_object_before_the_instance_is_registered(m, ctl):
    """With a library that answers inside the request, a request accepted while another thread ends
    and makes the session anew is answered all the same."""
    request, fields, answer = ANSWERED[m.name]
    answers = []

    def note(self, *args):
        answers.append(args[-2])  # the request id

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


def run_script(body, m):
    """Runs a scenario in a fresh interpreter (a crash or a hang must fail the test, not the run)."""
    prelude = textwrap.dedent(f"""\
        import gc, os, sys, threading, time
        sys.path.insert(0, {TESTS!r})
        import {m.module.__name__} as mod
        from qxtest import control_for
        ctl = control_for(mod, *{LIBRARY[m.name]!r})
        """)
    try:
        proc = subprocess.run([sys.executable, "-c", prelude + textwrap.dedent(body)], capture_output=True,
                              text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"the program hangs; its output: {e.stdout!r} {e.stderr!r}")
    assert proc.returncode == 0, f"ended with {proc.returncode}: {proc.stdout[-2000:]} {proc.stderr[-2000:]}"
    return proc.stdout


@each()
def test_the_garbage_collector_never_frees_an_instance_inside_its_own_callback(m):
    """An instance dropped while a reference cycle holds it is freed by whichever thread collects
    next, the library's included: never while one of its callbacks is building or calling."""
    callback = FLOOD[m.name]
    out = run_script(f"""
        gc.set_threshold(1, 1, 1)
        kept = []
        armed = False

        class Cycle(mod.{m.cls.__name__}):
            def __init__(self):
                super().__init__()
                self.handler = self.{m.hook(callback)}  # a cycle: the bound method holds self

            def {m.hook(callback)}(self, data, *rest):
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
            flood = ctl.flood({m.family + '::' + callback!r}, record, count=1_000_000, threads=1)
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
        """, m)
    assert "violations 0" in out


# Two modules' classes in one: the class inherits both, both __init__s and create methods run.
PAIRS = [(a, b) for i, a in enumerate(MODULES) for b in MODULES[i + 1:]]


@pytest.mark.parametrize("first,second", PAIRS, ids=lambda m: m.name)
def test_an_instance_of_two_modules_classes_dropped_without_exit(first, second):
    """While one base gives back its library object, callbacks keep arriving for the other base."""
    out = run_script(f"""
        import {second.module.__name__} as other
        ctl2 = control_for(other, *{LIBRARY[second.name]!r})

        class Both(mod.{first.cls.__name__}, other.{second.cls.__name__}):
            def __init__(self):
                mod.{first.cls.__name__}.__init__(self)
                other.{second.cls.__name__}.__init__(self)

            def {first.hook(FLOOD[first.name])}(self, *args):
                pass

            def {second.hook(FLOOD[second.name])}(self, *args):
                pass

        for _ in range(10):
            api = Both()
            api.{first.create}(False)
            api.{second.create}(False)
            floods = [ctl.flood({first.family + '::' + FLOOD[first.name]!r}, count=1_000_000, threads=2),
                      ctl2.flood({second.family + '::' + FLOOD[second.name]!r}, count=1_000_000, threads=2)]
            time.sleep(0.02)
            del api
            gc.collect()
            for f in floods:
                f.stop()
                f.wait()
        ctl.wait_idle()
        ctl2.wait_idle()
        print("violations", ctl.violations() + ctl2.violations())
        """, first)
    assert "violations 0" in out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_making_the_session_anew_while_another_thread_ends_it(m, end):
    """A reconnect handler (create and init from a hook) while the main thread ends the session: the
    end waits for the hook in flight, and the hook must not wait for the end."""
    callback = m.int_callback
    out = run_script(f"""
        class Reconnect(mod.{m.cls.__name__}):
            calls = 0

            def {m.hook(callback)}(self, *args):
                time.sleep(0.3)  # the main thread is in {end}() by now, waiting for this callback
                try:
                    self.{m.create}(False)
                    self.init()
                    self.calls += 1
                except RuntimeError as e:
                    print("refused:", e, flush=True)

        api = Reconnect()
        api.{m.create}(False)
        ctl.fire({m.family + '::' + callback!r}, reqid=1)
        time.sleep(0.1)
        api.{end}()
        ctl.wait_idle()
        print("reconnected", api.calls, flush=True)
        try:
            api.exit()
        except RuntimeError:
            pass
        del api
        gc.collect()
        ctl.wait_idle()
        print("violations", ctl.violations())
        """, m)
    assert "violations 0" in out
    assert "reconnected" in out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_hooks_making_the_session_anew_race_an_end(m, end):
    """The same without a pause in the hook, many rounds: no deadlock, no call on a given-back
    object, every object given back once."""
    callback = m.int_callback
    out = run_script(f"""
        created = ctl.objects({m.family!r})

        class Reconnect(mod.{m.cls.__name__}):
            def {m.hook(callback)}(self, *args):
                try:
                    self.{m.create}(False)
                    self.init()
                except RuntimeError:
                    pass

        api = Reconnect()
        for _ in range(200):
            try:
                api.{m.create}(False)
            except RuntimeError:
                pass
            ctl.fire({m.family + '::' + callback!r}, reqid=1)
            try:
                api.{end}()
            except RuntimeError:
                pass
        ctl.wait_idle()
        try:
            api.exit()
        except RuntimeError:
            pass
        del api
        gc.collect()
        ctl.wait_idle()
        print("made", ctl.objects({m.family!r}) - created, "released", ctl.calls({m.lib + "Release"!r}))
        print("violations", ctl.violations())
        """, m)
    assert "violations 0" in out
    made, released = (int(w) for w in out.split("made ")[1].split()[::2][:2])
    assert made == released, out
