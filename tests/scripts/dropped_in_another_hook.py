"""An instance X dropped inside a hook of another instance Y (of the same module or of another, the
values with "other_" before them), as args.way says: its last reference cleared from a registry
("clear"), a registry's entry rebound ("rebind"), or a reference cycle the hook collects
("cycle"). X's destruction must give its library object back once, on a thread of the module's
own, never inside Y's hook, while X's library floods it; a callback of X that comes after the drop
reaches no hook. Each round sees where X's unregistration was made: the stand-in calls a third
instance Z's hook inside it, on the calling thread. args.rounds rounds, then one that ends the
program while Z's hook holds up X's give-back, which the program's end must still wait for. The
tally is printed at the very end."""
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
program_ends = threading.Event()
atexit.register(program_ends.set)  # after the modules' import: runs before their exit handler
gc.disable()  # a cycle goes only when the hook collects it


class X(getattr(mod, args.cls)):
    def on_int(self, *_):
        tally["late"] += 1  # fired only after the drop


class Z(getattr(mod, args.cls)):
    def on_int(self, *_):
        z_saw.put(threading.get_ident())
        if self.last:
            program_ends.wait(10)
            self.exit()  # inside its hook: handed over too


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
    z = Z()
    z.last = last
    getattr(z, args.create)(False)
    z_index = ctl.objects(args.family)
    y = Y()
    getattr(y, args.other_create)(False)
    y_index = ctl2.objects(args.other_family)
    ctl.fire_inside(args.lib + "RegisterSpi", args.int_callback, reqid=1, api=z_index)  # the next: X's unregistration
    registry = {}
    if args.way == "cycle":
        x.me = x
    else:
        registry["x"] = x
    del x
    ctl2.fire(args.other_int_callback, reqid=1, api=y_index)
    if not y_done.wait(30):
        raise SystemExit("Y's hook was not called")
    tally["inside"] += z_saw.get(timeout=30) == y_thread[0]
    y.exit()
    if last:
        break  # X's give-back waits for Z's hook, which waits for the program's end
    flood.wait(30)  # it ends once X is unregistered
    z.exit()
    ctl.wait_idle()
    ctl2.wait_idle()
