"""The stand-in libraries as built: the sources they share compiled once, yet two libraries, each
with its own state and exporting only its interface and its control functions."""
import collections
import json
import os
import pathlib
import re
import subprocess

import pytest

import qxfuture
import qxmarket
from qxtest import library_path

ROOT = pathlib.Path(__file__).resolve().parent.parent


def test_shared_sources_compile_once(tmp_path):
    """Only the control interface is compiled per library, under the library's own prefix."""
    subprocess.run(["cmake", "-S", ROOT / "standin", "-B", tmp_path, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
                   check=True, capture_output=True, timeout=300)
    commands = json.loads((tmp_path / "compile_commands.json").read_text())
    compiled = collections.defaultdict(list)
    for c in commands:
        compiled[os.path.relpath(os.path.realpath(c["file"]), ROOT)].append(c["command"])
    control = os.path.join("standin", "harness", "control.cpp")
    assert {f for f, cs in compiled.items() if len(cs) > 1} == {control}
    prefixes = [re.search(r"-DQX_CONTROL_PREFIX=(\w+)", c).group(1) for c in compiled[control]]
    assert sorted(prefixes) == ["qxmd_", "qxtd_"]


def exported(path):
    """The symbols `path` defines for others (its dynamic symbol table)."""
    out = subprocess.run(["nm", "-D", "--defined-only", path], capture_output=True, text=True, check=True,
                         timeout=60).stdout
    return [line.split()[-1] for line in out.splitlines() if line.strip()]


def outer_scope(symbol):
    """The outermost namespace or class of a C++ symbol ("std" for std's abbreviations), None for
    a C name. Covers the forms a library's own code exports: names, vtables, typeinfo, guard
    variables and function-local statics."""
    if not symbol.startswith("_Z"):
        return None
    m = re.match(r"_Z(?:T[VTIS]|GV|Z)?N?[rVK]*(?:(St|S[absiod])|(\d+))", symbol)
    assert m, symbol
    return "std" if m.group(1) else symbol[m.end():m.end() + int(m.group(2))]


@pytest.mark.parametrize("module, library, prefix, interface", [
    (qxfuture, "libQXApi.so", "qxtd_", "Quexlink"),
    (qxmarket, "libQXMarketApi.so", "qxmd_", "QXMARKET"),
], ids=["trading", "market-data"])
def test_each_library_exports_only_its_interface_and_controls(module, library, prefix, interface):
    symbols = exported(library_path(module, library))
    controls = [s for s in symbols if outer_scope(s) is None]
    assert controls and all(s.startswith(prefix) for s in controls), controls
    # The C++ runtime's templates, instantiated here, keep the runtime's default visibility.
    scopes = {outer_scope(s) for s in symbols} - {None, "std", "__gnu_cxx"}
    assert scopes == {interface}, sorted(s for s in symbols if outer_scope(s) not in (None, "std", "__gnu_cxx"))


def test_each_library_keeps_its_own_state(td, md):
    td.set_version(b"trading")
    md.set_version(b"market")
    assert qxfuture.FutureApi().getVersion() == "trading"
    assert qxmarket.MarketApi().getVersion() == "market"
    assert (td.calls("CFutureApi::GetVersion"), md.calls("CFutureApi::GetVersion")) == (1, 0)
    assert (td.calls("CQXMarketDataApi::GetVersion"), md.calls("CQXMarketDataApi::GetVersion")) == (0, 1)
