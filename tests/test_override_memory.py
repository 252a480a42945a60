"""What a class holds under a hook's name is remembered, so that a hook nobody handles costs one
search of the instance's own __dict__ per callback; the memory never hides a handler that exists
when a callback arrives. Only the module's own hook is no override: any other callable found,
builtins included, is a handler."""
import queue
import threading

import pytest

from modules import MODULES, each
from programs import run_script, tally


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


class Colliding:
    """A key of an instance's __dict__ that the hook's name collides with: a search of that __dict__
    for the name compares the two, calling `on_search` (Python code that runs inside the lookup),
    once or, as the name's hash decides the probing, a few times."""

    def __init__(self, hook, on_search):
        self.hook, self.on_search = hook, on_search

    def __hash__(self):
        return hash(self.hook)

    def __eq__(self, other):
        self.on_search()
        return False


def dict_searches(api, hook):
    """A measure of the searches of `api`'s __dict__ for `hook` that an action makes: how many a
    search of it is worth, and a function giving the searches `action()` makes."""
    compares = [0]
    vars(api)[Colliding(hook, lambda: compares.append(compares.pop() + 1))] = None

    def compares_of(action):
        compares[0] = 0
        action()
        return compares[0]

    per_search = compares_of(lambda: hook in vars(api))
    return lambda action: compares_of(action) / per_search


# How the class stands when the first callback arrives.
def as_made(cls):
    pass


def changed_just_before(cls):
    cls.unrelated = 1  # the class has no valid version tag until its next lookup


# The cost of a hook nobody handles, as the README states it: one search of the instance's own
# __dict__ for the hook's name per callback, the first included (what the class holds is looked up
# at the first and kept; only the instance's __dict__ can hide it).
SEARCHES_PER_UNHANDLED_CALLBACK = 1


