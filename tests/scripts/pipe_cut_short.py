"""Standard output a full non-blocking pipe with room for one page only, so that a hook's long text
(args.length bytes) goes out in part and then meets the full pipe; the program drains the pipe once
that text has been given up but before its line end has, then has the hook raise once more. Prints
what the pipe got after the filler."""
import os
import threading
import time

from script_support import PipedStdout, fill_stdout, setup

args, mod, ctl = setup()
pipe = PipedStdout()
filled = fill_stdout(1 << 16, 1)
filled -= len(os.read(pipe.r, 4096))
raised = threading.Event()


class Api(getattr(mod, args.cls)):
    def raising_hook(self, *_):
        raised.set()
        raise ValueError("x" * args.length)


setattr(Api, args.hook, Api.raising_hook)
api = Api()
getattr(api, args.create)(False)
ctl.fire(args.callback, None, None, 1, True)
raised.wait(30)
time.sleep(1.2)  # the text's wait is over (about a second), its line end's is not
pipe.draining.set()
ctl.wait_idle(30)
ctl.fire(args.callback, None, None, 1, True)
ctl.wait_idle(30)
api.exit()
printed = pipe.end()
os.write(1, printed[filled:])
