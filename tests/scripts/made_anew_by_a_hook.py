"""A connection hook that makes the session anew (create and init) after args.pause seconds, while
the main thread ends the session with args.end: the end waits for the hook in flight, and the hook
must not wait for the end. args.rounds: "one" (the hook pauses, the end comes meanwhile; prints how
often the hook made its session anew) or "many" (ends racing the hooks). Prints the violations, and
the objects made and given back."""
import gc
import threading
import time

from script_support import setup

args, mod, ctl = setup()
hooked = threading.Event()
created = ctl.objects(args.family)


class Reconnect(getattr(mod, args.cls)):
    calls = 0

    def on_int(self, *_):
        hooked.set()
        time.sleep(args.pause)
        try:
            getattr(self, args.create)(False)
            self.init()
            self.calls += 1
        except RuntimeError as e:
            print("refused:", e, flush=True)


setattr(Reconnect, args.int_hook, Reconnect.on_int)


def end_all():
    global api
    try:
        api.exit()
    except RuntimeError:
        pass  # ended already
    api = None  # destruction gives back what the hooks made
    gc.collect()
    ctl.wait_idle()
    print("violations", ctl.violations())


api = Reconnect()
if args.rounds == "one":
    getattr(api, args.create)(False)
    ctl.fire(args.int_callback, reqid=1)
    assert hooked.wait(30)  # not before: the end would take the callback back undelivered
    getattr(api, args.end)()  # the hook wakes while this waits for it
    ctl.wait_idle()
    print("reconnected", api.calls, flush=True)
    end_all()
else:
    for _ in range(200):
        try:
            getattr(api, args.create)(False)
        except RuntimeError:
            pass  # refused while the hook's end is under way
        ctl.fire(args.int_callback, reqid=1)
        try:
            getattr(api, args.end)()
        except RuntimeError:
            pass  # the hook's session was ended already
    ctl.wait_idle()
    end_all()
print("made", ctl.objects(args.family) - created, "released", ctl.calls(args.lib + "Release"))
