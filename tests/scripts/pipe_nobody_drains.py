"""Standard output a non-blocking pipe filled to the last byte that nobody drains while a hook's
error text meets it (args.wait: "raised-on-the-draining-thread", the hook raising on the only thread
that would drain the pipe; "main-thread-waits-for-the-callback"; "exit-waits-for-the-callback", and
a new instance takes the later callback). The program then drains the pipe itself and has the hook
raise once more. Prints how many times the hook ran and whether the pipe held the filler alone,
then what the later raise put in the pipe."""
import os
import threading

from script_support import fill_stdout, setup

args, mod, ctl = setup()
r, w = os.pipe()
saved = os.dup(1)
os.dup2(w, 1)
os.set_blocking(r, False)
filled = fill_stdout(1 << 16, 1)  # then byte by byte: not a byte more fits


def drain():
    got = b""
    while True:
        try:
            got += os.read(r, 1 << 16)
        except BlockingIOError:
            return got


calls = 0
raised = threading.Event()


class Api(getattr(mod, args.cls)):
    def raising_hook(self, *_):
        global calls
        calls += 1
        raised.set()
        raise ValueError("x" * 10)


setattr(Api, args.hook, Api.raising_hook)
api = Api()
getattr(api, args.create)(False)
ctl.fire(args.callback, None, None, 1, True, sync=args.wait == "raised-on-the-draining-thread")
if args.wait == "main-thread-waits-for-the-callback":
    ctl.wait_idle(60)
elif args.wait == "exit-waits-for-the-callback":
    raised.wait(60)
    api.exit()
    api = Api()
    getattr(api, args.create)(False)
held = drain()
ctl.fire(args.callback, None, None, 1, True)
ctl.wait_idle(30)
later = drain()
api.exit()
os.dup2(saved, 1)
print(calls, held == b"-" * filled, flush=True)
os.write(1, later)
