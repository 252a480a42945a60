"""The market-data module's class: registration, lifecycle calls into the library, states and destruction."""
import gc
import subprocess
import sys

import pytest

import qxmarket
from conftest import MarketRecording
from qxtest import next_event
from records import market as M

LIB = "CQXMarketDataApi::"
SPI = "CQXMarketDataSpi"

HOOKS = [hook for _, hook, _, _ in M.CALLBACKS]
REQUESTS = [method for method, _, _ in M.REQUESTS]


def test_module_exposes_one_class_with_methods_in_registration_order():
    assert [n for n in vars(qxmarket) if not n.startswith("__")] == ["MarketApi"]
    assert qxmarket.__doc__ is None
    own = [n for n in vars(qxmarket.MarketApi) if not n.startswith("_") or n == "__init__"]
    lifecycle = ["__init__", "getVersion", "createMarketApi", "init", "release", "exit",
                 "setHeartBeatTimeout", "registerNameServer"]
    assert own == lifecycle + REQUESTS + HOOKS
    assert len(HOOKS) == 13


@pytest.mark.parametrize("method, signature", [
    ("createMarketApi", "(self: qxmarket.MarketApi, recordLog: bool, logFileName: str = '', "
                        "isFutureMode: str = 'Y') -> None"),
    ("init", "(self: qxmarket.MarketApi) -> bool"),
    ("exit", "(self: qxmarket.MarketApi) -> int"),
    ("setHeartBeatTimeout", "(self: qxmarket.MarketApi, timeout: int, isStrictCheck: bool = True) -> None"),
    ("registerNameServer", "(self: qxmarket.MarketApi, arg0: str) -> None"),
    ("reqUserLogin", "(self: qxmarket.MarketApi, arg0: dict, arg1: int) -> bool"),
    ("reqMarketData", "(self: qxmarket.MarketApi, arg0: dict, arg1: int) -> int"),
    ("onRtnDealData", "(self: qxmarket.MarketApi, arg0: dict) -> None"),
    ("onRspMarketData", "(self: qxmarket.MarketApi, arg0: dict, arg1: dict, arg2: int, arg3: bool) -> None"),
])
def test_signatures_name_only_the_arguments_that_take_keywords(method, signature):
    assert getattr(qxmarket.MarketApi, method).__doc__.splitlines()[0] == method + signature


def test_get_version_needs_no_library_object(md):
    md.set_version(b"QXMD 2.0")
    assert qxmarket.MarketApi().getVersion() == "QXMD 2.0"
    md.set_version(b"QXMD \xff")
    with pytest.raises(UnicodeDecodeError):
        qxmarket.MarketApi().getVersion()


@pytest.mark.parametrize("args, kwargs, expected", [
    ((True,), {}, (1, ord("Y"), b"")),
    ((False, "md.log", "NOT"), {}, (0, ord("N"), b"md.log")),
    ((False, "md.log", ""), {}, (0, 0, b"md.log")),
    ((False, "", "\u00e9"), {}, (0, 0xC3, b"")),  # the first byte of the flag's UTF-8 form
    ((), {"recordLog": True, "isFutureMode": "S"}, (1, ord("S"), b"")),
    ((False, "a\0b"), {}, (0, ord("Y"), b"a")),
    ((False,), {"isFutureMode": "N"}, (0, ord("N"), b"")),
    ((False, "f\u00e9.log"), {}, (0, ord("Y"), "f\u00e9.log".encode())),
])
def test_create_passes_log_switch_file_name_and_mode_byte_to_the_factory(md, args, kwargs, expected):
    api = qxmarket.MarketApi()
    api.createMarketApi(*args, **kwargs)
    try:
        create = LIB + "CreateMarketApi"
        assert (md.last_int(create, 0), md.last_int(create, 1), md.last_text(create, 0)) == expected
        assert md.last_int(LIB + "RegisterSpi") == 1
    finally:
        api.exit()


@pytest.mark.parametrize("call", [
    lambda a: a.createMarketApi(),
    lambda a: a.createMarketApi(True, "x", "Y", "z"),
    lambda a: a.createMarketApi(True, isFutureMode=1),
    lambda a: a.registerNameServer(address="x"),
    lambda a: a.setHeartBeatTimeout(2 ** 31),
    lambda a: a.setHeartBeatTimeout("3"),
    lambda a: a.setHeartBeatTimeout(isStrictCheck=False),
    lambda a: a.reqMarketData([], 1),
    lambda a: a.reqMarketData({}, 2 ** 31),
    lambda a: a.reqUserLogin(req={}, reqid=1),
    lambda a: a.init(1),
])
def test_wrong_arguments_raise_type_error_and_call_nothing(md, call):
    api = qxmarket.MarketApi()
    with pytest.raises(TypeError):
        call(api)
    assert md.calls(LIB + "CreateMarketApi") == 0


def test_subclass_that_skips_base_init_is_refused():
    class Bad(qxmarket.MarketApi):
        def __init__(self):
            pass

    with pytest.raises(TypeError, match=r"^qxmarket.MarketApi.__init__\(\) must be called when overriding __init__$"):
        Bad()


@pytest.mark.parametrize("call, expected", [
    (lambda a: a.setHeartBeatTimeout(30), (30, 1)),
    (lambda a: a.setHeartBeatTimeout(timeout=30, isStrictCheck=False), (30, 0)),
    (lambda a: a.setHeartBeatTimeout(-1, True), (-1, 1)),
])
def test_heartbeat_passes_timeout_and_strict_check(md, mkt, call, expected):
    call(mkt)
    assert (md.last_int(LIB + "SetHeartBeatTimeout", 0), md.last_int(LIB + "SetHeartBeatTimeout", 1)) == expected


