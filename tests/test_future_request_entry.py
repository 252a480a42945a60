"""Request methods take their arguments as the binding layer does, on the fast entry and off it."""
import pytest

import qxfuture
from modules import start

INCOMPATIBLE = r"^reqQryCapital\(\): incompatible function arguments\. The following argument types are supported:\n" \
               r"    1\. \(self: qxfuture\.FutureApi, arg0: dict, arg1: int\) -> bool\n\nInvoked with: "


class Index:
    def __index__(self):
        return 77


class Mapping(dict):
    pass


class Other:
    pass


@pytest.mark.parametrize("args, reqid", [
    (({}, 0), 0),
    (({}, -1), -1),
    (({}, 2**31 - 1), 2**31 - 1),
    (({}, -2**31), -2**31),
    (({}, True), 1),            # bool and __index__ objects: taken by the binding layer's int conversion
    (({}, Index()), 77),
    ((Mapping(), 5), 5),        # a dict subclass is a dict
])
def test_accepted_arguments_reach_the_library(live_fut, td, args, reqid):
    assert live_fut.reqQryCapital(*args) is True
    assert td.last_reqid("CFutureApi::ReqQryCapital") == reqid


@pytest.mark.parametrize("args, kwargs", [
    (({}, 2**31), {}),
    (({}, -2**31 - 1), {}),
    (({}, 2**64), {}),
    (({}, 1.0), {}),
    (({}, None), {}),
    (([], 1), {}),
    ((None, 1), {}),
    (({},), {}),
    (({}, 1, 2), {}),
    ((), {"req": {}, "reqid": 1}),
    (({},), {"reqid": 1}),
])
def test_refused_arguments_raise_the_binding_layers_type_error(fut, td, args, kwargs):
    with pytest.raises(TypeError, match=INCOMPATIBLE):
        fut.reqQryCapital(*args, **kwargs)
    assert td.calls("CFutureApi::ReqQryCapital") == 0


def test_self_that_is_not_an_instance_is_refused(td):
    with pytest.raises(TypeError, match=INCOMPATIBLE):
        qxfuture.FutureApi.reqQryCapital(Other(), {}, 1)


def test_subclass_with_a_second_base_is_served(td):
    class Both(qxfuture.FutureApi, Other):
        pass

    api = Both()
    api.createFutureApi(False)
    start(api)
    assert api.reqQryCapital({}, 3) is True
    assert td.last_reqid("CFutureApi::ReqQryCapital") == 3
    api.exit()


def test_conversion_failure_and_missing_object_raise_as_before(fut, td):
    with pytest.raises(RuntimeError, match="^Unable to cast Python instance of type "):
        fut.reqQryCapital({"ErrorDescription": 5}, 1)
    with pytest.raises(ValueError, match="^Expected a character, but multi-character string found$"):
        fut.reqOrderInsert({"ContractCategory": "AB"}, 1)
    assert td.calls("CFutureApi::ReqQryCapital") == 0
    fut.exit()
    with pytest.raises(RuntimeError, match="createFutureApi"):
        fut.reqQryCapital({}, 1)


def test_method_keeps_the_binding_layers_signature_text():
    method = qxfuture.FutureApi.reqQryCapital
    assert method.__doc__ == "reqQryCapital(self: qxfuture.FutureApi, arg0: dict, arg1: int) -> bool\n"
    assert method.__name__ == "reqQryCapital"
    assert type(qxfuture.FutureApi.__dict__["reqQryCapital"]) is type(qxfuture.FutureApi.__dict__["init"])
