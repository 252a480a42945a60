"""Two sessions whose hooks end each other's (args.end: "exit" or "release") while both libraries
flood them: two instances of one module (args.pair "instances"), an instance of each of two modules
("modules"), or the two bases of one instance inheriting two modules' classes ("bases"). Neither end
may wait for the other's hook; every object is given back once, never inside its own callbacks.
Prints the tally."""
import gc
import threading

from script_support import second_module, setup, wait_until

args, mod, ctl = setup()
other, ctl2 = (mod, ctl) if args.pair == "instances" else second_module(args)
First, Second = getattr(mod, args.cls), getattr(other, args.other_cls)


# Both hooks wait until the other is inside its callback too, then each ends the other's session:
# each end is made inside a callback that the other's give-back waits for.
meet = threading.Barrier(2, timeout=10)


def ending(cls, partner):
    """A hook that, at its first call, meets the other hook and ends `cls`'s session of
    `partner(self)` (unless it was ended already)."""
    def hook(self, *_):
        if cls in self.ended:
            return
        self.ended.add(cls)
        meet.wait()
        try:
            getattr(cls, args.end)(partner(self))
        except RuntimeError:
            pass  # ended already, by an earlier callback
    return hook


class Ending:
    def __init__(self):
        self.ended = set()  # the sessions this instance's hooks have ended


class A(Ending, First):
    def __init__(self):
        First.__init__(self)
        Ending.__init__(self)


class B(Ending, Second):
    def __init__(self):
        Second.__init__(self)
        Ending.__init__(self)


class Both(Ending, First, Second if Second is not First else object):
    def __init__(self):
        First.__init__(self)
        Second.__init__(self)
        Ending.__init__(self)


setattr(A, args.int_hook, ending(Second, lambda self: self.partner))
setattr(B, args.int_hook if args.pair == "instances" else args.other_int_hook, ending(First, lambda self: self.partner))
setattr(Both, args.int_hook, ending(Second, lambda self: self))
setattr(Both, args.other_int_hook, ending(First, lambda self: self))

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
