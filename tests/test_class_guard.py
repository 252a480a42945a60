"""Pure Python cannot make the modules use an instance's memory as what it is not: an instance
whose __init__ never ran, one of another module's class, or one whose class was changed to one
made of other module classes."""
import pytest

import programs
from modules import HOOK_ARGS, MODULES, each


def every_method(m):
    """(name, arguments) of every method of module `m`'s class, with arguments it accepts."""
    return ([("getVersion", ()), (m.create, (False,)), ("init", ()), ("registerNameServer", ("x",)),
             ("setHeartBeatTimeout", (5,))] + [(method, ({}, 1)) for method in m.requests]
            + [(cb.hook, HOOK_ARGS[cb.kind]) for cb in m.callbacks] + [("release", ()), ("exit", ())])


@each()
def test_an_instance_whose_init_never_ran_refuses_every_method(m):
    calls = every_method(m)
    out = programs.run_script(m, "uninitialised.py", calls=calls)
    assert "was not refused" not in out, out
    refusal = "refused: TypeError " + m.cls.__name__ + ".__init__() was not called on this instance"
    assert out.count(refusal) == 2 * len(calls)
    assert out.rstrip().endswith("violations 0 objects 0")


def library_calls(m):
    return {name: m.stand_in.calls(name) for name in m.library_methods + [m.lib + m.factory]}


@each()
def test_every_method_refuses_an_instance_of_another_modules_class(td, md, m):
    """The classes are apart: none is a subclass of another's, and called with an instance of
    another module's class, even one holding a library object, every method raises and calls
    nothing."""
    for o in MODULES:
        if o is m:
            continue
        assert not issubclass(o.cls, m.cls)
        api = o.cls()
        getattr(api, o.create)(False)
        before = library_calls(m)
        for name, args in every_method(m):
            with pytest.raises(TypeError, match="incompatible function arguments"):
                getattr(m.cls, name)(api, *args)
        assert library_calls(m) == before
        api.exit()


def other(m):
    return next(o for o in MODULES if o is not m)


@each()
def test_class_assignment_to_a_class_of_other_module_classes_is_refused(m):
    o = other(m)
    def init_both(self):
        m.cls.__init__(self)
        o.cls.__init__(self)

    Both = type("Both", (m.cls, o.cls), {"__init__": init_both})
    Plain = type("Plain", (), {})
    api = type("Sub", (m.cls,), {})()
    for target in (Both, o.cls, type("OtherSub", (o.cls,), {}), Plain):
        with pytest.raises(TypeError):
            api.__class__ = target
    both = Both()
    for target in (m.cls, type("Sub", (m.cls,), {})):
        with pytest.raises(TypeError):
            both.__class__ = target
    with pytest.raises(TypeError):
        api.__class__ = 5
    assert type(api).__name__ == "Sub" and api.__class__ is type(api)


@each()
def test_class_assignment_between_subclasses_of_one_module_class_keeps_working(m, ctl):
    ctl.set_answers(False)
    callback = m.hooked_data
    calls = []
    First = type("First", (m.cls,), {})
    Second = type("Second", (m.cls,), {callback.hook: lambda self, *args: calls.append(args[-2])})
    api = First()
    getattr(api, m.create)(False)
    ctl.fire(callback.fired, None, None, 1, True, sync=True)  # a miss for First
    api.__class__ = Second
    ctl.fire(callback.fired, None, None, 2, True, sync=True)
    api.__class__ = First
    ctl.fire(callback.fired, None, None, 3, True, sync=True)
    assert calls == [2]
    assert isinstance(api, First) and type(api) is First
    api.exit()
