"""Runs the program args.sub (a file beside this one) in a fresh sub-interpreter, the module's import
name, class and create method shared into its globals as `module`, `cls` and `create`, with the
module imported by the main interpreter first when args.before says so; destroys the
sub-interpreter, then checks that a callback fired on a library thread still reaches the main
interpreter's own instance. Prints what the sub-interpreter printed, whether it was done in time,
and the request id the main interpreter's hook got."""
import importlib
import os
import queue
import time

import _xxsubinterpreters as interpreters

from script_support import putting_instance, setup

args, _, ctl = setup(imported=False)
if args.before:
    importlib.import_module(args.module)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), args.sub)) as f:
    program = f.read()
sub = interpreters.create()
began = time.monotonic()
interpreters.run_string(sub, program, {"module": args.module, "cls": args.cls, "create": args.create})
print("sub: done in", "time" if time.monotonic() - began < 5 else "too long", flush=True)
interpreters.destroy(sub)

mod = importlib.import_module(args.module)
seen = queue.Queue()
api = putting_instance(mod, args, seen)
ctl.fire(args.callback, None, None, 5, True, sync=False)
try:
    print("main: hook ran for", seen.get(timeout=5)[-2], flush=True)
except queue.Empty:
    print("main: no callback reached the hook", flush=True)
api.exit()
