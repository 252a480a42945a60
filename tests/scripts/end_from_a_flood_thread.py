"""Ends a session (args.end) from the hook of a callback that the stand-in's flood threads send
(args.flooded, two threads until the object is unregistered), while the answer to a login the hook
sent waits on the delivery thread for that callback to end. The end must return, nothing may reach
the instance afterwards, and the object must not be given back inside the callback. Prints the late
callbacks and the violations."""
import os
import threading
import time

from script_support import setup

args, mod, ctl = setup(quiet=False)
ended = threading.Event()
late = []


class Api(getattr(mod, args.cls)):
    first = True

    def hook(self, *hook_args):
        if ended.is_set():
            late.append(hook_args)
            return
        if not Api.first:
            return
        Api.first = False
        # The answer goes to the delivery thread, which then waits for this callback to end.
        self.reqUserLogin({"UserId": "u", "UserPwd": "p"}, 7)
        time.sleep(0.1)
        getattr(self, args.end)()
        ended.set()


for name in args.hooks:
    setattr(Api, name, Api.hook)

api = Api()
getattr(api, args.create)(False)
ctl.flood(args.flooded, b"", b"", count=-1, threads=2)
if not ended.wait(5):
    print(args.end, "from a flood thread did not return", flush=True)
    os._exit(3)
deadline = time.monotonic() + 20
while ctl.calls(args.lib + "Release") == 0 and time.monotonic() < deadline:
    time.sleep(0.001)
time.sleep(0.2)
print("late callbacks:", len(late), "violations:", ctl.violations(), flush=True)
