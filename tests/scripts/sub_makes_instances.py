"""Run by sub_interpreter.py in a sub-interpreter, with `module`, `cls` and `create` in its globals,
after the main interpreter has imported the module: the sub-interpreter gets the module's classes
without its entry point running there. Makes an instance of the class and of a subclass, each of
which must be refused, and prints what happened."""
import importlib

mod = importlib.import_module(globals()["module"])
Base = getattr(mod, globals()["cls"])
for make in (Base, type("Sub", (Base,), {})):
    try:
        api = make()
        getattr(api, globals()["create"])(False)
    except RuntimeError as e:
        print("sub:", type(e).__name__, e, flush=True)
    else:
        print("sub: made an instance", flush=True)
