"""Lifecycle calls from hooks while the library may be waiting for those very hooks (args.scenario,
with args.end "exit" or "release"): nothing may wait for a thread that waits for it. Prints the
tally: the strict stand-in's violations, the library objects made and those given back."""
import gc
import time

from script_support import setup, wait_until

args, mod, ctl = setup()
Base = getattr(mod, args.cls)
made = ctl.objects(args.family)
RELEASE = args.lib + "Release"


def hooked(cls):
    """`cls` with its method `hook` as the connection hook with an int argument."""
    setattr(cls, args.int_hook, cls.hook)
    return cls


def ended(api):
    """Ends `api` with args.end, which must have the library give the object back before it returns."""
    before = ctl.calls(RELEASE)
    getattr(api, args.end)()
    if ctl.calls(RELEASE) != before + 1:
        raise SystemExit(args.end + " returned before the library object was given back")


def connected_and_sync():
    """The library answers, and sends its callbacks on the calling thread inside the call."""
    ctl.set_answers(True)
    ctl.set_sync(True)


def reconnecting():
    """The common reconnect handler (init from the disconnection hook) against the main thread's end."""
    @hooked
    class Reconnect(Base):
        def hook(self, reason):
            try:
                self.init()
            except RuntimeError:
                pass  # the session was ended meanwhile

    for _ in range(100):
        api = Reconnect()
        getattr(api, args.create)(False)
        flood = ctl.flood(args.int_callback, count=1_000_000, threads=1)
        time.sleep(0.001)
        ended(api)
        flood.stop()
        flood.wait()
    return api


def reconnecting_each_other():
    """Each session's disconnection hook calls the other's init while the main thread ends both."""
    @hooked
    class Cross(Base):
        def hook(self, reason):
            try:
                self.other.init()
            except RuntimeError:
                pass  # the other session was ended meanwhile

    for _ in range(50):
        a, b = Cross(), Cross()
        getattr(a, args.create)(False)
        first = ctl.objects(args.family)
        getattr(b, args.create)(False)
        a.other, b.other = b, a
        floods = [ctl.flood(args.int_callback, count=1_000_000, threads=1, api=i) for i in (first, first + 1)]
        time.sleep(0.001)
        ended(a)
        ended(b)
        for flood in floods:
            flood.stop()
            flood.wait()
        a.other = b.other = None
    return a, b


def ended_inside_anothers_init():
    """The library calls another instance's hook inside init on the calling thread, and that hook
    ends the session init was called on."""
    victim = None

    @hooked
    class Ender(Base):
        def hook(self, reason):
            print("ended", getattr(victim, args.end)(), flush=True)

    for _ in range(5):
        victim = Base()
        getattr(victim, args.create)(False)
        ender = Ender()
        getattr(ender, args.create)(False)
        ctl.fire_inside(args.lib + "Init", args.int_callback, api=ctl.objects(args.family))
        released = ctl.calls(RELEASE)
        victim.init()
        wait_until(lambda: ctl.calls(RELEASE) == released + 1, "the object ended inside init to be given back")
        ender.exit()
    return victim, ender


def ended_on_connect_inside_init():
    """A library whose Init sends its callback on the calling thread, and a hook of that callback
    that ends the session."""
    connected_and_sync()

    class EndOnConnect(Base):
        def onFrontConnected(self):
            print("ended", getattr(self, args.end)(), flush=True)

    for _ in range(5):
        api = EndOnConnect()
        getattr(api, args.create)(False)
        api.registerNameServer("tcp://127.0.0.1:7000")
        api.init()
        try:
            api.init()
        except RuntimeError:
            pass  # given back by the hook: nothing more reaches it
        else:
            raise SystemExit("init reached a given-back object")
    return api


def ended_by_an_answer_inside_the_request():
    """A library answering inside the request (args.request with args.fields, answered by
    args.answer), a hook that ends the session from that answer."""
    connected_and_sync()

    class EndOnAnswer(Base):
        def hook(self, *_):
            self.exit()

    setattr(EndOnAnswer, args.answer, EndOnAnswer.hook)
    for i in range(5):
        api = EndOnAnswer()
        getattr(api, args.create)(False)
        api.registerNameServer("tcp://127.0.0.1:7000")
        api.init()
        getattr(api, args.request)(args.fields, i)
        try:
            getattr(api, args.request)(args.fields, i)
        except RuntimeError:
            pass
        else:
            raise SystemExit("a request reached a given-back object")
    return api


def init_waits_for_the_ending_hook():
    """A library whose Init waits for the callback in flight on another thread, and that callback's
    hook ends the session."""
    connected_and_sync()

    @hooked
    class EndFromHook(Base):
        def hook(self, reason):
            try:
                getattr(self, args.end)()
            except RuntimeError:
                pass  # ended by an earlier callback of the flood

    for _ in range(20):
        api = EndFromHook()
        getattr(api, args.create)(False)
        api.registerNameServer("tcp://127.0.0.1:7000")
        flood = ctl.flood(args.int_callback, count=1_000_000, threads=1)
        try:
            api.init()
        except RuntimeError:
            pass  # the hook ended the session first
        flood.stop()
        flood.wait()
    return api


held = globals()[args.scenario]()  # its instances, kept until the library delivers asynchronously again
ctl.set_sync(False)
ctl.wait_idle()
held = None
gc.collect()
# Objects ended inside callbacks are given back on threads of the module's own, soon after.
deadline = time.monotonic() + 30
while ctl.calls(RELEASE) < ctl.objects(args.family) - made and time.monotonic() < deadline:
    time.sleep(0.001)
ctl.wait_idle()
print("violations", ctl.violations(), "made", ctl.objects(args.family) - made, "released", ctl.calls(RELEASE),
      flush=True)
