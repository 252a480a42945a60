"""The set-up's bootstrap (./run, tests/sanitize.sh): prints the build tools that pyproject.toml
requires ([build-system] requires), one per line, for pip to install.

The file is read with a TOML parser: the standard library's where it has one (3.11 on), else tomli,
installed first into the environment of the interpreter running this, at the version that
pyproject.toml's dependency group `bootstrap` gives. That group is read before there is a parser,
from its one line; the parser, once installed, must read it the same."""
import importlib
import pathlib
import re
import subprocess
import sys

PYPROJECT = pathlib.Path(__file__).resolve().parent / "pyproject.toml"
GROUP = "bootstrap"

_STRING = r'"[^"\\\n]*"|\'[^\'\n]*\''


def bootstrap_requires(text):
    """The list [dependency-groups] bootstrap of the TOML `text`, read without a TOML parser: the
    table's line `bootstrap = ["...", ...]`, its strings without escapes."""
    table = re.search(r"^\[dependency-groups\][ \t]*(?:#.*)?$(.*?)(?=^[ \t]*\[|\Z)", text, re.M | re.S)
    if table is None:
        raise KeyError("no [dependency-groups] in pyproject.toml")
    line = re.search(rf"^[ \t]*{GROUP}[ \t]*=(.*)$", table.group(1), re.M)
    if line is None:
        raise KeyError(f"no [dependency-groups] {GROUP} in pyproject.toml")
    items = re.fullmatch(rf"[ \t]*\[((?:[ \t]*(?:{_STRING})[ \t]*,)*[ \t]*(?:{_STRING})?[ \t]*)\][ \t]*(?:#.*)?",
                         line.group(1))
    if items is None:
        raise ValueError(f"[dependency-groups] {GROUP}: not a list of strings on one line, without escapes: "
                         f"{line.group(0)!r}")
    return [s[1:-1] for s in re.findall(_STRING, items.group(1))]


def toml_parser(text):
    """The module that reads TOML (its `loads`); where it has to be installed, at the version the
    TOML `text` gives."""
    try:
        import tomllib
        return tomllib
    except ModuleNotFoundError:
        pass
    try:
        import tomli
        return tomli
    except ModuleNotFoundError:
        pass
    requires = bootstrap_requires(text)
    subprocess.run([sys.executable, "-m", "pip", "install", "-q", "--disable-pip-version-check", *requires],
                   check=True, stdout=sys.stderr)
    importlib.invalidate_caches()
    parser = importlib.import_module("tomli")
    read = parser.loads(text).get("dependency-groups", {}).get(GROUP)
    if read != requires:
        raise ValueError(f"[dependency-groups] {GROUP}: {read!r} to a TOML parser, {requires!r} to the bootstrap")
    return parser


def build_requires(text):
    """The list of strings [build-system] requires of the TOML `text`."""
    requires = toml_parser(text).loads(text).get("build-system", {}).get("requires")
    if requires is None:
        raise KeyError("no [build-system] requires in pyproject.toml")
    if not isinstance(requires, list) or not all(isinstance(r, str) for r in requires):
        raise ValueError(f"[build-system] requires: not a list of strings: {requires!r}")
    return requires


if __name__ == "__main__":
    sys.stdout.write("".join(f"{r}\n" for r in build_requires(PYPROJECT.read_text("utf-8"))))
