"""The control interface's fire: the library object its number names, and what it returns for a
callback it cannot send (0 sent, -1 no callback of that name in the library, -2 no object of that
number), with nothing delivered then."""
import pytest

from modules import MODULES, each, rows
from qxtest import drain, next_event


@each()
def test_objects_are_numbered_from_1_in_creation_order_and_0_is_the_newest(quiet, m):
    made_before = quiet.objects(m.family)
    first, second = m.holding(m.recording), m.holding(m.recording)
    callback, hook = m.hooked_int.fired, m.hooked_int.hook
    for number, reqid in ((made_before + 1, 1), (made_before + 2, 2), (0, 3)):
        assert quiet.fire_result(callback, reqid=reqid, api=number, sync=True) == 0
    assert (drain(first), drain(second)) == ([(hook, (1,))], [(hook, (2,)), (hook, (3,))])
    for api in (first, second):
        api.exit()


def other_library(m):
    return next(o for o in MODULES if o.stand_in is not m.stand_in)


# Names and object numbers fire cannot send, by what is wrong with them, and the result each gives:
# a name the library has no callback of is -1 whatever the number.
UNSENDABLE = [
    pytest.param(lambda m: f"{m.family}::OnNoSuchCallback", 0, -1, id="unknown-callback"),
    pytest.param(lambda m: f"{m.family}::{m.hooked_int.hook}", 0, -1, id="the-hooks-name"),
    pytest.param(lambda m: f"INoSuchEvent::{m.hooked_int.name}", 0, -1, id="unknown-interface"),
    pytest.param(lambda m: m.hooked_int.name, 0, -1, id="no-interface"),
    pytest.param(lambda m: other_library(m).hooked_int.fired, 0, -1, id="the-other-librarys-callback"),
    pytest.param(lambda m: f"{m.family}::OnNoSuchCallback", 1000, -1, id="unknown-callback-at-no-object"),
    pytest.param(lambda m: m.hooked_int.fired, 1000, -2, id="no-such-object"),
]


@pytest.mark.parametrize("m, name, number, result", rows(UNSENDABLE))
def test_fire_says_why_it_cannot_send_and_sends_nothing(quiet, m, name, number, result):
    api = m.holding(m.recording)
    assert number == 0 or number > quiet.objects(m.family)
    assert quiet.fire_result(name(m), reqid=1, api=number, sync=True) == result
    assert quiet.fire_result(name(m), reqid=2, api=number) == result
    assert quiet.fire_inside_result(m.lib + "Init", name(m), reqid=3, api=number) == result
    api.init()  # where the last would have been sent
    quiet.fire(m.hooked_int.fired, reqid=4)  # and after them, one that is sent
    assert next_event(api) == (m.hooked_int.hook, (4,))
    assert drain(api) == []
    api.exit()
