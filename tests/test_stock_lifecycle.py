"""The stock module's class: registration, lifecycle calls into the library, states and destruction."""
import gc

import pytest

import qxstock
from conftest import StockRecording
from qxtest import next_event
from records import stock as S

LIB = "CStockApi::"
EV = "IStockEvent::"
HOOKS = [hook for _, hook, _, _ in S.CALLBACKS]
REQUESTS = [method for method, _, _ in S.REQUESTS]
LIBRARY_METHODS = ["Reserved0", "Init", "Release", "SetHeartBeatTimeout", "RegisterSpi", "RegisterNameServer"] + [
    lib for _, lib, _ in S.REQUESTS]


def calls(td):
    return {name: td.calls(LIB + name) for name in LIBRARY_METHODS}


def test_module_exposes_one_class_with_its_55_methods_in_registration_order():
    assert [n for n in vars(qxstock) if not n.startswith("__")] == ["StockApi"]
    assert qxstock.__doc__ is None
    own = [n for n in vars(qxstock.StockApi) if not n.startswith("_") or n == "__init__"]
    lifecycle = ["__init__", "getVersion", "createStockApi", "init", "release", "exit",
                 "setHeartBeatTimeout", "registerNameServer"]
    assert own == lifecycle + REQUESTS + HOOKS
    assert len(own) == 55


def test_the_class_is_module_local_and_separate_from_the_futures_class():
    import qxfuture
    assert not issubclass(qxstock.StockApi, qxfuture.FutureApi)
    assert qxstock.StockApi.__module__ == "qxstock"


def test_get_version_needs_no_library_object(td):
    td.set_version(b"QX 9.8.7")
    assert qxstock.StockApi().getVersion() == "QX 9.8.7"
    assert td.calls(LIB + "GetVersion") == 1


def test_get_version_refuses_text_that_is_not_utf8(td):
    td.set_version(b"QX \xff")
    with pytest.raises(UnicodeDecodeError):
        qxstock.StockApi().getVersion()


@pytest.mark.parametrize("args, kwargs, expected", [
    ((True,), {}, (1, b"Stock.log", b"")),
    ((), {"recordLog": False, "logFileDir": "logs"}, (0, b"Stock.log", b"logs")),
    ((), {"recordLog": True, "logFileName": "s.log"}, (1, b"s.log", b"")),
    ((True, "a.log", "d"), {}, (1, b"a.log", b"d")),
    ((False, "a\0b.log"), {}, (0, b"a", b"")),
    ((False, "f\u00e9.log"), {}, (0, "f\u00e9.log".encode(), b"")),
])
def test_create_passes_log_arguments_to_the_factory_then_registers(td, args, kwargs, expected):
    api = qxstock.StockApi()
    api.createStockApi(*args, **kwargs)
    try:
        got = (td.last_int(LIB + "CreateStockApi"), td.last_text(LIB + "CreateStockApi", 0),
               td.last_text(LIB + "CreateStockApi", 1))
        assert got == expected
        assert td.calls(LIB + "RegisterSpi") == 1 and td.last_int(LIB + "RegisterSpi") == 1
        # The stock factory, not the futures one.
        assert td.calls("CFutureApi::CreateFutureApi") == 0
    finally:
        api.exit()


@pytest.mark.parametrize("call", [
    lambda a: a.createStockApi(),
    lambda a: a.createStockApi(True, "x", "y", "z"),
    lambda a: a.createStockApi(record=True),
    lambda a: a.setHeartBeatTimeout(timeout=3),
    lambda a: a.setHeartBeatTimeout(2 ** 31),
    lambda a: a.setHeartBeatTimeout("3"),
    lambda a: a.registerNameServer(address="x"),
    lambda a: a.registerNameServer(5),
    lambda a: a.init(1),
])
def test_wrong_arguments_raise_type_error_and_call_nothing(td, call):
    api = qxstock.StockApi()
    with pytest.raises(TypeError):
        call(api)
    assert td.calls(LIB + "CreateStockApi") == 0


def test_constructor_takes_no_arguments():
    with pytest.raises(TypeError):
        qxstock.StockApi(1)


def test_subclass_that_skips_base_init_is_refused():
    class Bad(qxstock.StockApi):
        def __init__(self):
            pass

    with pytest.raises(TypeError, match=r"^qxstock.StockApi.__init__\(\) must be called when overriding __init__$"):
        Bad()


# The lifecycle table: the library calls each method adds, and what it returns.
LIFECYCLE = [
    ("init", (), None, {"Init": 1}),
    ("release", (), None, {"Release": 1}),
    ("exit", (), 1, {"RegisterSpi": 1, "Release": 1}),
    ("setHeartBeatTimeout", (0,), None, {"SetHeartBeatTimeout": 1}),
    ("setHeartBeatTimeout", (-5,), None, {"SetHeartBeatTimeout": 1}),
    ("registerNameServer", ("",), None, {"RegisterNameServer": 1}),
    ("registerNameServer", ("tcp://127.0.0.1:7000",), None, {"RegisterNameServer": 1}),
]


