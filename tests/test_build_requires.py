"""The set-up's bootstrap (build_requires.py, beside ./run), which ./run installs the build tools
from: what it prints, and what it refuses."""
import importlib.util
import pathlib
import subprocess
import sys
import types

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


def test_the_projects_toml_reader_is_pinned_in_pyproject_and_read_alike_with_and_without_a_parser():
    text = (ROOT / "pyproject.toml").read_text("utf-8")
    requires = build_requires.bootstrap_requires(text)
    assert len(requires) == 1 and requires[0].startswith("tomli=="), requires
    assert build_requires.toml_parser(text).loads(text)["dependency-groups"]["bootstrap"] == requires


@pytest.mark.parametrize("text, expected", [
    ('[dependency-groups]\n# the reader\n  bootstrap = [ "a==1" , \'b>=2\', ]  # pinned\n', ["a==1", "b>=2"]),
    ('[tool.x]\nbootstrap = ["no"]\n[dependency-groups]\ntest = ["no"]\nbootstrap = ["yes"]\n[project]\n',
     ["yes"]),
    ('[dependency-groups]\nbootstrap = []\n', []),
], ids=["with comments, spaces and both quotes", "among other keys and tables", "empty"])
def test_reads_the_bootstrap_group_without_a_parser(text, expected):
    assert build_requires.bootstrap_requires(text) == expected


@pytest.mark.parametrize("text, error", [
    ('[project]\nbootstrap = ["a"]\n', KeyError),
    ('[dependency-groups]\ntest = ["a"]\n[tool]\nbootstrap = ["a"]\n', KeyError),
    ('[dependency-groups]\nbootstrap = [\n  "a",\n]\n', ValueError),
    ('[dependency-groups]\nbootstrap = "a"\n', ValueError),
    ('[dependency-groups]\nbootstrap = ["a\\"b"]\n', ValueError),
], ids=["no table", "not in its table", "over lines", "not a list", "an escape"])
def test_refuses_a_bootstrap_group_it_cannot_read_without_a_parser(text, error):
    with pytest.raises(error):
        build_requires.bootstrap_requires(text)


@pytest.fixture
def without_a_toml_parser(monkeypatch):
    """Python 3.10 in a fresh environment: neither tomllib nor tomli until pip installs it. Returns
    the pip commands run, each of which "installs" tomli."""
    monkeypatch.setitem(sys.modules, "tomllib", None)
    monkeypatch.setitem(sys.modules, "tomli", None)
    commands = []

    def run(command, **kwargs):
        commands.append(command)
        monkeypatch.delitem(sys.modules, "tomli")
        return subprocess.CompletedProcess(command, 0)

    monkeypatch.setattr(build_requires, "subprocess", types.SimpleNamespace(run=run))
    return commands


def test_without_a_parser_installs_the_pinned_one_first(without_a_toml_parser):
    text = '[dependency-groups]\nbootstrap = ["tomli==9.9.9"]\n[build-system]\nrequires = ["a", "b"]\n'
    assert build_requires.build_requires(text) == ["a", "b"]
    assert len(without_a_toml_parser) == 1
    command = without_a_toml_parser[0]
    assert command[:4] == [sys.executable, "-m", "pip", "install"] and command[-1] == "tomli==9.9.9", command


def test_without_a_parser_refuses_a_pin_the_parser_reads_otherwise(without_a_toml_parser):
    # The line the bootstrap reads sits inside a multi-line string; the group's own line follows.
    text = ('[dependency-groups]\nnote = """\nbootstrap = ["tomli==1"]\n"""\nbootstrap = ["tomli==2"]\n'
            '[build-system]\nrequires = ["a"]\n')
    with pytest.raises(ValueError, match="bootstrap"):
        build_requires.build_requires(text)
