"""The three modules side by side, for the tests that check one behaviour in each of them: what the
tests take of each module, the stand-ins' controls and the recording subclasses."""
from dataclasses import dataclass
from typing import NamedTuple

import pytest

import qxfuture
import qxmarket
import qxstock
from qxtest import control_for, next_event, recording
from records import future as F
from records import market as M
from records import stock as S

# The stand-ins' control interfaces: the trading library (futures and stock share it) and the
# market-data library.
TD = control_for(qxfuture, "libQXApi.so", "qxtd_")
MD = control_for(qxmarket, "libQXMarketApi.so", "qxmd_")

FutureRecording = recording(qxfuture.FutureApi, F.CALLBACKS)
StockRecording = recording(qxstock.StockApi, S.CALLBACKS)
MarketRecording = recording(qxmarket.MarketApi, M.CALLBACKS)


class Callback(NamedTuple):
    name: str     # as the library's interface names it: "OnRtnOrder"
    hook: str     # the hook it calls: "onRtnOrder"
    kind: str     # the shape of the hook's arguments, a key of HOOK_ARGS
    record: type  # its data record (tests/records), or None
    fired: str    # as the stand-in's control fires it: "IFutureEvent::OnRtnOrder"


class Answered(NamedTuple):
    """A request answered at once, and the hooks it brings with the tail of their arguments."""
    method: str
    req: dict
    reqid: int
    hooks: list


class AnsweredOnce(NamedTuple):
    """A request answered by exactly one callback."""
    method: str
    req: dict
    hook: str


class Text(NamedTuple):
    """A data callback carrying library text, and two of its text fields."""
    callback: str
    field: str
    other: str


class Soaked(NamedTuple):
    """The long run's callbacks."""
    plain: str    # plain UTF-8 text
    gbk: str      # text that is not UTF-8
    raising: str  # its hook raises


class Ending(NamedTuple):
    """What the ending programs do."""
    floods: tuple  # callbacks fired at full rate from threads of their own
    hooks: tuple   # the hooks they override besides those of the floods
    requests: tuple  # (method, dict) of requests the library answers on its delivery thread


@dataclass(frozen=True, kw_only=True)
class Module:
    name: str            # the test id
    module: object
    cls: type
    create: str          # the create method
    lib: str             # the library class, as the stand-in names its methods ("CFutureApi::")
    factory: str         # the library's factory, as the stand-in names it
    family: str          # the callback interface, as the stand-in names it
    records: object      # tests/records module: CALLBACKS, REQUESTS, ERROR_RECORD
    recording: type      # the recording subclass
    control: str         # the stand-in control fixture
    stand_in: object     # that stand-in's control interface, for tests without fixtures
    holder: str          # the fixture holding a recording instance with a library object
    sizes: tuple         # (requests, hooks) the class registers
    version: bytes       # a version text of the library's kind
    init_result: object  # what init() gives for a library that reports success
    extra_methods: tuple = ()  # library methods beyond the lifecycle and the requests
    int_results: tuple = ()    # the requests that return the library's int, not a bool
    # The callbacks the tests override, by name: one of each kind of hook with a request id, and a
    # connection callback with an int argument.
    data_callback: str
    error_callback: str
    int_callback: str
    text: Text
    answered: Answered
    answered_once: AnsweredOnce
    soaked: Soaked
    ending: Ending

    def holding(self, cls=None):
        """A new instance of `cls` (a subclass of the module's class, or the class itself) that holds
        a library object."""
        api = (cls or self.cls)()
        getattr(api, self.create)(False)
        return api

    def callback(self, name):
        """The library callback `name` ("OnRtnOrder")."""
        return next(cb for cb in self.callbacks if cb.name == name)

    @property
    def callbacks(self):
        return [Callback(name, hook, kind, record, f"{self.family}::{name}")
                for name, hook, kind, record in self.records.CALLBACKS]

    @property
    def hooked_data(self):
        """The data callback the tests override."""
        return self.callback(self.data_callback)

    @property
    def hooked_error(self):
        """The error-only callback the tests override."""
        return self.callback(self.error_callback)

    @property
    def hooked_int(self):
        """The connection callback with an int argument the tests override."""
        return self.callback(self.int_callback)

    @property
    def hooks(self):
        return [cb.hook for cb in self.callbacks]

    @property
    def requests(self):
        return [method for method, _, _ in self.records.REQUESTS]

    @property
    def library_methods(self):
        """Every library method but the factory and GetVersion, as the stand-in counts them."""
        return [self.lib + m for m in self.extra_methods + (
            "Init", "Release", "SetHeartBeatTimeout", "RegisterSpi", "RegisterNameServer")] + [
            self.lib + lib for _, lib, _ in self.records.REQUESTS]

    def library_request(self, method):
        """The library method a request method reaches, as the stand-in names it."""
        return self.lib + next(lib for m, lib, _ in self.records.REQUESTS if m == method)


OK = {"ErrorID": 0, "ErrorMsg": ""}

LOGIN = ("reqUserLogin", {"UserId": "u", "UserPwd": "p"})