@pytest.mark.parametrize("method, args, result, made", LIFECYCLE)
def test_each_lifecycle_method_makes_its_library_calls_and_no_others(td, st, method, args, result, made):
    before = calls(td)
    assert getattr(st, method)(*args) == result
    after = calls(td)
    assert {k: after[k] - before[k] for k in after if after[k] != before[k]} == made
    if method == "setHeartBeatTimeout":
        assert td.last_int(LIB + "SetHeartBeatTimeout") == args[0]
    if method == "registerNameServer":
        assert td.last_text(LIB + "RegisterNameServer") == args[0].encode()
    if method == "exit":
        assert td.last_int(LIB + "RegisterSpi") == 0  # unregistered before the release


def test_init_drops_the_library_result(td, st):
    td.set_result(LIB + "Init", 0)
    assert st.init() is None
    assert td.calls(LIB + "Init") == 1


def test_init_with_a_name_server_connects(td, st):
    st.registerNameServer("tcp://127.0.0.1:1")
    st.init()
    assert next_event(st) == ("onFrontConnected", ())


METHODS_NEEDING_AN_OBJECT = [
    ("init", ()), ("release", ()), ("exit", ()), ("setHeartBeatTimeout", (1,)),
    ("registerNameServer", ("x",)),
] + [(m, ({}, 1)) for m in REQUESTS]


@pytest.mark.parametrize("state", ["empty", "exited", "released"])
@pytest.mark.parametrize("method, args", METHODS_NEEDING_AN_OBJECT)
def test_methods_without_a_usable_library_object_raise_and_call_nothing(td, state, method, args):
    api = qxstock.StockApi()
    if state != "empty":
        api.createStockApi(False)
        api.exit() if state == "exited" else api.release()
    before = calls(td)
    with pytest.raises(RuntimeError, match="createStockApi"):
        getattr(api, method)(*args)
    assert calls(td) == before


def test_exit_returns_one_and_allows_a_new_create(td):
    api = StockRecording()
    api.createStockApi(False)
    assert api.exit() == 1
    api.createStockApi(False)
    assert td.calls(LIB + "CreateStockApi") == 2
    td.fire(EV + "OnFrontConnected")
    assert next_event(api) == ("onFrontConnected", ())
    api.exit()


def test_second_create_keeps_the_first_object_registered_until_destruction(td):
    api = StockRecording()
    api.createStockApi(False)
    first = td.objects("IStockEvent")
    api.createStockApi(False)
    td.fire(EV + "OnFrontDisconnected", api=first, reqid=1)
    td.fire(EV + "OnFrontDisconnected", api=first + 1, reqid=2)
    got = sorted([next_event(api), next_event(api)])
    assert got == [("onFrontDisconnected", (1,)), ("onFrontDisconnected", (2,))]
    api.exit()
    assert td.calls(LIB + "Release") == 1
    del api
    gc.collect()
    assert td.calls(LIB + "Release") == 2


@pytest.mark.parametrize("end", ["nothing", "release", "exit"])
def test_destruction_gives_back_what_is_still_registered(td, end):
    api = StockRecording()
    api.createStockApi(False)
    if end != "nothing":
        getattr(api, end)()
    releases = td.calls(LIB + "Release")
    del api
    gc.collect()
    assert td.calls(LIB + "Release") == releases + (end == "nothing")
    if end == "nothing":
        assert td.last_int(LIB + "RegisterSpi") == 0
    td.fire(EV + "OnFrontConnected")  # reaches nobody, and nothing breaks


def test_destruction_of_a_plain_instance_also_gives_back_its_object(td):
    api = qxstock.StockApi()
    api.createStockApi(False)
    del api
    gc.collect()
    assert td.calls(LIB + "Release") == 1


def test_a_null_factory_result_raises_and_holds_nothing(td):
    api = qxstock.StockApi()
    td.set_null_factory()
    with pytest.raises(RuntimeError, match="factory"):
        api.createStockApi(False)
    with pytest.raises(RuntimeError, match="createStockApi"):
        api.init()
    api.createStockApi(False)
    api.init()
    api.exit()


def test_plain_hooks_do_nothing_and_return_none(td):
    api = qxstock.StockApi()
    assert api.onRspUserLogin({}, 1, True) is None
    assert api.onRtnTrade({}, {}, 1, True) is None
    assert api.onRspQryTick({}, {}, 1, True) is None
    assert api.onFrontConnected() is None
    # A plain instance receives callbacks without calling into Python.
    api.createStockApi(False)
    td.fire(EV + "OnRtnOrder", bytes(1904), None)
    td.wait_idle()
    api.exit()


def test_a_subclass_hook_called_from_python_reaches_the_override():
    seen = []

    class Sub(qxstock.StockApi):
        def onRtnTrade(self, data, error, reqid, last):
            seen.append(reqid)

    Sub().onRtnTrade({}, {}, 3, True)
    assert seen == [3]
