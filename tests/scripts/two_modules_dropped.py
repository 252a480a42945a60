"""An instance of a class inheriting two modules' classes (the second module's names are the values
with "other_" before them), dropped without exit while both libraries flood it: while one base gives
its library object back, callbacks keep arriving for the other. Prints the violations."""
import gc
import time

from script_support import second_module, setup

args, mod, ctl = setup()
other, ctl2 = second_module(args)
First, Second = getattr(mod, args.cls), getattr(other, args.other_cls)


class Both(First, Second):
    def __init__(self):
        First.__init__(self)
        Second.__init__(self)

    def ignore(self, *_):
        pass


setattr(Both, args.hook, Both.ignore)
setattr(Both, args.other_hook, Both.ignore)
for _ in range(10):
    api = Both()
    getattr(api, args.create)(False)
    getattr(api, args.other_create)(False)
    floods = [ctl.flood(args.callback, count=1_000_000, threads=2),
              ctl2.flood(args.other_callback, count=1_000_000, threads=2)]
    time.sleep(0.02)
    del api
    gc.collect()
    for f in floods:
        f.stop()
        f.wait()
ctl.wait_idle()
ctl2.wait_idle()
print("violations", ctl.violations() + ctl2.violations())
