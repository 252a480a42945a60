"""An exit handler registered after the module's import but before the first instance runs before
the module's own exit handler, so the library's callbacks still reach Python inside it. Prints the
request id its hook got."""
import atexit
import queue

from script_support import putting_instance, setup

args, mod, ctl = setup()
seen = queue.Queue()


def shutdown():
    ctl.fire(args.callback, None, None, 7, True, sync=False)
    try:
        print("hook ran for", seen.get(timeout=5)[-2], flush=True)
    except queue.Empty:
        print("no callback reached the hook", flush=True)


atexit.register(shutdown)

api = putting_instance(mod, args, seen)
