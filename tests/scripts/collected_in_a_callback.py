"""An instance dropped while a reference cycle holds it, with collections started from inside its own
data callback (the next callback's dicts start one on the library's thread): the garbage collector
must never free it while one of its callbacks is building or calling. Prints the violations."""
import gc
import time

from script_support import setup

args, mod, ctl = setup()
gc.set_threshold(1, 1, 1)
kept = []
armed = False


class Cycle(getattr(mod, args.cls)):
    def __init__(self):
        super().__init__()
        self.handler = getattr(self, args.hook)  # a cycle: the bound method holds self

    def on_data(self, data, *rest):
        global armed
        kept.append(data)  # the next callback's dicts are new objects: they start collections
        if armed:
            armed = False
            gc.enable()  # the next collection starts on this thread, with the next dicts


setattr(Cycle, args.hook, Cycle.on_data)
record = bytes(4096)  # longer than any record: every field is read
for _ in range(20):
    gc.disable()  # the instance and its cycle stay young until the hook enables collections
    api = Cycle()
    getattr(api, args.create)(False)
    flood = ctl.flood(args.callback, record, count=1_000_000, threads=1)
    time.sleep(0.01)
    del api
    armed = True
    time.sleep(0.05)
    flood.stop()
    flood.wait()
    kept.clear()
gc.enable()
gc.collect()
ctl.wait_idle()
print("violations", ctl.violations())
