"""The set-up's bootstrap (./run, tests/sanitize.sh): prints the build tools that pyproject.toml
requires ([build-system] requires), one per line, for pip to install.

The file is read with a TOML parser: the standard library's where it has one (3.11 on), else tomli,
installed first, at a pinned version, into the environment of the interpreter running this."""
import importlib
import pathlib
import subprocess
import sys

PYPROJECT = pathlib.Path(__file__).resolve().parent / "pyproject.toml"
TOMLI = "tomli==2.5.0"


def toml_parser():
    """The module that reads TOML (its `loads`)."""
    try:
        import tomllib
        return tomllib
    except ModuleNotFoundError:
        pass
    try:
        import tomli
        return tomli
    except ModuleNotFoundError:
        subprocess.run([sys.executable, "-m", "pip", "install", "-q", "--disable-pip-version-check", TOMLI],
                       check=True, stdout=sys.stderr)
        importlib.invalidate_caches()
        return importlib.import_module("tomli")


def build_requires(text):
    """The list of strings [build-system] requires of the TOML `text`."""
    requires = toml_parser().loads(text).get("build-system", {}).get("requires")
    if requires is None:
        raise KeyError("no [build-system] requires in pyproject.toml")
    if not isinstance(requires, list) or not all(isinstance(r, str) for r in requires):
        raise ValueError(f"[build-system] requires: not a list of strings: {requires!r}")
    return requires


if __name__ == "__main__":
    sys.stdout.write("".join(f"{r}\n" for r in build_requires(PYPROJECT.read_text("utf-8"))))
