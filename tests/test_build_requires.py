"""The set-up's bootstrap (build_requires.py, beside ./run), which ./run installs the build tools
from: what it prints, and what it refuses."""
import importlib.util
import pathlib
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Loaded from its file: the project's root on the import path would put its source folders (qx/,
# qxfuture/, ...) among the packages.
_spec = importlib.util.spec_from_file_location("build_requires", ROOT / "build_requires.py")
build_requires = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(build_requires)


def test_prints_the_projects_build_tools_one_a_line():
    printed = subprocess.run([sys.executable, str(ROOT / "build_requires.py")], capture_output=True,
                             text=True, check=True, timeout=60).stdout
    requires = printed.splitlines()
    assert printed.endswith("\n") and all(r and r == r.strip() for r in requires), printed
    assert any(r.startswith("scikit-build-core") for r in requires), requires
    assert any(r.startswith("pybind11") for r in requires), requires


@pytest.mark.parametrize("text, expected", [
    ('[build-system]\nrequires = [  # the tools ["x"]\n  "a[extra]>=1,<2",  # a\'s "version"\n  \'b # c\',\n]\n'
     'build-backend = "c"\n', ["a[extra]>=1,<2", "b # c"]),
    ('[project]\nrequires = ["no"]\n[build-system]\nrequires = ["yes"]\n', ["yes"]),
    ("[build-system]\nrequires = []\n", []),
], ids=["over lines, with comments and quotes", "the key of another table first", "empty"])
def test_reads_the_list(text, expected):
    assert build_requires.build_requires(text) == expected


@pytest.mark.parametrize("text, error", [
    ('[project]\nrequires = ["a"]\n', KeyError),
    ('[build-system]\n[project]\nrequires = ["a"]\n', KeyError),
    ('[build-system]\nrequires = ["a", 1]\n', ValueError),
    ('[build-system]\nrequires = "a"\n', ValueError),
    ('[build-system]\nrequires = ["a",\n', ValueError),
], ids=["no table", "not in its table", "not a string", "not a list", "not TOML"])
def test_refuses_what_it_cannot_use(text, error):
    with pytest.raises(error):
        build_requires.build_requires(text)
