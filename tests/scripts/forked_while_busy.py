"""Children forked while the module has work in progress (args.work), each ending normally at once
(sys.exit, so that the exit handlers run): the time from the fork to each child's exit status, for
children forked with the work in progress and, before them, for as many forked with none (the
control). The work:
- "hook": a callback whose hook waits;
- "destruction": an instance dropped by its hook, whose destruction (handed to the module's thread)
  waits in its finalizer;
- "ended in the hook": a hook that ended its session and waits, the give-back handed to the
  module's thread waiting for it;
- "held locks": hooks that end their session (args.rounds times), the program preloaded with
  tests/preload/held_locks.c (args.shim), which holds for a while every lock the module's code
  takes on a thread of its own or of the library: each child is forked as one is held.
A child that does not end within args.child_timeout ends the program. Prints "control" and "busy"
lines of the times in milliseconds."""
import atexit
import ctypes
import os
import select
import signal
import sys
import threading
import time

from script_support import setup, wait_until

args, mod, ctl = setup()
parent = os.getpid()
entered = threading.Event()
go_on = threading.Event()
finalized = threading.Event()
registry = {}
forked = []  # every child forked, as fork_child() gives it
HOLD_MS = 200  # how long the shim holds on to a lock: time enough to fork on a loaded CPU


class Api(getattr(mod, args.cls)):
    def on_int(self, reason):
        if args.work == "destruction":
            registry.clear()  # the callback's hold is the last reference
            return
        if args.work in ("ended in the hook", "held locks"):
            self.exit()
        if args.work != "held locks":
            entered.set()
            go_on.wait(30)

    def __del__(self):
        if args.work != "destruction" or os.getpid() != parent:
            return  # a child's own end waits for nothing
        entered.set()
        go_on.wait(30)
        finalized.set()


setattr(Api, args.int_hook, Api.on_int)

# The same session for every child: the control's children differ only by the work in progress.
registry["api"] = api = Api()
getattr(api, args.create)(False)
if args.work == "destruction":
    api = None


def fork_child():
    """Forks a child that ends at once; a thread of this process waits for its exit status."""
    sys.stdout.flush()
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        sys.exit(0)
    child = {"pid": pid, "start": start}

    def wait():
        _, status = os.waitpid(pid, 0)
        child.update(end=time.monotonic(), status=status)

    child["waiter"] = threading.Thread(target=wait, daemon=True)
    child["waiter"].start()
    forked.append(child)
    return child


def ends(children):
    """The seconds from the fork to the exit status of each of `children`."""
    for child in children:
        child["waiter"].join(max(0.0, child["start"] + args.child_timeout - time.monotonic()))
        if child["waiter"].is_alive():
            raise SystemExit(f"a child did not end within {args.child_timeout} s")
        status = os.waitstatus_to_exitcode(child["status"])
        if status != 0:
            raise SystemExit(f"a child ended with status {status}")
    return [child["end"] - child["start"] for child in children]


@atexit.register
def end_children():
    """Whatever way this program ends, no child of it is left running (in a child, which runs it
    too, it does nothing)."""
    for child in forked:
        if child["waiter"].is_alive() and os.getpid() == parent:
            os.kill(child["pid"], signal.SIGKILL)
            child["waiter"].join()


def child_end():
    """Forks a child and waits for its end; the seconds from the fork to its exit status."""
    return ends([fork_child()])[0]


def code_of(module):
    """The address range of the module's code, as the process maps it."""
    path = os.path.realpath(module.__file__)
    ranges = []
    with open("/proc/self/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == path and "x" in fields[1]:
                ranges += [int(a, 16) for a in fields[0].split("-")]
    assert ranges, f"{path} is not mapped"
    return min(ranges), max(ranges)


def forked_while_held(rounds):
    """Ends the session in a hook `rounds` times, forking a child each time a lock is held."""
    told, tell = os.pipe()
    ctypes.CDLL(args.shim).hold_locks(*map(ctypes.c_size_t, code_of(mod)), HOLD_MS, tell)
    children = []
    for _ in range(rounds):
        ctl.fire(args.int_callback, reqid=1)
        # The give-back's locks come within a few holds of each other; each child is forked as soon
        # as one is held, without waiting for the earlier ones to end.
        while select.select([told], [], [], 5 * HOLD_MS / 1000)[0]:
            os.read(told, 1)
            children.append(fork_child())
        ctl.wait_idle()
        getattr(api, args.create)(False)
    return ends(children)


def shown(times):
    return " ".join(f"{t * 1000:.0f}" for t in times)


print("control", shown(child_end() for _ in range(args.forks)), flush=True)
if args.work == "held locks":
    busy = forked_while_held(args.rounds)
else:
    ctl.fire(args.int_callback, reqid=1)
    wait_until(entered.is_set, "the work to begin")
    busy = [child_end() for _ in range(args.forks)]
    go_on.set()
    if args.work == "destruction":
        wait_until(finalized.is_set, "the destruction to end")
    ctl.wait_idle()
print("busy", shown(busy), flush=True)
