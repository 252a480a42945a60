"""An instance dropped by its own hook (the callback's hold its last reference) must be destroyed, and
its library object given back, whatever the main thread is doing meanwhile (args.main): waiting in
Event.wait() for that destruction ("waits"), or ending the program while a non-daemon thread waits
for it ("ends"). Prints whether it went."""
import threading
import weakref

from script_support import setup, wait_until

args, mod, ctl = setup()
gone = threading.Event()


class Api(getattr(mod, args.cls)):
    def on_int(self, reason):
        global api
        api = None  # the program's reference: the callback's own hold is the last


setattr(Api, args.int_hook, Api.on_int)


def report():
    went = gone.wait(10)
    if went:  # the weak reference goes first, then the instance's destruction gives the object back
        wait_until(lambda: ctl.calls(args.lib + "Release") == 1, "the object to be given back", 10)
    print("gone" if went else "still there", "released", ctl.calls(args.lib + "Release"), flush=True)


api = Api()
getattr(api, args.create)(False)
weakref.finalize(api, gone.set)
if args.main == "waits":
    ctl.fire(args.int_callback, reqid=1)
    report()
else:
    # Joined as the program ends, before its exit handlers run.
    threading.Thread(target=report).start()
    ctl.fire(args.int_callback, reqid=1)
