"""Each module's class: registration, lifecycle calls into the library, states and destruction."""
import gc
import re

import pytest

from modules import FUTURE, HOOK_ARGS, MODULES, STOCK, TRADING, each, rows
from qxtest import next_event


def library_calls(ctl, m):
    return {name: ctl.calls(name) for name in m.library_methods}


@each()
def test_module_exposes_one_class_with_methods_in_registration_order(m):
    assert [n for n in vars(m.module) if not n.startswith("__")] == [m.cls.__name__]
    assert m.module.__doc__ is None
    assert (m.cls.__module__, m.cls.__qualname__) == (m.module.__name__, m.cls.__name__)
    own = [n for n in vars(m.cls) if not n.startswith("_") or n == "__init__"]
    lifecycle = ["__init__", "getVersion", m.create, "init", "release", "exit",
                 "setHeartBeatTimeout", "registerNameServer"]
    assert own == lifecycle + m.requests + m.hooks
    assert (len(m.requests), len(m.hooks)) == m.sizes


@each()
def test_get_version_needs_no_library_object(m, ctl):
    ctl.set_version(m.version)
    assert m.cls().getVersion() == m.version.decode()
    assert ctl.calls(m.lib + "GetVersion") == 1


@each()
def test_get_version_refuses_text_that_is_not_utf8(m, ctl):
    ctl.set_version(m.version + b" \xff")
    with pytest.raises(UnicodeDecodeError):
        m.cls().getVersion()


# The trading factories' log arguments (the market factory's are in its own file). DEFAULT stands
# for the module's own default file name.
DEFAULT = object()
DEFAULT_LOG = {"future": b"Future.log", "stock": b"Stock.log"}
LOG_ARGUMENTS = [
    pytest.param((True,), {}, (1, DEFAULT, b""), id="switch-only"),
    pytest.param((), {"recordLog": False, "logFileDir": "logs"}, (0, DEFAULT, b"logs"), id="keywords-dir"),
    pytest.param((), {"recordLog": True, "logFileName": "s.log"}, (1, b"s.log", b""), id="keywords-name"),
    pytest.param((True, "a.log", "d"), {}, (1, b"a.log", b"d"), id="positional"),
    pytest.param((False, "a\0b.log"), {}, (0, b"a", b""), id="zero-in-name"),
    pytest.param((False, "f\u00e9.log"), {}, (0, "f\u00e9.log".encode(), b""), id="utf8-name"),
]


@pytest.mark.parametrize("m, args, kwargs, expected", rows(LOG_ARGUMENTS, TRADING))
def test_create_passes_log_arguments_to_the_factory_then_registers(ctl, m, args, kwargs, expected):
    expected = tuple(DEFAULT_LOG[m.name] if v is DEFAULT else v for v in expected)
    api = m.cls()
    getattr(api, m.create)(*args, **kwargs)
    try:
        factory = m.lib + m.factory
        got = (ctl.last_int(factory), ctl.last_text(factory, 0), ctl.last_text(factory, 1))
        assert got == expected
        assert ctl.calls(m.lib + "RegisterSpi") == 1 and ctl.last_int(m.lib + "RegisterSpi") == 1
        # Its own factory, not the other trading module's.
        other = STOCK if m is FUTURE else FUTURE
        assert ctl.calls(other.lib + other.factory) == 0
    finally:
        api.exit()


# Calls refused by the binding layer before anything reaches the library; `create` is the bound
# create method.
WRONG_ARGUMENTS = [
    pytest.param(lambda a, create: create(), id="create-without-switch"),
    pytest.param(lambda a, create: create(True, "x", "y", "z"), id="create-four-arguments"),
    pytest.param(lambda a, create: create(record=True), id="create-unknown-keyword"),
    pytest.param(lambda a, create: a.setHeartBeatTimeout(2 ** 31), id="heartbeat-beyond-int"),
    pytest.param(lambda a, create: a.setHeartBeatTimeout("3"), id="heartbeat-text"),
    pytest.param(lambda a, create: a.registerNameServer(address="x"), id="name-server-keyword"),
    pytest.param(lambda a, create: a.registerNameServer(5), id="name-server-number"),
    pytest.param(lambda a, create: a.reqUserLogin([], 1), id="request-list"),
    pytest.param(lambda a, create: a.reqUserLogin({}, 2 ** 31), id="reqid-beyond-int"),
    pytest.param(lambda a, create: a.reqUserLogin(req={}, reqid=1), id="request-keywords"),
    pytest.param(lambda a, create: a.init(1), id="init-argument"),
]
# The trading modules take no keywords for the heartbeat; the market module does (its own file).
TRADING_WRONG_ARGUMENTS = [
    pytest.param(lambda a, create: a.setHeartBeatTimeout(timeout=3), id="heartbeat-keyword"),
]


