"""A library that refuses to let go of an object (args.refused: its unregistration "RegisterSpi" or
its "Release", args.times times): the refused end (args.end, made from the main thread or from the
instance's hook, args.where) leaves the object known to the instance, whose destruction tries again.
Until then its callbacks reach no hook, unless the program makes a new object on the instance
(args.anew), whose callbacks cannot be told from the refused one's. Callbacks fired once the instance
is gone must reach nothing freed. Prints what the library saw and what the hooks got."""
import gc

from script_support import setup, wait_until

args, mod, ctl = setup()
late = []    # hooks called after the refused end, before the instance is gone
anew = []    # hooks called once a new object is made
called = []  # hooks called once the instance is gone
FIRST = 1    # the refused object, the first one made


class Api(getattr(mod, args.cls)):
    def on_int(self, reason):
        if reason == 1 and args.where == "hook":
            try:
                getattr(self, args.end)()
            except RuntimeError as e:
                print("refused inside:", e, flush=True)
        elif reason >= 100:
            called.append(reason)
        elif reason >= 20:
            anew.append(reason)
        elif reason >= 10:
            late.append(reason)


setattr(Api, args.int_hook, Api.on_int)

api = Api()
getattr(api, args.create)(False)
refused = args.lib + args.refused
ctl.refuse(refused, args.times)
if args.where == "main":
    try:
        getattr(api, args.end)()
    except RuntimeError as e:
        print("refused:", e, flush=True)
else:
    ctl.fire(args.int_callback, reqid=1)
    wait_until(lambda: ctl.calls(refused) >= (2 if args.refused == "RegisterSpi" else 1), "the refused call")
    ctl.wait_idle()
try:
    api.init()
except RuntimeError:
    pass  # ended, refused or not
else:
    raise SystemExit("a call reached the ended object")
for reason in range(10, 15):
    ctl.fire(args.int_callback, reqid=reason, api=FIRST)  # still registered, unless its unregistration went
ctl.wait_idle()
if args.anew:
    getattr(api, args.create)(False)
    ctl.fire(args.int_callback, reqid=20)  # the newest object: the new one
    ctl.wait_idle()
del api
gc.collect()  # destruction: unregisters and releases what is left
for reason in range(100, 105):
    ctl.fire(args.int_callback, reqid=reason, api=FIRST)  # the stand-in finds the sink it was left with
ctl.wait_idle()
print("violations", ctl.violations(), "registrations", ctl.calls(args.lib + "RegisterSpi"), "releases", ctl.calls(args.lib + "Release"),
      "late", len(late), "anew", len(anew), "called", len(called), flush=True)
