"""Ending a session from inside a callback on any of the stand-in's threads: a flood thread's hook
calls exit or release while an answer waits on the delivery thread; the call returns, nothing
reaches the instance afterwards, and the object is not given back inside the callback (the strict
stand-in counts that as a violation). The program is tests/scripts/end_from_a_flood_thread.py."""
import pytest

import programs
from modules import FUTURE, MARKET, STOCK

# (module, the callback the stand-in's flood threads send, the hooks of the login answer, which
# waits on the delivery thread)
ROWS = [
    pytest.param(FUTURE, "OnRtnOrder", ("onRspUserLogin", "onRspAccount"), id="qxfuture"),
    pytest.param(STOCK, "OnRtnOrder", ("onRspUserLogin", "onRspAccount"), id="qxstock"),
    pytest.param(MARKET, "OnRtnSnapData", ("onRspUserLogin", "onRtnTradeDate"), id="qxmarket"),
]


@pytest.mark.parametrize("end", ["exit", "release"])
@pytest.mark.parametrize("m, flooded, answers", ROWS)
def test_ending_from_a_flood_threads_hook_returns_and_nothing_arrives_after(m, flooded, answers, end):
    flooded = m.callback(flooded)
    out = programs.run_script(m, "end_from_a_flood_thread.py", timeout=30, end=end, flooded=flooded.fired,
                              hooks=(flooded.hook,) + answers)
    assert out == "late callbacks: 0 violations: 0\n"