@pytest.mark.parametrize("m, call", rows(WRONG_ARGUMENTS) + rows(TRADING_WRONG_ARGUMENTS, TRADING))
def test_wrong_arguments_raise_type_error_and_call_nothing(ctl, m, call):
    api = m.cls()
    with pytest.raises(TypeError):
        call(api, getattr(api, m.create))
    assert ctl.calls(m.lib + m.factory) == 0


@each()
def test_constructor_takes_no_arguments(m):
    with pytest.raises(TypeError):
        m.cls(1)


@each()
def test_subclass_that_skips_base_init_is_refused(m):
    class Bad(m.cls):
        def __init__(self):
            pass

    # The binding layer names the bound class.
    name = re.escape(f"{m.module.__name__}.{m.cls.__name__}")
    with pytest.raises(TypeError, match=rf"^{name}.__init__\(\) must be called when overriding __init__$"):
        Bad()


# The library calls each lifecycle method adds. init gives the module's result for a library that
# reports success, exit 1, the others None.
LIFECYCLE = [
    pytest.param("init", (), {"Init": 1}, id="init"),
    pytest.param("release", (), {"Release": 1}, id="release"),
    pytest.param("exit", (), {"RegisterSpi": 1, "Release": 1}, id="exit"),
    pytest.param("setHeartBeatTimeout", (0,), {"SetHeartBeatTimeout": 1}, id="heartbeat-zero"),
    pytest.param("setHeartBeatTimeout", (30,), {"SetHeartBeatTimeout": 1}, id="heartbeat"),
    pytest.param("setHeartBeatTimeout", (-5,), {"SetHeartBeatTimeout": 1}, id="heartbeat-negative"),
    pytest.param("registerNameServer", ("",), {"RegisterNameServer": 1}, id="name-server-empty"),
    pytest.param("registerNameServer", ("tcp://127.0.0.1:7000",), {"RegisterNameServer": 1}, id="name-server"),
]


@pytest.mark.parametrize("m, method, args, made", rows(LIFECYCLE))
def test_each_lifecycle_method_makes_its_library_calls_and_no_others(ctl, held, m, method, args, made):
    before = library_calls(ctl, m)
    result = getattr(held, method)(*args)
    assert result is {"init": m.init_result, "exit": 1}.get(method)
    after = library_calls(ctl, m)
    assert {k: after[k] - before[k] for k in after if after[k] != before[k]} == {m.lib + k: n for k, n in made.items()}
    if method == "setHeartBeatTimeout":
        assert ctl.last_int(m.lib + "SetHeartBeatTimeout") == args[0]
    if method == "registerNameServer":
        assert ctl.last_text(m.lib + "RegisterNameServer") == args[0].encode()
    if method == "exit":
        assert ctl.last_int(m.lib + "RegisterSpi") == 0  # unregistered before the release


@each(TRADING)
def test_init_drops_the_library_result(ctl, held, m):
    ctl.set_result(m.lib + "Init", 0)
    assert held.init() is None
    assert ctl.calls(m.lib + "Init") == 1


@each()
def test_init_with_a_name_server_connects(held, m):
    held.registerNameServer("tcp://127.0.0.1:1")
    held.init()
    assert next_event(held) == ("onFrontConnected", ())


def needing_an_object(m):
    """The methods that need a library object, with arguments they accept."""
    return [("init", ()), ("release", ()), ("exit", ()), ("setHeartBeatTimeout", (1,)),
            ("registerNameServer", ("x",))] + [(r, ({}, 1)) for r in m.requests]


