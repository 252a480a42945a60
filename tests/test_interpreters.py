"""The modules serve the main interpreter: its exit handlers and what sub-interpreters may do."""
from modules import each
from programs import run_script


@each()
def test_exit_handler_registered_after_import_still_gets_callbacks(m):
    # Registered after the import but before the first instance: it runs before the module's own
    # exit hook, so the library's callbacks still reach Python inside it.
    out = run_script(m, "exit_handler_after_import.py")
    assert out == "hook ran for 7\n"


def in_sub_interpreter(m, sub, before=False):
    """Runs the program `sub` in a fresh sub-interpreter (after the main interpreter's import of the
    module, with `before`), destroys it, then checks the main interpreter's callbacks."""
    return run_script(m, "sub_interpreter.py", timeout=30, sub=sub, before=before)


@each()
def test_import_in_a_sub_interpreter_is_refused_at_once(m):
    out = in_sub_interpreter(m, "sub_imports_the_module.py")
    assert out == (f"sub: ImportError {m.module.__name__} can be imported in the main interpreter only, "
                   "not in a sub-interpreter\nsub: done in time\nmain: hook ran for 5\n")


@each()
def test_sub_interpreter_cannot_make_instances_of_a_module_the_main_interpreter_imported(m):
    # The sub-interpreter gets the module's classes without its entry point running there.
    out = in_sub_interpreter(m, "sub_makes_instances.py", before=True)
    refused = "sub: RuntimeError instances can be made in the main interpreter only, not in a sub-interpreter\n"
    assert out == refused * 2 + "sub: done in time\nmain: hook ran for 5\n"
