"""The README's sessions run as written and print what their comments say."""
import re
import subprocess
import sys
from pathlib import Path

import pytest

README = Path(__file__).resolve().parents[1] / "README.md"


SESSIONS = re.findall(r"```python\n(.*?)```", README.read_text(), re.S)


@pytest.mark.parametrize("code", SESSIONS, ids=[f"session-{i + 1}" for i in range(len(SESSIONS))])
def test_each_session_prints_what_its_comments_show(tmp_path, code):
    expected = [m.group(1) for m in re.finditer(r"^print\(.*\)  # (.*)$", code, re.M)]
    assert expected, "the session shows no output"
    out = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True, timeout=60)
    assert (out.returncode, out.stderr) == (0, "")
    assert out.stdout.splitlines() == expected


def test_the_readme_has_the_first_session_and_the_reconnection():
    assert len(SESSIONS) >= 2
