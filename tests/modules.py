"""The three modules side by side, for the tests that check one behaviour in each of them."""
from dataclasses import dataclass

import pytest

import qxfuture
import qxmarket
import qxstock
from conftest import MD, TD, FutureRecording, MarketRecording, StockRecording
from records import future as F
from records import market as M
from records import stock as S


@dataclass(frozen=True)
class Module:
    name: str            # the test id
    module: object
    cls: type
    create: str          # the create method
    lib: str             # the library class, as the stand-in names its methods ("CFutureApi::")
    factory: str         # the library's factory, as the stand-in names it
    family: str          # the callback interface, as the stand-in names it
    records: object      # tests/records module: CALLBACKS, REQUESTS, ERROR_RECORD
    recording: type      # the recording subclass (conftest)
    control: str         # the stand-in control fixture
    stand_in: object     # that stand-in's control interface (qxtest.Control), for tests without fixtures
    holder: str          # the fixture holding a recording instance with a library object
    sizes: tuple         # (requests, hooks) the class registers
    version: bytes       # a version text of the library's kind
    init_result: object  # what init() gives for a library that reports success
    int_callback: str    # a connection callback with an int argument
    extra_methods: tuple = ()  # library methods beyond the lifecycle and the requests
    # The callbacks the frame tests override: one per kind of hook.
    hooked: tuple = (("data", "OnRtnOrder"), ("error", "OnRspUserLogin"))
    # A data callback carrying library text: (callback, text field, another text field).
    text: tuple = ("OnRspQuestion", "QuestionCN", "QuestionEN")
    # A request answered at once, and the hooks (with the tail of their arguments) it brings.
    answered: tuple = ()
    # A request answered by exactly one callback: (method, dict, the answer's hook).
    answered_once: tuple = ()
    # The long run's callbacks: (plain UTF-8 text, text that is not UTF-8, one whose hook raises).
    soaked: tuple = ()
    # The ending programs: callbacks fired at full rate from threads of their own, the hooks they
    # override besides those of the floods, and a request with request id `i` that the library
    # answers on its delivery thread.
    ending: tuple = ()

    @property
    def hooks(self):
        return [hook for _, hook, _, _ in self.records.CALLBACKS]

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

    def kind(self, callback):
        return next(kind for cb, _, kind, _ in self.records.CALLBACKS if cb == callback)

    def hook(self, callback):
        return next(hook for cb, hook, _, _ in self.records.CALLBACKS if cb == callback)

    def record(self, callback):
        return next(cls for cb, _, _, cls in self.records.CALLBACKS if cb == callback)


OK = {"ErrorID": 0, "ErrorMsg": ""}

LOGIN = 'api.reqUserLogin({"UserId": "u", "UserPwd": "p"}, i)'

FUTURE = Module(
    "future", qxfuture, qxfuture.FutureApi, "createFutureApi", "CFutureApi::", "CreateFutureApi",
    "IFutureEvent", F, FutureRecording, "td", TD, "fut", sizes=(24, 33), version=b"QX 9.8.7", init_result=None,
    int_callback="OnFrontDisconnected",
    answered=("reqUserLogin", {"UserId": "u", "UserPwd": "p"}, 21,
              [("onRspUserLogin", (OK, 21, True)), ("onRspAccount", ())]),
    answered_once=("reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "onRspUserLogout"),
    soaked=("OnRtnOrder", "OnRspQuestion", "OnRtnTrade"),
    ending=(("OnRtnOrder", "OnRspQryCapital", "OnFrontDisconnected"),
            ("onFrontConnected", "onRspUserLogin", "onRspAccount"), LOGIN))
STOCK = Module(
    "stock", qxstock, qxstock.StockApi, "createStockApi", "CStockApi::", "CreateStockApi",
    "IStockEvent", S, StockRecording, "td", TD, "st", sizes=(19, 28), version=b"QX 9.8.7", init_result=None,
    int_callback="OnFrontDisconnected", extra_methods=("Reserved0",),
    answered=("reqQryCurrency", {}, 12,
              [("onRspQryCurrency", (12, False)), ("onRspQryCurrency", (12, False)),
               ("onRspQryCurrency", (12, True))]),
    answered_once=("reqUserLogout", {"UserId": "u", "AccountNo": "a"}, "onRspUserLogout"),
    soaked=("OnRtnOrder", "OnRspQuestion", "OnRtnTrade"),
    ending=(("OnRtnOrder", "OnRspQryTick", "OnHeartBeatWarning"),
            ("onFrontConnected", "onRspUserLogin", "onRspAccount"), LOGIN))
MARKET = Module(
    "market", qxmarket, qxmarket.MarketApi, "createMarketApi", "CQXMarketDataApi::", "CreateMarketApi",
    "CQXMarketDataSpi", M, MarketRecording, "md", MD, "mkt", sizes=(3, 13), version=b"QXMD 2.0", init_result=True,
    int_callback="OnHeartBeatWarning",
    hooked=(("data", "OnRtnTradeDate"), ("error", "OnRspUserLogin")),
    text=("OnRtnTradeDate", "TradeProduct", "TradeDate"),
    answered=("reqUserLogin", {"UserId": "u", "UserPwd": "p"}, 6,
              [("onRspUserLogin", (OK, 6, True)), ("onRtnTradeDate", ())]),
    answered_once=("reqBrokerData", {"ContCode": "c"}, "onRtnBrokerData"),
    soaked=("OnRtnMarketData", "OnRtnBrokerData", "OnRtnDealData"),
    # Subscribed: the stand-in also pushes quotes on its own thread until the program ends.
    ending=(("OnRtnMarketData", "OnRtnSnapData", "OnRspMarketData"),
            ("onRtnDealData", "onRtnStatisticsData", "onFrontConnected"),
            'api.reqUserLogin({"UserId": "u", "UserPwd": "p"}, i); '
            'api.reqMarketData({"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", '
            '"MarketTrcode": ["CL2601"]}, i)'))

MODULES = [FUTURE, STOCK, MARKET]
TRADING = [FUTURE, STOCK]


def each(modules=MODULES):
    """Parametrises a test's argument `m` over `modules`, named by module."""
    return pytest.mark.parametrize("m", modules, ids=lambda m: m.name)


def rows(table, modules=MODULES):
    """pytest params of (m, *row) for every module and every row, id'd "module-row id"."""
    return [pytest.param(m, *p.values, id=f"{m.name}-{p.id}") for m in modules for p in table]


# Arguments for calling each kind of hook directly.
HOOK_ARGS = {"none": (), "int": (1,), "verify": (True, False), "error": ({}, 1, True), "data": ({}, {}, 1, True),
             "push": ({},)}

