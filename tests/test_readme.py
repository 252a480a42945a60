"""The README's first session runs as written and prints what its comments say."""
import re
import subprocess
import sys
from pathlib import Path

README = Path(__file__).resolve().parents[1] / "README.md"


def test_the_first_session_prints_what_its_comments_show(tmp_path):
    code = re.search(r"```python\n(.*?)```", README.read_text(), re.S).group(1)
    expected = [m.group(1) for m in re.finditer(r"^print\(.*\)  # (.*)$", code, re.M)]
    assert expected, "the session shows no output"
    out = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True, timeout=60)
    assert (out.returncode, out.stderr) == (0, "")
    assert out.stdout.splitlines() == expected