@pytest.mark.parametrize("m, state, method, args", [
    pytest.param(m, state, method, args, id=f"{m.name}-{state}-{method}")
    for m in MODULES for state in ("empty", "exited", "released") for method, args in needing_an_object(m)])
def test_methods_without_a_usable_library_object_raise_and_call_nothing(ctl, m, state, method, args):
    api = m.cls()
    create = getattr(api, m.create)
    if state != "empty":
        create(False)
        api.exit() if state == "exited" else api.release()
    before = library_calls(ctl, m)
    with pytest.raises(RuntimeError, match=m.create):
        getattr(api, method)(*args)
    assert library_calls(ctl, m) == before


@each()
def test_exit_returns_one_and_allows_a_new_create_that_registers_again(ctl, m):
    api = m.recording()
    getattr(api, m.create)(False)
    assert api.exit() == 1
    getattr(api, m.create)(False)
    assert ctl.calls(m.lib + m.factory) == 2
    ctl.fire(m.callback("OnFrontConnected").fired)
    assert next_event(api) == ("onFrontConnected", ())
    api.exit()


@each()
def test_second_create_keeps_the_first_object_registered_until_destruction(ctl, m):
    api = m.recording()
    getattr(api, m.create)(False)
    first = ctl.objects(m.family)
    getattr(api, m.create)(False)
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    ctl.fire(callback, api=first, reqid=1)
    ctl.fire(callback, api=first + 1, reqid=2)
    assert sorted([next_event(api), next_event(api)]) == [(hook, (1,)), (hook, (2,))]
    api.exit()
    assert ctl.calls(m.lib + "Release") == 1
    del api
    gc.collect()
    # Destruction gives back the first object, still registered with the instance.
    assert ctl.calls(m.lib + "Release") == 2


@pytest.mark.parametrize("m, end", rows([pytest.param(e, id=e) for e in ("nothing", "release", "exit")]))
def test_destruction_gives_back_what_is_still_registered(ctl, m, end):
    api = m.recording()
    getattr(api, m.create)(False)
    if end != "nothing":
        getattr(api, end)()
    releases = ctl.calls(m.lib + "Release")
    del api
    gc.collect()
    # Only an object neither exited nor released is unregistered and released now.
    assert ctl.calls(m.lib + "Release") == releases + (end == "nothing")
    if end == "nothing":
        assert ctl.last_int(m.lib + "RegisterSpi") == 0
    # A callback fired at the object now reaches nobody (and nothing crashes).
    ctl.fire(m.callback("OnFrontConnected").fired)


@each()
def test_destruction_of_a_plain_instance_also_gives_back_its_object(ctl, m):
    api = m.cls()
    getattr(api, m.create)(False)
    del api
    gc.collect()
    assert ctl.calls(m.lib + "Release") == 1


@each()
def test_a_null_factory_result_raises_and_holds_nothing(ctl, m):
    api = m.cls()
    ctl.set_null_factory()
    with pytest.raises(RuntimeError, match="factory"):
        getattr(api, m.create)(False)
    with pytest.raises(RuntimeError, match=m.create):
        api.init()
    getattr(api, m.create)(False)
    assert api.init() is m.init_result
    api.exit()


@each()
def test_a_failed_create_leaves_the_running_session_as_it_was(ctl, m):
    api = m.recording()
    getattr(api, m.create)(False)
    ctl.set_null_factory()
    with pytest.raises(RuntimeError, match="factory"):
        getattr(api, m.create)(False)
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    ctl.fire(callback, reqid=1)
    assert next_event(api) == (hook, (1,))
    assert api.exit() == 1  # ends the session that was running
    assert ctl.calls(m.lib + "Release") == 1 and ctl.last_int(m.lib + "RegisterSpi") == 0
    ctl.fire(callback, reqid=2)
    ctl.wait_idle()
    assert api.events.empty()


@each()
def test_plain_hooks_do_nothing_and_return_none(m):
    api = m.cls()
    for cb in m.callbacks:
        assert getattr(api, cb.hook)(*HOOK_ARGS[cb.kind]) is None, cb.hook