@pytest.mark.parametrize("before", [as_made, changed_just_before], ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_an_unhandled_hook_costs_one_search_of_the_instance_dict_per_callback(quiet, m, before):
    hook = m.hooked_data.hook
    Sub = type("Sub", (m.cls,), {})
    api = m.holding(Sub)
    searches = dict_searches(api, hook)
    before(Sub)
    callbacks = 5
    assert [searches(lambda: fire_at(quiet, m, 0, reqid)) for reqid in range(callbacks)] == \
        [SEARCHES_PER_UNHANDLED_CALLBACK] * callbacks
    api.exit()


@each()
def test_a_class_with_its_own_attribute_lookup_is_asked_every_time(quiet, m):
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
    assert lookups == [hook] * 5
    api.exit()


# Classes that hand each instance the handler it holds under "handler", and the class's C++ hook to
# an instance that holds none.
def through_getattribute(m, hook):
    class Sub(m.cls):
        def __getattribute__(self, name):
            if name == hook:
                handler = super().__getattribute__("__dict__").get("handler")
                if handler:
                    return handler
            return super().__getattribute__(name)
    return Sub


def through_getattr(m, hook):
    class ClassOnly:  # the C++ hook for the class, nothing for its instances: __getattr__ decides
        def __get__(self, obj, cls=None):
            if obj is None:
                return getattr(m.cls, hook)
            raise AttributeError(hook)

    class Sub(m.cls):
        def __getattr__(self, name):
            if name != hook:
                raise AttributeError(name)
            return self.__dict__.get("handler") or getattr(m.cls, hook).__get__(self)
    setattr(Sub, hook, ClassOnly())
    return Sub


def through_a_descriptor(m, hook):
    class PerInstance:  # the C++ hook for the class, each instance's own handler or that hook for it
        def __get__(self, obj, cls=None):
            base = getattr(m.cls, hook)
            if obj is None:
                return base
            return obj.__dict__.get("handler") or base.__get__(obj)

    return type("Sub", (m.cls,), {hook: PerInstance()})


@pytest.mark.parametrize("hands_out", [through_getattribute, through_getattr, through_a_descriptor],
                         ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_a_class_that_hands_each_instance_its_own_handler_hides_none(quiet, m, hands_out):
    """A miss of one instance is not one of its class: the other instances keep their handlers, and
    the instance finds the one it is given later."""
    hook = m.hooked_data.hook
    calls = []
    Sub = hands_out(m, hook)
    base_objects = quiet.objects(m.family)
    without, other = m.holding(Sub), m.holding(Sub)
    other.handler = lambda *args: calls.append(("other", args[-2]))
    fire_at(quiet, m, base_objects + 1, reqid=1)  # no handler for this instance
    fire_at(quiet, m, base_objects + 2, reqid=2)
    fire_at(quiet, m, base_objects + 2, reqid=3)
    without.handler = lambda *args: calls.append(("without", args[-2]))
    fire_at(quiet, m, base_objects + 1, reqid=4)
    assert calls == [("other", 2), ("other", 3), ("without", 4)]
    for api in (without, other):
        api.exit()


# Who gives the class a handler while the instance is being searched for the hook, and uses the
# class again before the lookup ends.
def the_lookup_itself(install):
    install()


def another_thread(install):
    t = threading.Thread(target=install)
    t.start()
    t.join(10)
    assert not t.is_alive()


@pytest.mark.parametrize("changer", [the_lookup_itself, another_thread], ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_a_class_changed_during_the_lookup_is_not_hidden(quiet, m, changer):
    hook = m.hooked_data.hook
    calls = []
    armed = [True]
    Sub = type("Sub", (m.cls,), {})

    def install():
        setattr(Sub, hook, lambda self, *args: calls.append(args[-2]))
        getattr(Sub, hook)  # the class used again: it has a valid version tag once more

    def on_search():
        if armed[0]:
            armed[0] = False
            changer(install)

    api = m.holding(Sub)
    vars(api)[Colliding(hook, on_search)] = None
    fire_at(quiet, m, 0, reqid=1)  # looked up before the handler came
    fire_at(quiet, m, 0, reqid=2)
    fire_at(quiet, m, 0, reqid=3)
    assert calls == [2, 3]
    api.exit()


# The module's own hook as an instance may hold it under the hook's name: no handler, so the hook
# stays unhandled for that instance.
def its_own_base_hook(m, api, hook):
    return getattr(m.cls, hook).__get__(api)


def its_own_base_hook_unbound(m, api, hook):
    return getattr(m.cls, hook)


NO_HANDLER = pytest.mark.parametrize("no_handler", [its_own_base_hook, its_own_base_hook_unbound],
                                     ids=lambda f: f.__name__.replace("_", "-"))


@NO_HANDLER
@each()
def test_an_instance_attribute_without_a_handler_hides_nothing_from_other_instances(quiet, m, no_handler):
    """One instance's own attribute that is no handler is a miss for that instance alone: the other
    instances of its class keep the class's handler."""
    hook = m.hooked_data.hook
    calls = []
    Sub = type("Sub", (m.cls,), {hook: lambda self, *args: calls.append((self, args[-2]))})
    base_objects = quiet.objects(m.family)
    shadowed, other = m.holding(Sub), m.holding(Sub)
    setattr(shadowed, hook, no_handler(m, shadowed, hook))
    fire_at(quiet, m, base_objects + 1, reqid=1)  # no handler on this instance
    fire_at(quiet, m, base_objects + 2, reqid=2)
    fire_at(quiet, m, base_objects + 2, reqid=3)
    delattr(shadowed, hook)
    fire_at(quiet, m, base_objects + 1, reqid=4)
    assert calls == [(other, 2), (other, 3), (shadowed, 4)]
    for api in (shadowed, other):
        api.exit()


# Builtin callables a program sets as a one-argument hook: where it puts one, and what the hook's
# arguments reached, read back in the test's thread.
def a_lists_append_on_the_instance(m, hook):
    got = []
    api = m.holding(type("Sub", (m.cls,), {}))
    setattr(api, hook, got.append)
    return api, lambda: got


def a_lists_append_on_the_subclass(m, hook):
    got = []
    return m.holding(type("Sub", (m.cls,), {hook: got.append})), lambda: got


def a_simple_queues_put_on_the_instance(m, hook):
    q = queue.SimpleQueue()
    api = m.holding(type("Sub", (m.cls,), {}))
    setattr(api, hook, q.put)
    return api, lambda: [q.get_nowait() for _ in range(q.qsize())]


def a_static_queue_put_on_the_subclass(m, hook):
    q = queue.SimpleQueue()
    api = m.holding(type("Sub", (m.cls,), {hook: staticmethod(q.put)}))
    return api, lambda: [q.get_nowait() for _ in range(q.qsize())]


@pytest.mark.parametrize("handler", [a_lists_append_on_the_instance, a_lists_append_on_the_subclass,
                                     a_simple_queues_put_on_the_instance, a_static_queue_put_on_the_subclass],
                         ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_a_builtin_set_as_a_hook_is_called_with_its_arguments(quiet, m, handler, capfd):
    hook = m.hooked_int
    api, received = handler(m, hook.hook)
    for value in (7, 8):  # the second as well: the first found no miss to remember
        quiet.fire(hook.fired, None, None, value, True, api=0, sync=True)
    assert received() == [7, 8]
    assert capfd.readouterr().out == ""
    api.exit()


# The module's own hook where a program may put it: not a handler, so never called (it would call the
# hook back, or get the hook's arguments for its self).
def bound_on_the_instance(m, hook):
    api = m.holding(type("Sub", (m.cls,), {}))
    setattr(api, hook, getattr(m.cls, hook).__get__(api))
    return api


def unbound_on_the_instance(m, hook):
    api = m.holding(type("Sub", (m.cls,), {}))
    setattr(api, hook, getattr(m.cls, hook))
    return api


def on_the_subclass_as_the_class_holds_it(m, hook):
    return m.holding(type("Sub", (m.cls,), {hook: vars(m.cls)[hook]}))


def unbound_on_the_subclass(m, hook):
    return m.holding(type("Sub", (m.cls,), {hook: getattr(m.cls, hook)}))


@pytest.mark.parametrize("place", [bound_on_the_instance, unbound_on_the_instance,
                                   on_the_subclass_as_the_class_holds_it, unbound_on_the_subclass],
                         ids=lambda f: f.__name__.replace("_", "-"))
@each()
def test_the_modules_own_hook_set_as_a_hook_is_no_handler(quiet, m, place, capfd):
    hook = m.hooked_data
    api = place(m, hook.hook)
    fire_at(quiet, m, 0, reqid=1)
    fire_at(quiet, m, 0, reqid=2)
    assert capfd.readouterr().out == ""  # nothing called: no RecursionError, no TypeError printed
    calls = []
    setattr(api, hook.hook, lambda *args: calls.append(args[-2]))
    fire_at(quiet, m, 0, reqid=3)
    assert calls == [3]
    api.exit()


@pytest.mark.parametrize("m, o", [pytest.param(a, b, id=f"{a.name}-{b.name}") for a in MODULES for b in MODULES
                                  if a is not b])
def test_a_class_of_two_module_classes_takes_either_ones_hook_for_no_handler(request, m, o, capfd):
    """The second base's callbacks find the first base's hook of the same name: no handler either,
    at the cost of a hook nobody handles; a builtin handler set later gets both libraries' callbacks."""
    for control in {m.control, o.control}:
        request.getfixturevalue(control).set_answers(False)
    hook = "onHeartBeatWarning"
    fire_m, fire_o = (lambda value, x=x: x.stand_in.fire(f"{x.family}::OnHeartBeatWarning", None, None, value, True,
                                                          api=0, sync=True) for x in (m, o))

    def init_both(self):
        m.cls.__init__(self)
        o.cls.__init__(self)

    api = type("Both", (m.cls, o.cls), {"__init__": init_both})()
    getattr(api, m.create)(False)
    getattr(api, o.create)(False)
    searches = dict_searches(api, hook)
    assert [searches(lambda: fire_o(value)) for value in range(4)] == [SEARCHES_PER_UNHANDLED_CALLBACK] * 4
    assert capfd.readouterr().out == ""
    got = []
    setattr(api, hook, got.append)
    fire_m(10)
    fire_o(11)
    assert got == [10, 11]
    m.cls.exit(api)
    o.cls.exit(api)


# Where else than its __dict__ an instance holds its own value under a hook's name: a class of such
# instances, and how one instance is given its value.
def in_a_slot(m, hook):
    return type("Sub", (m.cls,), {"__slots__": (hook,)}), lambda api, value: setattr(api, hook, value)


def through_a_property(m, hook):
    Sub = type("Sub", (m.cls,), {hook: property(lambda self: self.held)})
    return Sub, lambda api, value: setattr(api, "held", value)


@pytest.mark.parametrize("where", [in_a_slot, through_a_property], ids=lambda f: f.__name__.replace("_", "-"))
@NO_HANDLER
@each()
def test_an_instance_holding_no_handler_hides_nothing_from_other_instances(quiet, m, where, no_handler):
    """The same for a value the class's attribute gives each instance of its own: the other instances
    keep the handlers they hold, and the instance that had none finds the one it is given."""
    hook = m.hooked_data.hook
    calls = []
    Sub, give = where(m, hook)
    base_objects = quiet.objects(m.family)
    shadowed, other = m.holding(Sub), m.holding(Sub)
    give(shadowed, no_handler(m, shadowed, hook))
    give(other, lambda *args: calls.append(("other", args[-2])))
    fire_at(quiet, m, base_objects + 1, reqid=1)  # no handler on this instance
    fire_at(quiet, m, base_objects + 2, reqid=2)
    fire_at(quiet, m, base_objects + 2, reqid=3)
    give(shadowed, lambda *args: calls.append(("shadowed", args[-2])))
    fire_at(quiet, m, base_objects + 1, reqid=4)
    assert calls == [("other", 2), ("other", 3), ("shadowed", 4)]
    for api in (shadowed, other):
        api.exit()


# Misses of many classes in a process of its own (tests/scripts/many_classes.py), so that the memory
# starts empty and grows while it holds them: the first class's miss, remembered before the growing,
# must still be remembered (at the cost of a hook nobody handles, as above), and
# handlers given to classes afterwards must be called.
@each()
def test_misses_of_many_classes_are_all_kept_as_the_memory_grows(m):
    out = run_script(m, "many_classes.py", count=100)
    assert tally(out, "later") == {"later": 1, "calls": 3, "first": 0, "middle": 50, "last": 99}
