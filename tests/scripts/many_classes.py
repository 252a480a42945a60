"""Misses of args.count classes, in a process of its own so that the memory of misses starts empty
and grows while it holds them: the first class's miss, remembered before the growing, must still be
remembered (one search of the instance's __dict__ per callback), and handlers given to classes
afterwards must be called. Prints the searches of a later callback of the first class, and which
handlers were called."""
from script_support import setup

args, mod, ctl = setup()
hook = args.hook


class Colliding:
    searches = 0

    def __hash__(self):
        return hash(hook)

    def __eq__(self, other):
        Colliding.searches += 1
        return False


def searches_of(action):
    Colliding.searches = 0
    action()
    return Colliding.searches


base = ctl.objects(args.family)
classes = [type("Sub%d" % i, (getattr(mod, args.cls),), {}) for i in range(args.count)]
apis = [cls() for cls in classes]
for api in apis:
    getattr(api, args.create)(False)


def fire(i, reqid):
    ctl.fire(args.callback, None, None, reqid, True, api=base + 1 + i, sync=True)


vars(apis[0])[Colliding()] = None
per_search = searches_of(lambda: hook in vars(apis[0]))
for i in range(len(apis)):
    fire(i, i)  # a miss for every class, the first class's first
later = searches_of(lambda: fire(0, 0)) // per_search
calls = []
for i in (0, len(classes) // 2, len(classes) - 1):
    setattr(classes[i], hook, lambda self, *hook_args: calls.append(hook_args[-2]))
for i in range(len(apis)):
    fire(i, i)
print("later", later, "calls", len(calls), "first", calls[0], "middle", calls[1], "last", calls[2])
for api in apis:
    api.exit()
