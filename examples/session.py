"""What the example sessions share: starting a session as the library needs it, and waiting for the
answer to a request, as the hooks report it."""
import threading

NAME_SERVER = "tcp://127.0.0.1:9000"


class Waiting:
    """Mixed into a module's class (listed before it): the hooks report each callback with
    `arrived`; `wait` blocks until the final callback of a hook for a request has come."""

    def __init__(self):
        super().__init__()
        self._seen = []
        self._arrived = threading.Condition()

    def arrived(self, hook, reqid=0, last=True, data=None):
        with self._arrived:
            self._seen.append((hook, reqid, last, data or {}))
            self._arrived.notify_all()

    def wait(self, hook, reqid=0, timeout=5.0):
        """The data of the first call of `hook` with the last flag for `reqid`."""
        def found():
            return next((d for h, r, last, d in self._seen if h == hook and r == reqid and last), None)

        with self._arrived:
            if not self._arrived.wait_for(lambda: found() is not None, timeout):
                raise SystemExit(f"no {hook} for request {reqid} within {timeout} seconds")
            return found()

    def onFrontConnected(self):
        print("connected")
        self.arrived("onFrontConnected")

    def start(self, name_server=NAME_SERVER):
        """After the create method: the name server, init, then the wait for onFrontConnected (the
        library takes requests once it has reached the service)."""
        self.registerNameServer(name_server)
        if self.init() is False:  # the market-data init tells whether the library started
            raise SystemExit("the library did not start")
        self.wait("onFrontConnected")
