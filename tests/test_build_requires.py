"""The reader of pyproject.toml's build requirements (tests/build_requires.py), which ./run installs
from: the TOML a list of requirements may be written in, and what it refuses."""
import pytest

from build_requires import PYPROJECT, string_list

CASES = [
    ("one line", '[build-system]\nrequires = ["a>=1", "b"]\n', ["a>=1", "b"]),
    ("over lines, trailing comma, comments with brackets and quotes",
     '[build-system]\nrequires = [  # the tools ["x"]\n  "a>=1",  # a\'s "version"\n  "b",\n]\nbuild-backend = "c"\n',
     ["a>=1", "b"]),
    ("brackets, commas and # inside strings", '[build-system]\nrequires = ["a[extra]>=1,<2", \'b # c\']\n',
     ["a[extra]>=1,<2", "b # c"]),
    ("escapes", '[build-system]\nrequires = ["a\\"b\\\\", "\\u00e9"]\n', ['a"b\\', "\u00e9"]),
    ("the key of another table first", '[project]\nrequires = ["no"]\n[build-system]\nrequires = ["yes"]\n[x]\n',
     ["yes"]),
    ("empty", "[build-system]\nrequires = []\n", []),
]


@pytest.mark.parametrize("text, expected", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_reads_the_list(text, expected):
    assert string_list(text, "build-system", "requires") == expected


@pytest.mark.parametrize("text, error", [
    ('[project]\nrequires = ["a"]\n', KeyError),
    ('[build-system]\n[project]\nrequires = ["a"]\n', KeyError),
    ('[build-system]\nrequires = ["a", b]\n', ValueError),
    ('[build-system]\nrequires = ["a",\n', ValueError),
], ids=["no table", "not in its table", "not a string", "no end"])
def test_refuses_what_it_cannot_read(text, error):
    with pytest.raises(error):
        string_list(text, "build-system", "requires")


def test_reads_the_projects_own_file():
    requires = string_list(PYPROJECT.read_text("utf-8"), "build-system", "requires")
    assert any(r.startswith("scikit-build-core") for r in requires)
    assert any(r.startswith("pybind11") for r in requires)
