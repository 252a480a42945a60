"""An instance X dropped inside a hook of another instance Y (of the same module or of another, the
values with "other_" before them), as args.way says: its last reference cleared from a registry
("clear"), a registry's entry rebound ("rebind"), or a reference cycle the hook collects
("cycle"). X's destruction must give its library object back once, on a thread of the module's
own, never inside Y's hook, while X's library floods it; a callback of X that comes after the drop
reaches no hook. Each round sees where X's Release was made: the stand-in calls a third instance
Z's hook inside it, on the calling thread. The last round ends the program right after the drop,
whose give-back the program's end still waits for. The tally is printed at the very end; args.rounds
is the count of rounds before the last."""
import atexit
import gc
import importlib
import queue
import threading
import weakref

from script_support import second_module, setup

tally = {"violations": 0, "inside": 0, "late": 0, "made": 0, "released": 0}


def report():
    """Runs after the modules' own exit handler (registered before they are imported), which waits
    for the work handed to their threads."""
    same = (args.other_lib, args.other_family) == (args.lib, args.family)
    tally["violations"] = ctl.violations() + (0 if args.other_library == args.library else ctl2.violations())
    tally["made"] = ctl.objects(args.family) - made_before[0] + (0 if same else ctl2.objects(args.other_family) - made_before[1])
    tally["released"] = ctl.calls(args.lib + "Release") + (0 if same else ctl2.calls(args.other_lib + "Release"))
    print(" ".join(f"{k} {v}" for k, v in tally.items()), flush=True)


atexit.register(report)
args, _, ctl = setup(imported=False)
mod = importlib.import_module(args.module)
if args.other_module == args.module:
    other, ctl2 = mod, ctl
else:
    other, ctl2 = second_module(args)
made_before = (ctl.objects(args.family), ctl2.objects(args.other_family))
gc.disable()  # a cycle goes only when the hook collects it


class X(getattr(mod, args.cls)):
    def on_int(self, *_):
        tally["late"] += 1  # fired only after the drop


class Z(getattr(mod, args.cls)):
    def on_int(self, *_):
        z_saw.put(threading.get_ident())


class Y(getattr(other, args.other_cls)):
    def on_int(self, *_):
        y_thread[0] = threading.get_ident()
        if args.way == "clear":
            registry.clear()
        elif args.way == "rebind":
            registry["x"] = None
        else:
            gc.collect()
        ctl.fire(args.int_callback, reqid=7, api=x_index)  # comes while X is being given back, or later
        y_done.set()


setattr(X, args.int_hook, X.on_int)
setattr(Z, args.int_hook, Z.on_int)
setattr(Y, args.other_int_hook, Y.on_int)
z_saw = queue.Queue()
y_thread = [None]
for round in range(args.rounds + 1):
    last = round == args.rounds
    y_done = threading.Event()
    x = X()
    getattr(x, args.create)(False)
    x_index = ctl.objects(args.family)
    # X's data hook is the module's own: these callbacks never let the interpreter lock go, so the
    # drop in Y's hook is always the last reference.
    flood = ctl.flood(args.callback, count=-1, threads=2, api=x_index)
    if not last:
        z = Z()
        getattr(z, args.create)(False)
        ctl.fire_inside(args.lib + "Release", args.int_callback, reqid=1, api=0)  # Z: the newest
    y = Y()
    getattr(y, args.other_create)(False)
    y_index = ctl2.objects(args.other_family)
    registry = {}
    if args.way == "cycle":
        x.me = x
    else:
        registry["x"] = x
    del x
    ctl2.fire(args.other_int_callback, reqid=1, api=y_index)
    if not y_done.wait(30):
        raise SystemExit("Y's hook was not called")
    if last:
        y.exit()
        break  # the program ends while X is given back
    tally["inside"] += z_saw.get(timeout=30) == y_thread[0]
    flood.wait(30)  # it ends once X is unregistered
    z.exit()
    y.exit()
    ctl.wait_idle()
    ctl2.wait_idle()