# What the two trading modules share: one library and its stand-in, callbacks of the same names.
TRADING_COMMON = dict(
    control="td", stand_in=TD, version=b"QX 9.8.7", init_result=None,
    data_callback="OnRtnOrder", error_callback="OnRspUserLogin", int_callback="OnFrontDisconnected",
    text=Text("OnRspQuestion", "QuestionCN", "QuestionEN"),
    answered_once=AnsweredOnce("reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "onRspUserLogout"),
    soaked=Soaked(plain="OnRtnOrder", gbk="OnRspQuestion", raising="OnRtnTrade"))

FUTURE = Module(
    name="future", module=qxfuture, cls=qxfuture.FutureApi, create="createFutureApi", lib="CFutureApi::",
    factory="CreateFutureApi", family="IFutureEvent", records=F, recording=FutureRecording, holder="fut",
    sizes=(24, 33), **TRADING_COMMON,
    answered=Answered("reqUserLogin", {"UserId": "u", "UserPwd": "p"}, 21,
                      [("onRspUserLogin", (OK, 21, True)), ("onRspAccount", ())]),
    ending=Ending(("OnRtnOrder", "OnRspQryCapital", "OnFrontDisconnected"),
                  ("onFrontConnected", "onRspUserLogin", "onRspAccount"), (LOGIN,)))
STOCK = Module(
    name="stock", module=qxstock, cls=qxstock.StockApi, create="createStockApi", lib="CStockApi::",
    factory="CreateStockApi", family="IStockEvent", records=S, recording=StockRecording, holder="st",
    sizes=(19, 28), extra_methods=("Reserved0",), **TRADING_COMMON,
    answered=Answered("reqQryCurrency", {}, 12,
                      [("onRspQryCurrency", (12, False)), ("onRspQryCurrency", (12, False)),
                       ("onRspQryCurrency", (12, True))]),
    ending=Ending(("OnRtnOrder", "OnRspQryTick", "OnHeartBeatWarning"),
                  ("onFrontConnected", "onRspUserLogin", "onRspAccount"), (LOGIN,)))
MARKET = Module(
    name="market", module=qxmarket, cls=qxmarket.MarketApi, create="createMarketApi", lib="CQXMarketDataApi::",
    factory="CreateMarketApi", family="CQXMarketDataSpi", records=M, recording=MarketRecording, control="md",
    stand_in=MD, holder="mkt", sizes=(3, 13), version=b"QXMD 2.0", init_result=True,
    int_results=("reqMarketData",),
    data_callback="OnRtnTradeDate", error_callback="OnRspUserLogin", int_callback="OnHeartBeatWarning",
    text=Text("OnRtnTradeDate", "TradeProduct", "TradeDate"),
    answered=Answered("reqUserLogin", {"UserId": "u", "UserPwd": "p"}, 6,
                      [("onRspUserLogin", (OK, 6, True)), ("onRtnTradeDate", ())]),
    answered_once=AnsweredOnce("reqBrokerData", {"ContCode": "c"}, "onRtnBrokerData"),
    soaked=Soaked(plain="OnRtnMarketData", gbk="OnRtnBrokerData", raising="OnRtnDealData"),
    # Subscribed: the stand-in also pushes quotes on its own thread until the program ends.
    ending=Ending(("OnRtnMarketData", "OnRtnSnapData", "OnRspMarketData"),
                  ("onRtnDealData", "onRtnStatisticsData", "onFrontConnected"),
                  (LOGIN, ("reqMarketData", {"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME",
                                             "MarketTrcode": ["CL2601"]}))))

MODULES = [FUTURE, STOCK, MARKET]
TRADING = [FUTURE, STOCK]


def module_of(api):
    """The entry of the module whose class `api` is an instance of."""
    return next(m for m in MODULES if isinstance(api, m.cls))


def start(api, address="tcp://127.0.0.1:9000"):
    """Starts `api`'s session as a program does: a name server, then init, and waits until
    onFrontConnected has been delivered (a recording instance's event taken, so the test's own
    events come next). The stand-in takes requests from the moment init has queued it; waiting
    also keeps a delivery in flight from meeting a test that turns synchronous answers on."""
    api.registerNameServer(address)
    api.init()
    if hasattr(api, "events"):
        assert next_event(api) == ("onFrontConnected", ()), "the session did not connect"
    module_of(api).stand_in.wait_idle()
    return api


def each(modules=MODULES):
    """Parametrises a test's argument `m` over `modules`, named by module."""
    return pytest.mark.parametrize("m", modules, ids=lambda m: m.name)


def rows(table, modules=MODULES):
    """pytest params of (m, *row) for every module and every row, id'd "module-row id"."""
    return [pytest.param(m, *p.values, id=f"{m.name}-{p.id}") for m in modules for p in table]


# Arguments for calling each kind of hook directly.
HOOK_ARGS = {"none": (), "int": (1,), "two_bools": (True, False), "error": ({}, 1, True), "data": ({}, {}, 1, True),
             "push": ({},)}
