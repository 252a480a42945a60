"""The main thread drops its instance while one of its hooks runs, so the callback's hold is the last
reference: the instance's destruction, which gives its library object back, must not happen inside
that callback. Prints the violations."""
import threading

from script_support import setup, wait_until

args, mod, ctl = setup()
RELEASE = args.lib + "Release"
inside, dropped = threading.Event(), threading.Event()


class Slow(getattr(mod, args.cls)):
    def on_int(self, *_):
        inside.set()
        dropped.wait(30)


setattr(Slow, args.int_hook, Slow.on_int)
for _ in range(5):
    released = ctl.calls(RELEASE)
    api = Slow()
    getattr(api, args.create)(False)
    ctl.fire(args.int_callback, reqid=1)
    if not inside.wait(30):
        raise SystemExit("the hook was not called")
    del api
    dropped.set()
    wait_until(lambda: ctl.calls(RELEASE) != released, "the dropped instance's library object to be given back")
    ctl.wait_idle()
    inside.clear()
    dropped.clear()
print("violations", ctl.violations(), flush=True)
