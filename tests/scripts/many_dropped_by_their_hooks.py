"""Many instances, each dropped by its own hook (the callback's hold the last reference) while the
main thread waits and so runs nothing of Python: more than the interpreter's queue of calls for the
main thread would have room for, one each. None may be destroyed inside its own callback, each soon
after it. Prints the violations and how many objects were given back."""
import threading

from script_support import setup, wait_until

args, mod, ctl = setup()
RELEASE = args.lib + "Release"
COUNT = 48
apis = []
go, all_dropped = threading.Event(), threading.Event()


class Dropped(getattr(mod, args.cls)):
    def on_int(self, *_):
        go.wait(30)
        apis.remove(self)
        if not apis:
            all_dropped.set()


setattr(Dropped, args.int_hook, Dropped.on_int)
released = ctl.calls(RELEASE)
first = ctl.objects(args.family)
for _ in range(COUNT):
    apis.append(Dropped())
    getattr(apis[-1], args.create)(False)
for k in range(COUNT):
    ctl.fire(args.int_callback, reqid=1, api=first + k + 1)  # each hook waits for `go`
go.set()
if not all_dropped.wait(30):  # the hooks run while this waits
    raise SystemExit("the hooks did not run")
wait_until(lambda: ctl.calls(RELEASE) - released >= COUNT, "the dropped instances' library objects to be given back")
ctl.wait_idle()
print("violations", ctl.violations(), "released", ctl.calls(RELEASE) - released, flush=True)
