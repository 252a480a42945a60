"""The futures module's class: registration, lifecycle calls into the library, states and destruction."""
import gc

import pytest

import qxfuture
from conftest import FutureRecording
from qxtest import next_event
from records import future as F

LIB = "CFutureApi::"

HOOKS = [hook for _, hook, _, _ in F.CALLBACKS]
REQUESTS = [method for method, _, _ in F.REQUESTS]


def test_module_exposes_one_class_with_methods_in_registration_order():
    assert [n for n in vars(qxfuture) if not n.startswith("__")] == ["FutureApi"]
    assert qxfuture.__doc__ is None
    own = [n for n in vars(qxfuture.FutureApi) if not n.startswith("_") or n == "__init__"]
    lifecycle = ["__init__", "getVersion", "createFutureApi", "init", "release", "exit",
                 "setHeartBeatTimeout", "registerNameServer"]
    assert own == lifecycle + REQUESTS + HOOKS
    assert len(REQUESTS) == 24 and len(HOOKS) == 33


def test_get_version_needs_no_library_object(td):
    td.set_version(b"QX 9.8.7")
    assert qxfuture.FutureApi().getVersion() == "QX 9.8.7"


def test_get_version_refuses_text_that_is_not_utf8(td):
    td.set_version(b"QX \xff")
    with pytest.raises(UnicodeDecodeError):
        qxfuture.FutureApi().getVersion()


@pytest.mark.parametrize("args, kwargs, expected", [
    ((True,), {}, (1, b"Future.log", b"")),
    ((), {"recordLog": False, "logFileDir": "logs"}, (0, b"Future.log", b"logs")),
    ((True, "a.log", "d"), {}, (1, b"a.log", b"d")),
    ((False, "a\0b.log"), {}, (0, b"a", b"")),
    ((False, "f\u00e9.log"), {}, (0, "f\u00e9.log".encode(), b"")),
])
def test_create_passes_log_arguments_to_the_factory(td, args, kwargs, expected):
    api = qxfuture.FutureApi()
    api.createFutureApi(*args, **kwargs)
    try:
        got = (td.last_int(LIB + "CreateFutureApi"), td.last_text(LIB + "CreateFutureApi", 0),
               td.last_text(LIB + "CreateFutureApi", 1))
        assert got == expected
        assert td.last_int(LIB + "RegisterSpi") == 1
    finally:
        api.exit()


@pytest.mark.parametrize("call", [
    lambda a: a.createFutureApi(),
    lambda a: a.createFutureApi(True, "x", "y", "z"),
    lambda a: a.setHeartBeatTimeout(timeout=3),
    lambda a: a.setHeartBeatTimeout(2 ** 31),
    lambda a: a.setHeartBeatTimeout("3"),
    lambda a: a.registerNameServer(address="x"),
    lambda a: a.reqUserLogin([], 1),
    lambda a: a.reqUserLogin({}, 2 ** 31),
    lambda a: a.reqUserLogin(req={}, reqid=1),
    lambda a: a.init(1),
])
def test_wrong_arguments_raise_type_error_and_call_nothing(td, call):
    api = qxfuture.FutureApi()
    with pytest.raises(TypeError):
        call(api)
    assert td.calls(LIB + "CreateFutureApi") == 0


def test_constructor_takes_no_arguments():
    with pytest.raises(TypeError):
        qxfuture.FutureApi(1)


def test_subclass_that_skips_base_init_is_refused():
    class Bad(qxfuture.FutureApi):
        def __init__(self):
            pass

    # The binding layer names the bound class.
    with pytest.raises(TypeError, match=r"^qxfuture.FutureApi.__init__\(\) must be called when overriding __init__$"):
        Bad()


def test_lifecycle_calls_reach_the_library(td, fut):
    fut.setHeartBeatTimeout(30)
    assert td.last_int(LIB + "SetHeartBeatTimeout") == 30
    fut.setHeartBeatTimeout(-5)
    assert td.last_int(LIB + "SetHeartBeatTimeout") == -5
    fut.registerNameServer("")
    assert td.last_text(LIB + "RegisterNameServer") == b""
    fut.registerNameServer("tcp://10.0.0.1:7000")
    assert td.last_text(LIB + "RegisterNameServer") == b"tcp://10.0.0.1:7000"
    td.set_result(LIB + "Init", 0)
    assert fut.init() is None
    assert td.calls(LIB + "Init") == 1
    assert fut.exit() == 1
    assert td.calls(LIB + "Release") == 1
    assert td.last_int(LIB + "RegisterSpi") == 0


