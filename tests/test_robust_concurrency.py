"""Several library threads firing into one instance while Python threads send requests, with exit in
the middle: nothing lost or duplicated before exit, nothing after it, no crash and no hang."""
import collections
import gc
import threading
import time
from dataclasses import dataclass

import pytest

import qxfuture
import qxmarket
import qxstock
from conftest import MD, TD
from qxtest import filled
from records import future as F
from records import market as M
from records import stock as S

# Floods that end by exit; bounded all the same, so that a failing test cannot leave them running.
FOREVER = 200_000


@dataclass
class Row:
    """One module as these tests drive it: a callback that carries a request id (each flood thread
    numbers its callbacks 0, 1, 2, ... in it) and a request answered by exactly one callback."""
    name: str
    cls: type
    control: object
    create: str
    family: str
    flood_callback: str
    flood_hook: str
    flood_record: type
    request: str
    request_dict: dict
    library_request: str
    answer_hook: str


ROWS = [
    Row("future", qxfuture.FutureApi, TD, "createFutureApi", "IFutureEvent",
        "OnRtnOrder", "onRtnOrder", F.CFutureRtnOrderField,
        "reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "CFutureApi::ReqUserLogout", "onRspUserLogout"),
    Row("stock", qxstock.StockApi, TD, "createStockApi", "IStockEvent",
        "OnRtnOrder", "onRtnOrder", S.CStockRtnOrderField,
        "reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "CStockApi::ReqUserLogout", "onRspUserLogout"),
    Row("market", qxmarket.MarketApi, MD, "createMarketApi", "CQXMarketDataSpi",
        "OnRtnTradeDate", "onRtnTradeDate", M.CMarketRtnTradeDateField,
        "reqBrokerData", {"ContCode": "c"}, "CQXMarketDataApi::ReqBrokerData", "onRtnBrokerData"),
]


def sequenced(row, exit_at=None):
    """A subclass of the row's class that notes, per delivering thread, the request ids of the
    flooded callback, and the request ids of the answers; with `exit_at`, the hook itself ends the
    session at that count."""

    def __init__(self):
        row.cls.__init__(self)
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

    return type("Sequenced", (row.cls,), {"__init__": __init__, row.flood_hook: on_flood,
                                           row.answer_hook: on_answer})


def check_sequences(api, delivered):
    """Each thread's request ids are 0, 1, 2, ...: nothing lost, nothing twice, in order; and every
    callback the library delivered reached the hook."""
    for ident, seq in api.seen.items():
        assert seq == list(range(len(seq))), f"thread {ident}: out of sequence"
    assert sum(len(s) for s in api.seen.values()) == api.count == delivered


def wait_for(pred, timeout=60.0):
    end = time.monotonic() + timeout
    while not pred():
        assert time.monotonic() < end, "timed out"
        time.sleep(0.001)


class Requester(threading.Thread):
    """Sends the row's request with increasing ids until the instance holds no library object."""

    def __init__(self, api, row, first):
        super().__init__(daemon=True)
        self.api, self.row, self.next = api, row, first
        self.sent = []
        self.results = set()
        self.error = None

    def run(self):
        method = getattr(self.api, self.row.request)
        while True:
            try:
                self.results.add(method(self.row.request_dict, self.next))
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


@pytest.fixture(params=ROWS, ids=lambda r: r.name)
def row(request):
    r = request.param
    c = r.control
    gc.collect()
    c.reset()
    yield r
    c.wait_idle()
    assert c.violations() == 0, "the module called a released library object"


@pytest.mark.parametrize("threads", [2, 6])
@pytest.mark.parametrize("round_", range(3))
def test_exit_in_the_middle_of_floods_and_requests(row, threads, round_):
    c = row.control
    api = sequenced(row)()
    getattr(api, row.create)(False)
    rec, _ = filled(row.flood_record)
    flood = c.flood(f"{row.family}::{row.flood_callback}", rec, count=-1, threads=threads)
    senders = [Requester(api, row, first=k * 10**8) for k in range(2)]
    for s in senders:
        s.start()
    try:
        wait_for(lambda: api.count >= 500 * (round_ + 1) and len(api.answers) >= 20)
    finally:
        assert api.exit() == 1  # also when the wait failed: ends the floods and the senders
        api.exited = True
    for s in senders:
        s.join(10)
        assert not s.is_alive(), "a request hung"
        assert s.results == {True}
        assert "no library object" in str(s.error)
    check_sequences(api, flood.wait())
    # Answers are delivered in the order the library took the requests; the ones queued at exit
    # are dropped, so each sender's answered ids are a prefix of what it sent.
    for s in senders:
        mine = [r for r in api.answers if s.sent and s.sent[0] <= r <= s.sent[-1]]
        assert mine == s.sent[:len(mine)]
    assert c.calls(row.library_request) == sum(len(s.sent) for s in senders)
    assert api.after_exit == 0
    time.sleep(0.01)
    assert api.after_exit == 0


def test_exit_from_a_hook_on_a_library_thread(row):
    """A hook that ends the session itself, while other threads keep firing."""
    c = row.control
    api = sequenced(row, exit_at=500)()
    getattr(api, row.create)(False)
    c.set_answers(False)
    flood = c.flood(f"{row.family}::{row.flood_callback}", filled(row.flood_record)[0], count=FOREVER, threads=4)
    check_sequences(api, flood.wait())
    assert api.count == 500 and api.after_exit == 0


def test_create_exit_cycles_with_floods_running(row):
    c = row.control
    c.set_answers(False)
    rec, _ = filled(row.flood_record)
    for cycle in range(25):
        api = sequenced(row)()
        getattr(api, row.create)(False)
        flood = c.flood(f"{row.family}::{row.flood_callback}", rec, count=FOREVER, threads=3)
        wait_for(lambda: api.count >= 100)
        api.exit()
        api.exited = True
        check_sequences(api, flood.wait())
        assert api.after_exit == 0, f"cycle {cycle}"


def test_dropping_instances_without_exit_while_floods_run(row):
    """Destruction gives every library object back, the replaced one included, while threads fire
    into both. Callbacks that arrive while the instance is being destroyed find no Python object
    left and call no hook; the ones before reach it in sequence."""
    c = row.control
    c.set_answers(False)
    rec, _ = filled(row.flood_record)
    for _ in range(10):
        api = sequenced(row)()
        getattr(api, row.create)(False)
        first = c.flood(f"{row.family}::{row.flood_callback}", rec, count=FOREVER, threads=2)
        getattr(api, row.create)(False)  # the first object stays registered
        second = c.flood(f"{row.family}::{row.flood_callback}", rec, count=FOREVER, threads=2)
        wait_for(lambda: api.count >= 200)
        seen = api.seen
        del api
        gc.collect()
        delivered = first.wait() + second.wait()
        for seq in seen.values():
            assert seq == list(range(len(seq)))
        assert 200 <= sum(len(s) for s in seen.values()) <= delivered


def test_session_ended_while_a_request_reads_its_dict(row):
    """Reading a value may run Python code that ends the session (here a dict subclass's item
    access): the request then refuses instead of sending to the object given back."""
    c = row.control
    api = row.cls()
    getattr(api, row.create)(False)

    ended = []

    class Ends(dict):
        def __getitem__(self, key):
            if not ended:
                ended.append(api.exit())
            return dict.__getitem__(self, key)

    with pytest.raises(RuntimeError, match="no library object"):
        getattr(api, row.request)(Ends(row.request_dict), 1)
    assert ended == [1]
    assert c.calls(row.library_request) == 0