def test_lifecycle_calls_reach_the_library(md, mkt):
    mkt.registerNameServer("tcp://127.0.0.1:7100")
    assert md.last_text(LIB + "RegisterNameServer") == b"tcp://127.0.0.1:7100"
    assert mkt.init() is True
    md.set_result(LIB + "Init", 0)
    assert mkt.init() is False
    assert md.calls(LIB + "Init") == 2
    assert mkt.exit() == 1
    assert md.calls(LIB + "Release") == 1
    assert md.last_int(LIB + "RegisterSpi") == 0


def test_init_with_a_name_server_connects(md, mkt):
    mkt.registerNameServer("tcp://127.0.0.1:1")
    mkt.init()
    assert next_event(mkt) == ("onFrontConnected", ())


METHODS_NEEDING_AN_OBJECT = [
    ("init", ()), ("release", ()), ("exit", ()), ("setHeartBeatTimeout", (1,)),
    ("registerNameServer", ("x",)),
] + [(m, ({}, 1)) for m in REQUESTS]


@pytest.mark.parametrize("state", ["empty", "exited", "released"])
@pytest.mark.parametrize("method, args", METHODS_NEEDING_AN_OBJECT)
def test_methods_without_a_usable_library_object_raise_and_call_nothing(md, state, method, args):
    api = qxmarket.MarketApi()
    if state != "empty":
        api.createMarketApi(False)
        api.exit() if state == "exited" else api.release()
    names = ("Init", "Release", "RegisterSpi", "SetHeartBeatTimeout", "RegisterNameServer", "ReqUserLogin",
             "ReqBrokerData", "ReqMarketData")
    before = {name: md.calls(LIB + name) for name in names}
    with pytest.raises(RuntimeError, match="createMarketApi"):
        getattr(api, method)(*args)
    assert before == {name: md.calls(LIB + name) for name in names}


def test_exit_allows_a_new_create_that_registers_again(md):
    api = MarketRecording()
    api.createMarketApi(False)
    assert api.exit() == 1
    api.createMarketApi(False)
    assert md.calls(LIB + "CreateMarketApi") == 2
    md.fire(SPI + "::OnFrontConnected")
    assert next_event(api) == ("onFrontConnected", ())
    api.exit()


def test_second_create_keeps_the_first_object_registered_until_destruction(md):
    api = MarketRecording()
    api.createMarketApi(False)
    first = md.objects(SPI)
    api.createMarketApi(False)
    md.fire(SPI + "::OnHeartBeatWarning", api=first, reqid=1)
    md.fire(SPI + "::OnHeartBeatWarning", api=first + 1, reqid=2)
    assert sorted([next_event(api), next_event(api)]) == [("onHeartBeatWarning", (1,)), ("onHeartBeatWarning", (2,))]
    api.exit()
    assert md.calls(LIB + "Release") == 1
    del api
    gc.collect()
    assert md.calls(LIB + "Release") == 2


@pytest.mark.parametrize("end", ["nothing", "release", "exit"])
def test_destruction_gives_back_what_is_still_registered(md, end):
    api = MarketRecording()
    api.createMarketApi(False)
    if end != "nothing":
        getattr(api, end)()
    releases = md.calls(LIB + "Release")
    del api
    gc.collect()
    assert md.calls(LIB + "Release") == releases + (end == "nothing")
    if end == "nothing":
        assert md.last_int(LIB + "RegisterSpi") == 0
    md.fire(SPI + "::OnFrontConnected")  # reaches nobody, and nothing crashes


def test_destruction_while_quotes_flow_stops_them(md):
    md.set_push_interval(0.005)
    api = MarketRecording()
    api.createMarketApi(False)
    api.reqMarketData({"SubscMode": "0", "MarketTrcode": ["ES"]}, 1)
    while next_event(api)[0] != "onRtnMarketData":
        pass
    del api
    gc.collect()
    assert md.calls(LIB + "Release") == 1


def test_a_null_factory_result_raises_and_holds_nothing(md):
    api = qxmarket.MarketApi()
    md.set_null_factory()
    with pytest.raises(RuntimeError, match="factory"):
        api.createMarketApi(False)
    with pytest.raises(RuntimeError, match="createMarketApi"):
        api.init()
    api.createMarketApi(False)
    assert api.init() is True
    api.exit()


def test_plain_hooks_do_nothing_and_return_none():
    api = qxmarket.MarketApi()
    assert api.onFrontConnected() is None
    assert api.onRspMarketData({}, {}, 1, True) is None
    assert api.onRtnSnapData({}) is None
    assert api.onRtnUserLogout({}, 1, False) is None


def test_both_modules_load_in_one_process_with_their_own_libraries():
    code = ("import qxfuture, qxmarket\n"
            "f, m = qxfuture.FutureApi(), qxmarket.MarketApi()\n"
            "f.createFutureApi(False); m.createMarketApi(False)\n"
            "print(f.exit(), m.exit())\n")
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert out.stdout.strip() == "1 1"


def test_exit_during_a_flood_of_pushes_ends_it_and_nothing_arrives_after(md):
    api = MarketRecording()
    api.createMarketApi(False)
    flood = md.flood(SPI + "::OnRtnSnapData", rec=M.CMarketRtnSnapDataField(), count=-1, threads=4)
    next_event(api)
    api.exit()
    delivered = flood.wait()  # the flood's threads stop once nothing is registered
    seen = api.events.qsize()
    assert seen + 1 == delivered  # every delivery reached the hook, the one taken above included
    md.wait_idle()
    assert api.events.qsize() == seen
