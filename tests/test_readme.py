"""The README's sessions run as written and print what their comments say; the files the README and
ARCHITECTURE.md name are there."""
import fnmatch
import re
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[1]
DOCS = [ROOT / "README.md", ROOT / "ARCHITECTURE.md"]


SESSIONS = [(doc.name, code) for doc in DOCS for code in re.findall(r"```python\n(.*?)```", doc.read_text(), re.S)]


@pytest.mark.parametrize("doc, code", SESSIONS, ids=[f"{doc}-session-{i + 1}" for i, (doc, _) in enumerate(SESSIONS)])
def test_each_session_prints_what_its_comments_show(tmp_path, doc, code):
    expected = [m.group(1) for m in re.finditer(r"^print\(.*\)  # (.*)$", code, re.M)]
    assert expected, "the session shows no output"
    out = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True, timeout=60)
    assert (out.returncode, out.stderr) == (0, "")
    assert out.stdout.splitlines() == expected


def test_the_readme_has_the_first_session_and_the_reconnection():
    assert len([doc for doc, _ in SESSIONS if doc == "README.md"]) >= 2


# Source files named in backquotes: with a folder, from the top of the project; alone, anywhere in
# it (a * standing for any part of a name). Built and installed files (libraries, build folders) are not sources.
SOURCE = re.compile(r"`([\w./*-]+\.(?:h|cpp|inc|py|sh|cmake|toml))`")
NOT_SOURCES = {".git", ".venv", "build"}


def project_files():
    return [p for p in ROOT.rglob("*") if p.is_file() and not NOT_SOURCES & set(p.relative_to(ROOT).parts)]


@pytest.mark.parametrize("doc", DOCS, ids=lambda p: p.name)
def test_every_source_file_named_is_there(doc):
    files = project_files()
    names = {p.name for p in files}
    named = sorted(set(SOURCE.findall(doc.read_text())))
    assert named, "no file named"
    missing = [n for n in named if not (any(ROOT.glob(n)) if "/" in n else fnmatch.filter(names, n))]
    assert missing == []
