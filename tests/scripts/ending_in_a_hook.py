"""A program that fires one callback (args.callback, hooked by args.hook) and ends (args.ending,
script_support.end_as) while its hook runs. args.case: "in flight" (the hook finishes meanwhile),
"dropped by its hook" (the hook drops the program's reference, so its callback's hold is the last,
and the library logs the object's give-back) or "dropped on another thread" (the instance's last
reference goes on a thread of its own while its hook runs on past the program's end). Prints
args.ended last, from an exit handler that runs after the module's own."""
import os
import threading
import time

from script_support import end_as, ending_setup, run_on

args, mod, ctl = ending_setup(lambda: print(args.ended, flush=True))
started = threading.Event()
Base = getattr(mod, args.cls)

if args.case == "in flight":
    class Api(Base):
        def on_callback(self, *_):
            started.set()
            time.sleep(0.3)
            print("the hook finished", flush=True)

    setattr(Api, args.hook, Api.on_callback)
    api = Api()
    getattr(api, args.create)(False)
elif args.case == "dropped by its hook":
    class Api(Base):
        def on_callback(self, *_):
            global api
            started.set()
            time.sleep(0.3)  # the program ends meanwhile, the module's exit hook waiting for this one
            api = None  # the program's reference: the callback's own hold is the last
            print("the hook finished", flush=True)

    setattr(Api, args.hook, Api.on_callback)
    api = Api()
    getattr(api, args.create)(True, os.path.abspath(f"library-{os.getpid()}.log"))  # the library logs Release
else:
    assert args.case == "dropped on another thread", args.case

    def slow_hook(*_):
        started.set()
        run_on()

    class Api(Base):
        pass

    # Holds no reference to the instance while it runs, so the instance can go meanwhile.
    setattr(Api, args.hook, staticmethod(slow_hook))

    class Connection:
        def __del__(self):
            time.sleep(0.3)  # takes a while to close when the interpreter clears the globals

    connection = Connection()
    held = [Api()]
    getattr(held[0], args.create)(False)

ctl.fire(args.callback, b"", b"", reqid=1)
assert started.wait(5)
if args.case == "dropped on another thread":
    # The last reference goes on a thread of its own: destruction unregisters there, waiting for the
    # hook still running, while the program ends.
    threading.Thread(target=held.clear, daemon=True).start()
    time.sleep(0.1)
end_as(args.ending)
