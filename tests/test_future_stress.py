"""A library thread firing as fast as it can while Python sends requests and finally exits."""
import threading

import pytest

import qxfuture
from qxtest import filled
from records import future as F


class Counting(qxfuture.FutureApi):
    def __init__(self):
        super().__init__()
        self.count = 0
        self.after_exit = 0
        self.exited = False

    def onRtnOrder(self, data, error, reqid, last):
        self.count += 1
        if self.exited:
            self.after_exit += 1


@pytest.mark.parametrize("round_", range(5))
@pytest.mark.parametrize("threads", [1, 3])
def test_exit_during_a_flood_loses_nothing_before_and_delivers_nothing_after(td, round_, threads):
    td.set_answers(False)
    api = Counting()
    api.createFutureApi(False)
    rec, _ = filled(F.CFutureRtnOrderField)
    flood = td.flood("IFutureEvent::OnRtnOrder", rec, count=-1, threads=threads)
    sent = 0
    while api.count < 300 * (round_ + 1):
        assert api.reqQryPosition({"ErrorDescription": "x"}, sent) is True
        sent += 1
    assert api.exit() == 1
    api.exited = True
    delivered = flood.wait()
    # Every callback the library delivered before exit reached Python; none came after.
    assert api.count == delivered
    assert api.after_exit == 0
    assert td.calls("CFutureApi::ReqQryPosition") == sent


def test_create_and_exit_repeatedly_while_threads_fire(td):
    td.set_answers(False)
    rec, _ = filled(F.CFutureRtnOrderField)
    for _ in range(20):
        api = Counting()
        api.createFutureApi(False)
        flood = td.flood("IFutureEvent::OnRtnOrder", rec, count=-1, threads=2)
        while api.count < 200:
            threading.Event().wait(0.0005)
        api.exit()
        assert flood.wait() == api.count


@pytest.mark.parametrize("end", ["exit", "release"])
def test_lifecycle_calls_of_two_threads_never_reach_a_given_back_object(td, end):
    # init lets go of the interpreter lock inside the library; another thread's exit or release
    # must neither overlap it nor let it reach the object afterwards (the stand-in counts a call
    # on a released object as a violation, which the fixture checks).
    for _ in range(30):
        api = qxfuture.FutureApi()
        api.createFutureApi(False)
        started = threading.Event()
        refused = []

        def initialise():
            started.set()
            while True:
                try:
                    api.init()
                    api.reqQryPosition({}, 1)
                except RuntimeError:
                    refused.append(True)
                    return

        thread = threading.Thread(target=initialise)
        thread.start()
        started.wait()
        getattr(api, end)()
        thread.join()
        assert refused == [True]
        assert td.violations() == 0