def test_init_with_a_name_server_connects(td, fut):
    fut.registerNameServer("tcp://127.0.0.1:1")
    fut.init()
    assert next_event(fut) == ("onFrontConnected", ())


METHODS_NEEDING_AN_OBJECT = [
    ("init", ()), ("release", ()), ("exit", ()), ("setHeartBeatTimeout", (1,)),
    ("registerNameServer", ("x",)),
] + [(m, ({}, 1)) for m in REQUESTS]


@pytest.mark.parametrize("state", ["empty", "exited", "released"])
@pytest.mark.parametrize("method, args", METHODS_NEEDING_AN_OBJECT)
def test_methods_without_a_usable_library_object_raise_and_call_nothing(td, state, method, args):
    api = qxfuture.FutureApi()
    if state != "empty":
        api.createFutureApi(False)
        api.exit() if state == "exited" else api.release()
    before = {name: td.calls(LIB + name) for name in ("Init", "Release", "RegisterSpi", "ReqUserLogin")}
    with pytest.raises(RuntimeError, match="createFutureApi"):
        getattr(api, method)(*args)
    assert before == {name: td.calls(LIB + name) for name in before}


def test_exit_returns_one_and_allows_a_new_create(td):
    api = FutureRecording()
    api.createFutureApi(False)
    assert api.exit() == 1
    api.createFutureApi(False)
    assert td.calls(LIB + "CreateFutureApi") == 2
    td.fire("IFutureEvent::OnFrontConnected")
    assert next_event(api) == ("onFrontConnected", ())
    api.exit()


def test_second_create_keeps_the_first_object_registered(td):
    api = FutureRecording()
    api.createFutureApi(False)
    first = td.objects("IFutureEvent")
    api.createFutureApi(False)
    td.fire("IFutureEvent::OnFrontDisconnected", api=first, reqid=1)
    td.fire("IFutureEvent::OnFrontDisconnected", api=first + 1, reqid=2)
    got = sorted([next_event(api), next_event(api)])
    assert got == [("onFrontDisconnected", (1,)), ("onFrontDisconnected", (2,))]
    api.exit()
    assert td.calls(LIB + "Release") == 1
    del api
    gc.collect()
    # Destruction gives back the first object, still registered with the instance.
    assert td.calls(LIB + "Release") == 2


@pytest.mark.parametrize("end", ["nothing", "release", "exit"])
def test_destruction_gives_back_what_is_still_registered(td, end):
    api = FutureRecording()
    api.createFutureApi(False)
    if end != "nothing":
        getattr(api, end)()
    releases = td.calls(LIB + "Release")
    del api
    gc.collect()
    # Only an object neither exited nor released is unregistered and released now.
    assert td.calls(LIB + "Release") == releases + (end == "nothing")
    if end == "nothing":
        assert td.last_int(LIB + "RegisterSpi") == 0
    # A callback fired at the object now reaches nobody (and nothing crashes).
    td.fire("IFutureEvent::OnFrontConnected")


def test_a_null_factory_result_raises_and_holds_nothing(td):
    api = qxfuture.FutureApi()
    td.set_null_factory()
    with pytest.raises(RuntimeError, match="factory"):
        api.createFutureApi(False)
    with pytest.raises(RuntimeError, match="createFutureApi"):
        api.init()
    api.createFutureApi(False)
    api.init()
    api.exit()


def test_plain_hooks_do_nothing_and_return_none():
    api = qxfuture.FutureApi()
    assert api.onRspUserLogin({}, 1, True) is None
    assert api.onRtnOrder({}, {}, 1, True) is None
    assert api.onFrontConnected() is None


def test_library_log_is_written_where_asked_without_secrets(td, tmp_path):
    api = FutureRecording()
    api.createFutureApi(True, "session.log", str(tmp_path))
    api.reqUserLogin({"UserId": "alice", "UserPwd": "pw-123-secret"}, 1)
    api.reqSafeVerify({"UserId": "alice", "Answer": "answer-456-secret", "VerifyCode": "code-789-secret"}, 2)
    api.reqPasswordUpdate({"UserId": "alice", "OldPassword": "old-secret", "NewPassword": "new-secret"}, 3)
    td.wait_idle()
    api.exit()
    log = (tmp_path / "session.log").read_text()
    assert "ReqUserLogin" in log and "ReqPasswordUpdate" in log
    assert "secret" not in log


def test_no_log_file_without_the_switch(td, tmp_path):
    api = qxfuture.FutureApi()
    api.createFutureApi(False, "quiet.log", str(tmp_path))
    api.init()
    api.exit()
    assert list(tmp_path.iterdir()) == []
