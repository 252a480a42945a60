"""A program that ends (args.ending, script_support.end_as) while its library objects flood it with
callbacks from several threads and a thread of its own sends requests; with or without exit
(args.call_exit), its instance held as args.holder says. The hooks named in args.lingering run on
past the program's end. Prints args.ended last, from an exit handler that runs after the module's
own: the program reached its end."""
import ctypes
import random
import threading
import time
import weakref

from script_support import end_as, ending_setup, run_on

ended = False


def ending():
    global ended
    ended = True
    time.sleep(0.02)  # an exit handler that takes a while: the library threads could take the lock
    print(args.ended, flush=True)


args, mod, ctl = ending_setup(ending)

# One lingering hook at most: the library delivers one callback at a time per object, so a hook
# that lingers holds up its object's other callbacks, which the other object keeps delivering.
one_lingers = threading.Lock()
lingered = threading.Event()


class Api(getattr(mod, args.cls)):
    seen = 0

    def hook(self, *_):
        if ended:
            print("a callback entered Python after the program ended", flush=True)
        Api.seen += 1
        sum(range(200))  # keeps the library thread inside Python for a while

    def linger(self, *_):
        self.hook()
        if one_lingers.acquire(blocking=False):
            lingered.set()
            run_on()


for name in args.hooks:
    setattr(Api, name, Api.hook)
for name in args.lingering:
    setattr(Api, name, Api.linger)


def requester(ref, stop):
    # A Python thread whose calls let go of the interpreter lock inside the library.
    while not stop.is_set():
        api = ref()
        if api is None:
            return
        api.init()
        del api


def start():
    api = Api()
    getattr(api, args.create)(False)
    # A second object; the first stays registered with the instance, so both deliver at once.
    getattr(api, args.create)(False)
    api.registerNameServer("tcp://127.0.0.1:1")
    api.init()
    for callback in args.floods:
        for obj in (1, 2):
            # Until stopped or unregistered, from several threads, with zero-filled records.
            ctl.flood(callback, b"", b"", count=-1, threads=3, api=obj)
    stop = threading.Event()
    thread = threading.Thread(target=requester, args=(weakref.ref(api), stop), daemon=True)
    thread.start()
    return api, stop, thread


def run(api, stop, thread):
    for i in range(20):
        for method, fields in args.requests:
            getattr(api, method)(fields, i)
    deadline = time.monotonic() + 3
    while Api.seen < 300 and time.monotonic() < deadline:
        time.sleep(0.001)
    assert not args.lingering or lingered.wait(20), "no hook lingered"
    time.sleep(random.random() * 0.03)
    if args.call_exit:
        stop.set()
        thread.join()
        api.exit()
    end_as(args.ending)


if args.holder == "global":
    api, stop, thread = start()
    run(api, stop, thread)
elif args.holder == "local":
    def main():
        api, stop, thread = start()
        run(api, stop, thread)

    main()
else:
    # Never destroyed (as if an extension kept it): the library delivers to it until the process
    # is gone, through the interpreter's end and the static destructors.
    assert args.holder == "outliving the interpreter", args.holder
    api, stop, thread = start()
    ctypes.pythonapi.Py_IncRef(ctypes.py_object(api))
    run(api, stop, thread)
