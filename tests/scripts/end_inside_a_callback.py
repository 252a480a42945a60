"""Ends a session (args.end: "exit" or "release") from Python code running inside one of the
instance's own callbacks, in one of three ways (args.way): its hook, a finalizer the garbage
collector runs there, or a signal handler the main thread runs there. Each end must return at once
(the library may be waiting for this very callback), no hook of the object may be called after it
has returned, and the object must be given back elsewhere. Prints the tally."""
import gc
import os
import signal

from script_support import setup, wait_until

args, mod, ctl = setup()
ROUNDS = 5
results = []  # what each end returned
late = []     # hooks called after the end returned


class Api(getattr(mod, args.cls)):
    ended = False

    def on_int(self, reason):
        if self.ended:
            late.append(reason)
            return
        if args.way == "hook":
            results.append(getattr(self, args.end)())
        elif args.way == "finalizer":
            gc.collect()  # as an allocation here could: the owner's cycle is collected on this thread
        elif args.way == "signal":
            os.kill(os.getpid(), signal.SIGUSR1)
            for _ in range(1_000_000):  # the handler runs between these steps
                if len(results) > round:
                    break
        self.ended = True


setattr(Api, args.int_hook, Api.on_int)


class Owner:
    """Ends its session when it is finalized; a reference cycle keeps it until a collection."""

    def __init__(self, api):
        self.api = api
        self.me = self

    def __del__(self):
        results.append(getattr(self.api, args.end)())


api = None
signal.signal(signal.SIGUSR1, lambda *_: results.append(getattr(api, args.end)()))
gc.disable()
for round in range(ROUNDS):
    api = Api()
    getattr(api, args.create)(False)
    if args.way == "finalizer":
        Owner(api)
    # On the main thread for the signal handler, which runs there only; else on the library's.
    ctl.fire(args.int_callback, reqid=1, sync=args.way == "signal")
    wait_until(lambda: len(results) > round, "the end")
    for reqid in range(2, 5):
        ctl.fire(args.int_callback, reqid=reqid)
    wait_until(lambda: ctl.calls(args.lib + "Release") == round + 1, "the object to be given back")
    ctl.wait_idle()
    gc.collect()
print("violations", ctl.violations(), "released", ctl.calls(args.lib + "Release"), "late", len(late),
      "results", sum(r == (1 if args.end == "exit" else None) for r in results), flush=True)
