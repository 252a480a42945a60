"""Lifecycle calls from hooks while the library may be waiting for those very hooks: nothing waits
for a thread that waits for it, every library object is given back once, none is called after, and
no end, wherever it is made, has the library give the object back inside one of its callbacks (the
stand-in, strict, counts that as a violation). The programs are tests/scripts/reentry.py."""
import pytest

import programs
from modules import each

TIMEOUT = 60.0  # seconds a program may take; a deadlock ends it there


def run(m, scenario, **extra):
    """Runs `scenario` of reentry.py for module `m` in a process of its own; what it printed."""
    out = programs.run_script(m, "reentry.py", timeout=TIMEOUT, scenario=scenario, **extra)
    tally = programs.tally(out, "violations")
    assert tally["violations"] == 0, "a library call reached a given-back object"
    assert tally["made"] == tally["released"] > 0, f"objects made and given back differ: {tally}"
    return out


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_reconnecting_its_own_session_while_another_thread_ends_it(m, end):
    """The common reconnect handler (init() from the disconnection hook) against the main thread's
    end: the end waits for the hook's init and gives the object back itself, outside the hook; the
    hook must not wait for the end."""
    run(m, "reconnecting", end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_two_sessions_reconnecting_each_other_while_another_thread_ends_both(m, end):
    """Each session's disconnection hook calls the other's init while the main thread ends both: no
    session is given back on the other's callback thread, where each would wait for the other."""
    run(m, "reconnecting_each_other", end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_ending_a_session_whose_call_is_on_its_own_thread(m, end):
    """A library calling another instance's hook inside init on the calling thread, and that hook
    ending the session init was called on: the end cannot wait for the init further up its own
    thread; the object is given back once the init has returned."""
    run(m, "ended_inside_anothers_init", end=end)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_a_hook_ending_its_own_session_inside_init(m, end):
    """A library whose Init waits for the callback it sends (here: sends it on the calling thread),
    and a hook of that callback that ends the session: init returns, the object is given back once."""
    run(m, "ended_on_connect_inside_init", end=end)


@each()
def test_requests_answered_inside_the_call_whose_hook_ends_the_session(m):
    """A library answering inside the request, a hook that ends the session from that answer: the
    request returns, the object is given back after the library has returned from it."""
    request, fields, answer = m.answered_once
    run(m, "ended_by_an_answer_inside_the_request", request=request, fields=fields, answer=answer)


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_init_waiting_for_a_callback_whose_hook_ends_the_session(m, end):
    """A library whose Init waits for the callback in flight on another thread (here: the sink is
    busy with it), and that callback's hook ends the session: neither waits for the other."""
    run(m, "init_waits_for_the_ending_hook", end=end)
