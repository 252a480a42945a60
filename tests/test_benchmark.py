"""The benchmark still builds and runs, and its C-API reference builds the same dicts and records as
the modules (it checks that before it times anything)."""
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def test_benchmark_runs_every_case_once():
    out = subprocess.run(
        [sys.executable, str(ROOT / "benchmarks" / "bench.py"), "--rounds", "1", "--seconds", "0.002", "--cpu", "-2"],
        capture_output=True, text=True, timeout=600, cwd=ROOT, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    assert out.returncode == 0, out.stdout + out.stderr
    rows = re.findall(r"^(.+?)\s+(callback|request)\s+[\d,]+\s+[\d,]+\s+\d+\.\d+", out.stdout, re.M)
    assert [name.strip() for name, _ in rows] == [
        "account record, 46 fields", "order push, 22 fields", "quote push, 66 fields",
        "snapshot push, 54 fields", "order insert, 20 fields", "quote subscription, 10 codes",
    ], out.stdout
