"""Hooks raising on two library threads while standard output is a pipe that a thread of the program
itself drains: the writes of the errors may block until the program reads the pipe, and the
program's own threads must run meanwhile. Prints how many callbacks were delivered and how many
errors the pipe got."""
from script_support import PipedStdout, setup

args, mod, ctl = setup()
pipe = PipedStdout()


class Api(getattr(mod, args.cls)):
    def raising_hook(self, *_):
        raise ValueError("x" * 1000)


setattr(Api, args.hook, Api.raising_hook)
pipe.draining.set()
api = Api()
getattr(api, args.create)(False)
flood = ctl.flood(args.callback, count=2000, threads=2)
delivered = flood.wait(30)
api.exit()
printed = pipe.end()
print("delivered", delivered, "printed", printed.count(b"ValueError: " + b"x" * 1000 + b"\n"))
