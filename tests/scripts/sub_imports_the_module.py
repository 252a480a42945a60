"""Run by sub_interpreter.py in a sub-interpreter, with `module` in its globals: imports the module
there (which must be refused) and prints what happened."""
import importlib

try:
    importlib.import_module(globals()["module"])
except ImportError as e:
    print("sub:", type(e).__name__, e, flush=True)
else:
    print("sub: imported", flush=True)
