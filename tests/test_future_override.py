"""Which override a trampoline finds and how it calls it: as getattr finds the hook's name."""
import functools

import pytest

import qxfuture

ORDER = "IFutureEvent::OnRtnOrder"


@pytest.fixture
def quiet(td):
    """The stand-in delivers only the callbacks a test fires."""
    td.set_answers(False)
    return td


class Recorder:
    """A callable object: not a descriptor, so it is called without the instance."""

    def __init__(self, calls):
        self.calls = calls

    def __call__(self, *args):
        self.calls.append(("object",) + args)


def attribute(kind, calls):
    """A value to put under the hook's name, and the head of the arguments it must be called with
    ("SELF" and "CLS" stand for the instance and its class)."""
    if kind == "function":
        return (lambda self, *args: calls.append(("function", self) + args)), ("function", "SELF")
    if kind == "lambda":
        return (lambda *args: calls.append(("lambda",) + args)), ("lambda",)
    if kind == "staticmethod":
        return staticmethod(lambda *args: calls.append(("static",) + args)), ("static",)
    if kind == "classmethod":
        return classmethod(lambda cls, *args: calls.append(("class", cls) + args)), ("class", "CLS")
    if kind == "callable object":
        return Recorder(calls), ("object",)
    if kind == "partial":
        return functools.partial(lambda tag, *args: calls.append((tag,) + args), "partial"), ("partial",)
    raise ValueError(kind)


@pytest.mark.parametrize("where, kind", [
    ("class", "function"),          # bound to the instance
    ("class", "staticmethod"),
    ("class", "classmethod"),
    ("class", "callable object"),
    ("class", "partial"),
    ("instance", "lambda"),         # an instance attribute is never bound
    ("instance", "callable object"),
    ("instance", "partial"),
])
def test_override_is_called_as_getattr_finds_it(quiet, where, kind):
    calls = []
    value, head = attribute(kind, calls)
    cls = type("Sub", (qxfuture.FutureApi,), {"onRtnOrder": value} if where == "class" else {})
    api = cls()
    if where == "instance":
        api.onRtnOrder = value
    api.createFutureApi(False)
    quiet.fire(ORDER, None, None, reqid=4, last=False, sync=True)
    expected = tuple(api if h == "SELF" else cls if h == "CLS" else h for h in head) + ({}, {}, 4, False)
    assert calls == [expected]
    api.exit()


def test_instance_attribute_shadows_the_class_override_until_deleted(quiet):
    calls = []

    class Sub(qxfuture.FutureApi):
        def onRtnOrder(self, data, error, reqid, last):
            calls.append(("class", reqid))

    api = Sub()
    api.createFutureApi(False)
    api.onRtnOrder = lambda data, error, reqid, last: calls.append(("instance", reqid))
    quiet.fire(ORDER, None, reqid=1, sync=True)
    del api.onRtnOrder
    quiet.fire(ORDER, None, reqid=2, sync=True)
    assert calls == [("instance", 1), ("class", 2)]
    api.exit()


def test_getattribute_of_the_subclass_decides(quiet, capfd):
    calls = []

    class Redirect(qxfuture.FutureApi):
        def __getattribute__(self, name):
            if name == "onRtnOrder":
                return lambda *args: calls.append(args)
            if name == "onRtnTrade":
                raise KeyError(name)  # a failing lookup means no override, silently
            return super().__getattribute__(name)

    api = Redirect()
    api.createFutureApi(False)
    quiet.fire(ORDER, None, reqid=3, sync=True)
    quiet.fire("IFutureEvent::OnRtnTrade", None, reqid=4, sync=True)
    assert calls == [({}, {}, 3, True)]
    assert capfd.readouterr().out == ""
    api.exit()


def test_miss_is_remembered_per_class_not_per_name(quiet):
    calls = []

    class Without(qxfuture.FutureApi):
        pass

    class With(qxfuture.FutureApi):
        def onRtnOrder(self, data, error, reqid, last):
            calls.append(reqid)

    a, b = Without(), With()
    a.createFutureApi(False)
    b.createFutureApi(False)
    newest = quiet.objects("IFutureEvent")
    quiet.fire(ORDER, None, reqid=1, api=newest - 1, sync=True)  # to a: a miss, remembered for Without
    quiet.fire(ORDER, None, reqid=2, api=newest, sync=True)
    quiet.fire(ORDER, None, reqid=3, api=newest - 1, sync=True)
    assert calls == [2]
    a.exit()
    b.exit()
