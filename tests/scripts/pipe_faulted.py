"""Hooks raising with a text of args.length bytes, longer than the pipe holds (so no text goes out
in one write), while standard output, a pipe drained only after the fault, meets args.fault:
"closed", "reader-gone" (until standard output is the pipe again) or "non-blocking-pipe-full"
(each write waits for the pipe, which is drained from 0.2 s on). Three hooks raise during the fault,
four after it. Prints what the pipe got after the filler."""
import os
import time

from script_support import PipedStdout, fill_stdout, setup

args, mod, ctl = setup()
pipe = PipedStdout()


class Api(getattr(mod, args.cls)):
    def raising_hook(self, *_):
        raise ValueError("x" * args.length)


setattr(Api, args.hook, Api.raising_hook)


def raise_in_hooks(n):
    for _ in range(n):
        ctl.fire(args.callback, None, None, 1, True, sync=False)


api = Api()
getattr(api, args.create)(False)
filled = 0
if args.fault == "closed":
    os.close(1)
elif args.fault == "reader-gone":
    dead_r, dead_w = os.pipe()
    os.close(dead_r)
    os.dup2(dead_w, 1)
else:
    assert args.fault == "non-blocking-pipe-full", args.fault
    filled = fill_stdout(4096)
raise_in_hooks(3)
time.sleep(0.2)  # the hooks meet the fault
if args.fault != "non-blocking-pipe-full":
    os.dup2(pipe.w, 1)
pipe.draining.set()
ctl.wait_idle(30)
raise_in_hooks(4)
ctl.wait_idle(30)
api.exit()
printed = pipe.end()
os.write(1, printed[filled:])
