"""What is particular to the market-data module's class: its keyword arguments, the mode byte, the
init result, and quotes flowing while it ends."""
import gc
import subprocess
import sys
import time

import pytest

import qxmarket
from modules import MarketRecording, start
from qxtest import next_event
from records import market as M

LIB = "CQXMarketDataApi::"
SPI = "CQXMarketDataSpi"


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


# The market module's own arguments refused (those every module refuses are in test_lifecycle.py,
# those of every request in test_requests.py).
@pytest.mark.parametrize("call", [
    pytest.param(lambda a: a.createMarketApi(True, isFutureMode=1), id="mode-number"),
    pytest.param(lambda a: a.setHeartBeatTimeout(isStrictCheck=False), id="heartbeat-without-timeout"),
])
def test_wrong_arguments_raise_type_error_and_call_nothing(md, call):
    api = qxmarket.MarketApi()
    with pytest.raises(TypeError):
        call(api)
    assert md.calls(LIB + "CreateMarketApi") == 0


@pytest.mark.parametrize("call, expected", [
    (lambda a: a.setHeartBeatTimeout(30), (30, 1)),
    (lambda a: a.setHeartBeatTimeout(timeout=30, isStrictCheck=False), (30, 0)),
    (lambda a: a.setHeartBeatTimeout(-1, True), (-1, 1)),
])
def test_heartbeat_passes_timeout_and_strict_check(md, mkt, call, expected):
    call(mkt)
    assert (md.last_int(LIB + "SetHeartBeatTimeout", 0), md.last_int(LIB + "SetHeartBeatTimeout", 1)) == expected


def test_init_gives_the_library_result(md, mkt):
    assert mkt.init() is True
    md.set_result(LIB + "Init", 0)
    assert mkt.init() is False
    assert md.calls(LIB + "Init") == 2


def test_destruction_while_quotes_flow_stops_them(md):
    md.set_push_interval(0.005)
    api = MarketRecording()
    api.createMarketApi(False)
    start(api)
    api.reqUserLogin({"UserId": "u", "UserPwd": "p"}, 0)
    api.reqMarketData({"SubscMode": "0", "MarketTrcode": ["CL2601"]}, 1)
    deadline = time.monotonic() + 10
    while next_event(api)[0] != "onRtnMarketData":
        assert time.monotonic() < deadline, "no quote arrived"
    del api
    gc.collect()
    assert md.calls(LIB + "Release") == 1


def test_both_modules_load_in_one_process_with_their_own_libraries():
    code = ("import qxfuture, qxmarket\n"
            "f, m = qxfuture.FutureApi(), qxmarket.MarketApi()\n"
            "f.createFutureApi(False); m.createMarketApi(False)\n"
            "print(f.exit(), m.exit())\n")
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True, timeout=60)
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
