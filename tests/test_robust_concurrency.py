"""Several library threads firing into one instance while Python threads send requests, with exit in
the middle: nothing lost or duplicated before exit, nothing after it, no crash and no hang."""
import collections
import gc
import threading
import time

import pytest

from modules import each, start
from qxtest import filled

# Floods that end by exit; bounded all the same, so that a failing test cannot leave them running.
FOREVER = 200_000


def flood(ctl, m, count, threads):
    """Floods the data callback the tests override: it carries a request id, in which each flood
    thread numbers its callbacks 0, 1, 2, ..."""
    callback = m.hooked_data
    return ctl.flood(callback.fired, filled(callback.record)[0], count=count, threads=threads)


def sequenced(m, exit_at=None):
    """A subclass of the module's class that notes, per delivering thread, the request ids of the
    flooded callback, and the request ids of the answers to its `answered_once` request; with
    `exit_at`, the hook itself ends the session at that count."""

    def __init__(self):
        m.cls.__init__(self)
        self.seen = collections.defaultdict(list)
        self.answers = []
        self.count = 0
        self.exited = False
        self.after_exit = 0

    def on_flood(self, data, error, reqid, last):
        self.seen[threading.get_ident()].append(reqid)
        self.count += 1
        if self.exited:
            self.after_exit += 1
        if self.count == exit_at:
            self.exit()
            self.exited = True

    def on_answer(self, *args):  # (error or data, error), reqid, last
        self.answers.append(args[-2])
        if self.exited:
            self.after_exit += 1

    return type("Sequenced", (m.cls,), {"__init__": __init__, m.hooked_data.hook: on_flood,
                                         m.answered_once.hook: on_answer})


def check_sequences(api, delivered=None):
    """Each thread's request ids are 0, 1, 2, ...: nothing lost, nothing twice, in order; and every
    callback the library `delivered` (when given) reached the hook."""
    for ident, seq in api.seen.items():
        assert seq == list(range(len(seq))), f"thread {ident}: out of sequence"
    assert sum(len(s) for s in api.seen.values()) == api.count
    if delivered is not None:
        assert api.count == delivered


def wait_for(pred, what, timeout=60.0):
    end = time.monotonic() + timeout
    while not pred():
        assert time.monotonic() < end, f"timed out waiting for {what}"
        time.sleep(0.001)


class Requester(threading.Thread):
    """Sends the module's `answered_once` request with increasing ids until the instance holds no
    library object."""

    def __init__(self, api, m, first):
        super().__init__(daemon=True)
        self.api, self.m, self.next = api, m, first
        self.sent = []
        self.results = set()
        self.error = None

    def run(self):
        method = getattr(self.api, self.m.answered_once.method)
        req = self.m.answered_once.req
        while True:
            try:
                self.results.add(method(req, self.next))
            except RuntimeError as e:  # the other thread's exit: the instance holds nothing now
                self.error = e
                return
            self.sent.append(self.next)
            self.next += 1
            # Lets the library's threads at the interpreter lock now and then; slower once plenty
            # were sent, so that answers cannot pile up while a slow build catches up.
            if len(self.sent) > 20000:
                time.sleep(0.001)
            elif self.next % 16 == 0:
                time.sleep(0)


@pytest.mark.parametrize("threads", [1, 2, 6])
@pytest.mark.parametrize("round_", range(3))
@each()
def test_exit_in_the_middle_of_floods_and_requests(ctl, m, threads, round_):
    api = sequenced(m)()
    getattr(api, m.create)(False)
    start(api)
    floods = flood(ctl, m, count=-1, threads=threads)
    senders = [Requester(api, m, first=k * 10**8) for k in range(2)]
    for s in senders:
        s.start()
    try:
        wait_for(lambda: api.count >= 500 * (round_ + 1) and len(api.answers) >= 20, "callbacks and answers")
    finally:
        assert api.exit() == 1  # also when the wait failed: ends the floods and the senders
        api.exited = True
    for s in senders:
        s.join(10)
        assert not s.is_alive(), "a request hung"
        assert s.results == {True}
        assert "no library object" in str(s.error)
    check_sequences(api, floods.wait())
    # Answers are delivered in the order the library took the requests; the ones queued at exit
    # are dropped, so each sender's answered ids are a prefix of what it sent.
    for s in senders:
        mine = [r for r in api.answers if s.sent and s.sent[0] <= r <= s.sent[-1]]
        assert mine == s.sent[:len(mine)]
    assert ctl.calls(m.library_request(m.answered_once.method)) == sum(len(s.sent) for s in senders)
    assert api.after_exit == 0
    time.sleep(0.01)
    assert api.after_exit == 0


