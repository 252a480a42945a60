"""The programs the tests run in processes of their own (tests/scripts): each is Python the compiler
takes, checked here before a test runs it, and each is run by some test."""
import pathlib

import pytest

TESTS = pathlib.Path(__file__).parent
SCRIPTS = sorted((TESTS / "scripts").glob("*.py"))


@pytest.mark.parametrize("path", SCRIPTS, ids=lambda p: p.name)
def test_a_script_compiles(path):
    compile(path.read_text(), str(path), "exec", dont_inherit=True)


@pytest.mark.parametrize("path", [p for p in SCRIPTS if p.name != "script_support.py"], ids=lambda p: p.name)
def test_a_script_is_named_by_a_test(path):
    """A script no test names is run by none."""
    assert any(f'"{path.name}"' in t.read_text() for t in TESTS.rglob("test_*.py")), f"no test runs {path.name}"
