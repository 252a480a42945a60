"""Two sessions whose hooks end each other's (args.end: "exit" or "release") while both libraries
flood them: two instances of one module (args.pair "instances"), an instance of each of two modules
("modules"), or the two bases of one instance inheriting two modules' classes ("bases"). Neither end
may wait for the other's hook; every object is given back once, never inside its own callbacks.
Prints the tally."""
import gc
import threading

from script_support import setup, wait_until

args, mod, ctl = setup()
if args.pair == "instances":
    other, ctl2 = mod, ctl
else:
    import importlib
    from qxtest import Control
    other = importlib.import_module(args.other_module)
    ctl2 = Control(args.other_library, args.other_prefix)
    if args.other_library != args.library:
        ctl2.reset()
        ctl2.set_answers(False)
First, Second = getattr(mod, args.cls), getattr(other, args.other_cls)


def ending(cls):
    """The end of `cls`'s session of `api`, or nothing if it was ended already."""
    def end(api):
        try:
            getattr(cls, args.end)(api)
        except RuntimeError:
            pass  # ended already, by an earlier callback
    return end


# Both hooks wait until the other is inside its callback too, then each ends the other's session:
# each end is made inside a callback that the other's give-back waits for.
meet = threading.Barrier(2, timeout=10)


class A(First):
    done = False

    def hook(self, *_):
        if not self.done:
            self.done = True
            meet.wait()
            ending(Second)(self.partner)


class B(Second):
    done = False

    def hook(self, *_):
        if not self.done:
            self.done = True
            meet.wait()
            ending(First)(self.partner)


class Both(First, Second if Second is not First else object):
    first_done = second_done = False

    def __init__(self):
        First.__init__(self)
        Second.__init__(self)

    def first_hook(self, *_):
        if not self.first_done:
            self.first_done = True
            meet.wait()
            ending(Second)(self)

    def second_hook(self, *_):
        if not self.second_done:
            self.second_done = True
            meet.wait()
            ending(First)(self)


setattr(A, args.int_hook, A.hook)
setattr(B, args.int_hook if args.pair == "instances" else args.other_int_hook, B.hook)
setattr(Both, args.int_hook, Both.first_hook)
setattr(Both, args.other_int_hook, Both.second_hook)

ROUNDS = 20
made = ctl.objects(args.family) + (0 if ctl is ctl2 else ctl2.objects(args.other_family))


def given_back(rounds):
    if ctl is ctl2:
        return ctl.calls(args.lib + "Release") == 2 * rounds
    return ctl.calls(args.lib + "Release") == ctl2.calls(args.other_lib + "Release") == rounds


for round in range(ROUNDS):
    if args.pair == "bases":
        a = b = Both()
    else:
        a, b = A(), B()
        a.partner, b.partner = b, a
    getattr(First, args.create)(a, False)
    first = ctl.objects(args.family)
    getattr(Second, args.other_create)(b, False)
    second = ctl2.objects(args.other_family)
    floods = [ctl.flood(args.int_callback, count=1_000_000, threads=1, api=first),
              ctl2.flood(args.other_int_callback, count=1_000_000, threads=1, api=second)]
    wait_until(lambda: given_back(round + 1), "both objects to be given back")
    for flood in floods:
        flood.stop()
        flood.wait()
    a = b = None
    gc.collect()
ctl.wait_idle()
ctl2.wait_idle()
made = ctl.objects(args.family) + (0 if ctl is ctl2 else ctl2.objects(args.other_family)) - made
print("violations", ctl.violations() + (0 if ctl is ctl2 else ctl2.violations()), "made", made,
      "released", ctl.calls(args.lib + "Release") + (0 if ctl is ctl2 else ctl2.calls(args.other_lib + "Release")),
      flush=True)