@each()
def test_exit_from_a_hook_on_a_library_thread(ctl, m):
    """A hook that ends the session itself, while other threads keep firing: what the library still
    delivers until the object is given back (on a thread of the module's, the strict stand-in
    checks) reaches no hook."""
    api = sequenced(m, exit_at=500)()
    getattr(api, m.create)(False)
    ctl.set_answers(False)
    delivered = flood(ctl, m, count=FOREVER, threads=4).wait()
    check_sequences(api)
    assert api.count == 500 <= delivered and api.after_exit == 0
    wait_for(lambda: ctl.calls(m.lib + "Release") == 1, "the object to be given back")


@each()
def test_create_exit_cycles_with_floods_running(ctl, m):
    ctl.set_answers(False)
    for cycle in range(25):
        api = sequenced(m)()
        getattr(api, m.create)(False)
        floods = flood(ctl, m, count=FOREVER, threads=3)
        wait_for(lambda: api.count >= 100, f"callbacks in cycle {cycle}")
        api.exit()
        api.exited = True
        check_sequences(api, floods.wait())
        assert api.after_exit == 0, f"cycle {cycle}"


@each()
def test_dropping_instances_without_exit_while_floods_run(ctl, m):
    """Destruction gives every library object back, the replaced one included, while threads fire
    into both. Callbacks that arrive while the instance is being destroyed find no Python object
    left and call no hook; the ones before reach it in sequence."""
    ctl.set_answers(False)
    for _ in range(10):
        api = sequenced(m)()
        getattr(api, m.create)(False)
        first = flood(ctl, m, count=FOREVER, threads=2)
        getattr(api, m.create)(False)  # the first object stays registered
        second = flood(ctl, m, count=FOREVER, threads=2)
        wait_for(lambda: api.count >= 200, "callbacks")
        seen = api.seen
        del api
        gc.collect()
        delivered = first.wait() + second.wait()
        for seq in seen.values():
            assert seq == list(range(len(seq)))
        assert 200 <= sum(len(s) for s in seen.values()) <= delivered


@each()
def test_session_ended_while_a_request_reads_its_dict(ctl, m):
    """Reading a value may run Python code that ends the session (here a dict subclass's item
    access): the request then refuses instead of sending to the object given back."""
    method, req, _ = m.answered_once
    api = m.cls()
    getattr(api, m.create)(False)

    ended = []

    class Ends(dict):
        def __getitem__(self, key):
            if not ended:
                ended.append(api.exit())
            return dict.__getitem__(self, key)

    with pytest.raises(RuntimeError, match="no library object"):
        getattr(api, method)(Ends(req), 1)
    assert ended == [1]
    assert ctl.calls(m.library_request(method)) == 0


@pytest.mark.parametrize("end", ["exit", "release"])
@each()
def test_lifecycle_calls_of_two_threads_never_reach_a_given_back_object(ctl, m, end):
    """init lets go of the interpreter lock inside the library; another thread's exit or release
    must neither overlap it nor let it, or a request after it, reach the object given back (the
    stand-in counts a call on a released object, which the fixture checks)."""
    method, req, _ = m.answered_once
    for round_ in range(30):
        api = m.cls()
        getattr(api, m.create)(False)
        started = threading.Event()
        refused = []

        def initialise():
            started.set()
            while True:
                try:
                    api.init()
                    getattr(api, method)(req, 1)
                except RuntimeError as e:
                    refused.append(str(e))
                    return

        thread = threading.Thread(target=initialise, daemon=True)
        thread.start()
        assert started.wait(10), "the initialising thread did not start"
        getattr(api, end)()
        thread.join(10)
        assert not thread.is_alive(), f"round {round_}: init or a request went on after {end}"
        assert len(refused) == 1 and m.create in refused[0], refused
        assert ctl.violations() == 0, f"round {round_}"
