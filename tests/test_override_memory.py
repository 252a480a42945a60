"""A hook found without an override is remembered, so that it costs one attribute lookup; the
memory never hides a handler that exists when a callback arrives."""
import pytest

from modules import each


def fire_at(ctl, m, api_index, reqid):
    """Fires the data callback synchronously to the library object `api_index` (1 the first made)."""
    ctl.fire(m.hooked_data.fired, None, None, reqid, True, api=api_index, sync=True)


# Where a handler appears once one instance of the class has received the callback without one.
def on_another_instance_made_before(cls, hook, handler, instances):
    setattr(instances["other"], hook, handler)
    return instances["other"]


def on_a_new_instance(cls, hook, handler, instances):
    setattr(instances["new"], hook, handler)
    return instances["new"]


def on_the_same_instance(cls, hook, handler, instances):
    setattr(instances["first"], hook, handler)
    return instances["first"]


def on_the_class(cls, hook, handler, instances):
    setattr(cls, hook, lambda self, *args: handler(*args))
    return instances["first"]


def on_a_base_class(cls, hook, handler, instances):
    setattr(cls.__bases__[0], hook, lambda self, *args: handler(*args))
    return instances["other"]


LATE = [on_another_instance_made_before, on_a_new_instance, on_the_same_instance, on_the_class, on_a_base_class]


@pytest.mark.parametrize("late", LATE, ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_a_handler_that_appears_after_a_miss_is_called(quiet, m, late):
    hook = m.hooked_data.hook
    Base = type("Base", (m.cls,), {})
    Sub = type("Sub", (Base,), {})
    base_objects = quiet.objects(m.family)
    instances = {"first": m.holding(Sub), "other": m.holding(Sub)}
    fire_at(quiet, m, base_objects + 1, reqid=1)  # a miss for Sub: remembered
    instances["new"] = m.holding(Sub)
    index = {"first": 1, "other": 2, "new": 3}
    calls = []
    target = late(Sub, hook, lambda *args: calls.append(args[-2]), instances)
    at = base_objects + next(index[k] for k, v in instances.items() if v is target)
    fire_at(quiet, m, at, reqid=2)
    fire_at(quiet, m, at, reqid=3)
    assert calls == [2, 3]
    for api in instances.values():
        api.exit()


@each()
def test_a_handler_removed_from_the_instance_is_no_longer_called(quiet, m):
    hook = m.hooked_data.hook
    api = m.holding(type("Sub", (m.cls,), {}))
    calls = []
    setattr(api, hook, lambda *args: calls.append(args[-2]))
    fire_at(quiet, m, 0, reqid=1)
    delattr(api, hook)
    fire_at(quiet, m, 0, reqid=2)  # a miss
    setattr(api, hook, lambda *args: calls.append(args[-2]))
    fire_at(quiet, m, 0, reqid=3)
    assert calls == [1, 3]
    api.exit()


@each()
def test_an_unhandled_hook_is_looked_up_once(quiet, m):
    """The class's attribute lookup runs for the first callback of a hook nobody overrides, not for
    the later ones."""
    hook = m.hooked_data.hook
    lookups = []

    class Counting(m.cls):
        def __getattribute__(self, name):
            if name == hook:
                lookups.append(name)
            return super().__getattribute__(name)

    api = m.holding(Counting)
    for reqid in range(5):
        fire_at(quiet, m, 0, reqid)
    assert lookups == [hook]
    api.exit()
