"""Six library threads raising at once (args.count callbacks each, with texts of args.length bytes)
into one standard output, which the test drains, while a thread of the program writes lines of its
own through the C runtime's standard output. Prints how many callbacks were delivered."""
import ctypes
import threading

from script_support import setup

args, mod, ctl = setup()
libc = ctypes.CDLL(None)
flooded = threading.Event()


def write_lines():
    while not flooded.is_set():
        libc.puts(b"another line")


writer = threading.Thread(target=write_lines)
writer.start()


class Api(getattr(mod, args.cls)):
    def raising_hook(self, *_):
        raise ValueError("x" * args.length)


setattr(Api, args.hook, Api.raising_hook)
api = Api()
getattr(api, args.create)(False)
delivered = ctl.flood(args.callback, count=args.count, threads=6).wait(60)
flooded.set()
writer.join()
api.exit()
libc.fflush(None)
print("delivered", delivered)
