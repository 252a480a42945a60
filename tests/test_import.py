"""Importing the modules: Python 3.10 only, with the binding layer's version message elsewhere."""
import glob
import os
import subprocess
import sys

import pytest

from modules import each

VERSION_CHECK = r"""
import importlib.machinery, importlib.util, sys
name, path = sys.argv[1], sys.argv[2]
loader = importlib.machinery.ExtensionFileLoader(name, path)
found = importlib.util.spec_from_file_location(name, path, loader=loader)
try:
    importlib.util.module_from_spec(found)
except ImportError as e:
    print(e)
else:
    print("imported")
"""


def other_python():
    candidates = sorted(glob.glob(os.path.expanduser("~/.pyenv/versions/3.*/bin/python3"))) + ["/usr/bin/python3"]
    for candidate in candidates:
        try:
            out = subprocess.run([candidate, "-c", "import sys; print(sys.version)"], capture_output=True,
                                 text=True, check=True, timeout=60)
        except (OSError, subprocess.CalledProcessError):
            continue
        if not out.stdout.startswith("3.10."):
            return candidate, out.stdout.strip()
    pytest.skip("no other Python on this machine")


@each()
def test_import_under_another_python_fails_with_the_version_message(m):
    python, version = other_python()
    name = m.module.__name__
    out = subprocess.run([python, "-c", VERSION_CHECK, name, m.module.__file__], capture_output=True, text=True,
                         timeout=60)
    assert out.stdout.strip() == (
        "Python version mismatch: module was compiled for Python 3.10, but the interpreter version is "
        f"incompatible: {version}.")


@each()
def test_import_under_3_10_works_in_a_fresh_interpreter(m):
    name, cls = m.module.__name__, m.cls.__name__
    out = subprocess.run([sys.executable, "-c", f"import {name}; print({name}.{cls}.__name__, {name}.__doc__)"],
                         capture_output=True, text=True, check=True, timeout=60)
    assert out.stdout.strip() == f"{cls} None"
