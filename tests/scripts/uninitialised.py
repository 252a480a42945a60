"""Every method (args.calls: name and arguments) on an instance whose C++ object was never made, of a
subclass and of the module's class: each must raise. Prints each outcome, then the tally."""
from script_support import setup

args, mod, ctl = setup()
Base = getattr(mod, args.cls)


class Sub(Base):
    pass


for api in (Sub.__new__(Sub), Base.__new__(Base)):
    for name, call_args in args.calls:
        try:
            getattr(api, name)(*call_args)
        except (RuntimeError, TypeError) as e:
            print(name, "refused:", type(e).__name__, e)
        else:
            print(name, "was not refused")
    del api
print("violations", ctl.violations(), "objects", ctl.objects(args.family))
