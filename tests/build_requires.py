"""Prints the build tools that pyproject.toml requires ([build-system] requires), one per line."""
import pathlib
import sys

try:
    import tomllib
except ImportError:  # Python 3.10 has none in its library; pip carries one
    from pip._vendor import tomli as tomllib

pyproject = pathlib.Path(__file__).resolve().parent.parent / "pyproject.toml"
sys.stdout.write("".join(f"{r}\n" for r in tomllib.loads(pyproject.read_text("utf-8"))["build-system"]["requires"]))
