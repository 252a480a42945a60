"""The stand-ins' sources are plain ASCII, their Chinese text written as UTF-8 escapes, so that every
compiler reads the same bytes into the libraries' answers (a Windows compiler reads a source file
in the system's code page unless told otherwise)."""
from pathlib import Path

import pytest

STANDIN = Path(__file__).resolve().parents[2] / "standin"
SOURCES = sorted(p for p in STANDIN.rglob("*") if p.suffix in (".h", ".cpp", ".inc"))


def test_the_harness_and_the_service_are_both_checked():
    assert {p.relative_to(STANDIN).parts[0] for p in SOURCES} >= {"harness", "service"}, STANDIN


@pytest.mark.parametrize("path", SOURCES, ids=lambda p: str(p.relative_to(STANDIN)))
def test_a_source_holds_ascii_only(path):
    text = path.read_bytes()
    where = [n for n, line in enumerate(text.splitlines(), 1) if not line.isascii()]
    assert where == [], f"{path.name}: non-ASCII bytes on lines {where}"
