"""The modules serve the main interpreter: its exit handlers and what sub-interpreters may do."""
import pytest

from modules import each
from programs import run

# The main interpreter's own instance: a callback fired on a library thread reaches its hook.
MAIN_GETS_ITS_CALLBACK = '''
import queue
import {module} as mod
seen = queue.Queue()


class Api(mod.{cls}):
    def {hook}(self, *args):
        seen.put(args)


api = Api()
api.{create}(False)
ctl.fire({callback!r}, None, None, 5, True, sync=False)
try:
    print("main: hook ran for", seen.get(timeout=5)[-2], flush=True)
except queue.Empty:
    print("main: no callback reached the hook", flush=True)
api.exit()
'''


@each()
def test_exit_handler_registered_after_import_still_gets_callbacks(m):
    # Registered after the import but before the first instance: it runs before the module's own
    # exit hook, so the library's callbacks still reach Python inside it.
    out = run(m, '''
import atexit, queue
import {module} as mod
seen = queue.Queue()


def shutdown():
    ctl.fire({callback!r}, None, None, 7, True, sync=False)
    try:
        print("hook ran for", seen.get(timeout=5)[-2], flush=True)
    except queue.Empty:
        print("no callback reached the hook", flush=True)


atexit.register(shutdown)


class Api(mod.{cls}):
    def {hook}(self, *args):
        seen.put(args)


api = Api()
api.{create}(False)
''')
    assert out == "hook ran for 7\n"


# Runs `sub` in a fresh sub-interpreter, destroys it, then checks the main interpreter's callbacks.
IN_A_SUB_INTERPRETER = '''
import _xxsubinterpreters as interpreters
import time
{before}
sub = interpreters.create()
began = time.monotonic()
interpreters.run_string(sub, {sub!r})
print("sub: done in", "time" if time.monotonic() - began < 5 else "too long", flush=True)
interpreters.destroy(sub)
''' + MAIN_GETS_ITS_CALLBACK


def in_sub_interpreter(m, sub, before=""):
    return run(m, IN_A_SUB_INTERPRETER, timeout=30, before=before, sub=sub.format(module=m.module.__name__,
                                                                                       cls=m.cls.__name__,
                                                                                       create=m.create))


@each()
def test_import_in_a_sub_interpreter_is_refused_at_once(m):
    out = in_sub_interpreter(m, '''
try:
    import {module}
except ImportError as e:
    print("sub:", type(e).__name__, e, flush=True)
else:
    print("sub: imported", flush=True)
''')
    assert out == (f"sub: ImportError {m.module.__name__} can be imported in the main interpreter only, "
                   "not in a sub-interpreter\nsub: done in time\nmain: hook ran for 5\n")


@each()
def test_sub_interpreter_cannot_make_instances_of_a_module_the_main_interpreter_imported(m):
    # The sub-interpreter gets the module's classes without its entry point running there.
    out = in_sub_interpreter(m, '''
import {module} as mod
for make in (mod.{cls}, type("Sub", (mod.{cls},), {{}})):
    try:
        api = make()
        api.{create}(False)
    except RuntimeError as e:
        print("sub:", type(e).__name__, e, flush=True)
    else:
        print("sub: made an instance", flush=True)
''', before=f"import {m.module.__name__}")
    refused = "sub: RuntimeError instances can be made in the main interpreter only, not in a sub-interpreter\n"
    assert out == refused * 2 + "sub: done in time\nmain: hook ran for 5\n"
