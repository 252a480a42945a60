"""A hook whose exception is hard to describe (args.case), called twice, on a library thread or from
Python through the base hook (args.on_thread): each time its error is printed and the callback
returns. "str-always-fails": an exception whose str() raises that exception again;
"str-fails-with-a-describable-error": one whose str() raises a ValueError; "recursion": an override
reaching its base hook under another name, which finds the override again, with the recursion
limit args.limit. Prints how often the hook was called."""
import sys

from script_support import setup

args, mod, ctl = setup()
Base = getattr(mod, args.cls)


class E(Exception):
    def __str__(self):
        if args.case == "str-always-fails":
            raise E()
        raise ValueError("no text for you")


class Api(Base):
    calls = 0

    def raising_hook(self, *_):
        Api.calls += 1
        raise E()

    def handler(self, *hook_args):
        Api.calls += 1
        getattr(super(Api, self), args.hook)(*hook_args)


if args.case == "recursion":
    sys.setrecursionlimit(args.limit)
    setattr(Api, args.hook, Api.handler)
else:
    setattr(Api, args.hook, Api.raising_hook)
api = Api()
getattr(api, args.create)(False)
for _ in range(2):
    if args.on_thread:
        ctl.fire(args.callback, None, None, 1, True, sync=False)
        ctl.wait_idle()
    else:
        # The base hook on an overriding instance: through the trampoline to the override.
        result = getattr(Base, args.hook)(api, *args.hook_args)
        assert result is None, result
print("returned after", Api.calls, "calls", flush=True)
api.exit()
