"""The program writers' reference (docs/reference.md): every request and hook of every module with its
keys and their types as the tests' own layouts of the library records give them, and the typing
rules the README states; kept equal to what docs/make_reference.py writes from the record tables,
which refuses notes that part from the tables."""
import importlib
import re
import subprocess
import sys
import types
from pathlib import Path

import pytest

from modules import HOOK_ARGS, MODULES
from qxtest import fields

ROOT = Path(__file__).resolve().parents[1]
REFERENCE = ROOT / "docs" / "reference.md"
SCRIPT = ROOT / "docs" / "make_reference.py"

# The README's rules: what a request field of each kind takes, what a data field arrives as.
REQUEST_TYPE = {"text": "str", "char": "str, one character", "int32": "int"}
DATA_TYPE = {"text": "str", "char": "str, one character", "int32": "int", "int64": "int", "uint32": "int",
             "uint64": "int", "double": "float"}
# The subscription's code list, which no generic reader fills: the list, and the count made from it.
UNREAD_TYPE = {"MarketTrcode": "list of str", "MarketCount": "not read"}
# The hooks' arguments as the README names them, by the shape of the callback.
ARGUMENT_NAMES = {"none": (), "two_bools": ("first_login", "has_set_qa"), "error": ("error", "reqid", "last"),
                  "data": ("data", "error", "reqid", "last"), "push": ("data",)}
INT_ARGUMENT_NAMES = {"onFrontDisconnected": ("reason",), "onHeartBeatWarning": ("lapse",)}


def sections(text):
    """{(module, name): {"call": [argument names], "result": str or None, "arguments": [types],
    "rows": [(key, type)]}} for each request and hook section of the reference."""
    found, current = {}, None
    for line in text.splitlines():
        anchor = re.fullmatch(r'<a id="(qx\w+)-((?:req|on)\w+)"></a>', line)
        if anchor:
            current = found.setdefault(anchor.groups(), {"call": None, "result": None, "arguments": [], "rows": []})
        elif re.fullmatch(r'<a id="[^"]*"></a>', line):
            current = None
        elif current is None:
            continue
        elif line.startswith("#### "):
            heading = re.fullmatch(r"#### `(\w+)\(([^)]*)\)(?: -> (\w+))?`", line)
            assert heading, line
            current["call"] = [a for a in heading[2].split(", ") if a]
            current["result"] = heading[3]
        elif line.startswith("Arguments: "):
            current["arguments"] = re.findall(r"`\w+` \((\w+)\)", line)
        elif line.startswith("| `"):
            key, shown = [cell.strip() for cell in line.strip("|").split(" | ")][:2]
            current["rows"].append((key.strip("`"), shown))
    return found


SECTIONS = sections(REFERENCE.read_text(encoding="utf-8"))

REQUESTS = [pytest.param(m, method, rec, id=f"{m.name}.{method}") for m in MODULES
            for method, _lib, rec in m.records.REQUESTS]
HOOKS = [pytest.param(m, cb, id=f"{m.name}.{cb.hook}") for m in MODULES for cb in m.callbacks]


@pytest.mark.parametrize("m, method, rec", REQUESTS)
def test_a_request_lists_every_key_of_its_record_with_the_type_it_takes(m, method, rec):
    section = SECTIONS[(m.module.__name__, method)]
    assert section["call"] == ["req", "reqid"]
    assert section["result"] == ("int" if method in m.int_results else "bool")
    expected = [(f.key, REQUEST_TYPE[f.kind] if f.read else UNREAD_TYPE[f.name]) for f in fields(rec)]
    assert section["rows"] == expected


@pytest.mark.parametrize("m, cb", HOOKS)
def test_a_hook_names_its_arguments_and_lists_every_data_key_with_the_type_it_arrives_as(m, cb):
    section = SECTIONS[(m.module.__name__, cb.hook)]
    names = INT_ARGUMENT_NAMES[cb.hook] if cb.kind == "int" else ARGUMENT_NAMES[cb.kind]
    assert section["call"] == list(names)
    assert section["result"] is None
    assert section["arguments"] == [type(v).__name__ for v in HOOK_ARGS[cb.kind]]
    assert section["rows"] == ([(f.name, DATA_TYPE[f.kind]) for f in fields(cb.record)] if cb.record else [])


def test_the_reference_describes_nothing_the_modules_lack():
    described = {(m.module.__name__, name) for m in MODULES for name in m.requests + m.hooks}
    assert set(SECTIONS) == described


def make_reference(*args):
    """Runs docs/make_reference.py with `args`: its status and standard error."""
    try:
        out = subprocess.run([sys.executable, str(SCRIPT), *map(str, args)], capture_output=True, text=True,
                             timeout=300, cwd=ROOT)
    except subprocess.TimeoutExpired as e:
        pytest.fail(f"docs/make_reference.py did not end within 300 s: {e.stderr!r}")
    return out.returncode, out.stderr


@pytest.fixture(scope="module")
def tables_dir(tmp_path_factory):
    """Where the script builds the record tables' module once for the tests of this file."""
    return tmp_path_factory.mktemp("record_tables")


@pytest.mark.timeout(400)
def test_the_committed_reference_is_what_the_record_tables_give(tables_dir):
    status, err = make_reference("--check", "--tables-dir", tables_dir)
    assert status == 0, err


@pytest.mark.timeout(400)
def test_a_reference_that_parts_from_the_tables_fails_the_check_saying_how_to_write_it_again(tables_dir, tmp_path):
    text = REFERENCE.read_text(encoding="utf-8")
    row = "| `OrderQty` | str |"
    assert row in text
    changed = tmp_path / "reference.md"
    changed.write_text(text.replace(row, "| `OrderQty` | int |", 1), encoding="utf-8")
    status, err = make_reference("--check", "--output", changed, "--tables-dir", tables_dir)
    assert status == 1
    assert "run `.venv/bin/python docs/make_reference.py`" in err
    assert "-| `OrderQty` | int |" in err and "+| `OrderQty` | str |" in err


# ---- the script's checks, on a small world of its own ------------------------------------------

def script():
    sys.modules.pop("make_reference", None)
    sys.path.insert(0, str(SCRIPT.parent))
    try:
        return importlib.import_module("make_reference")
    finally:
        sys.path.remove(str(SCRIPT.parent))


ERROR = [("ErrorID", "int32", 4, True), ("ErrorMsg", "text", 256, True)]


def world():
    """(tables, registered methods, notes) of three one-request, two-hook modules that agree."""
    tables, registered, modules = {}, {}, {}
    for mod in ("qxfuture", "qxstock", "qxmarket"):
        tables[mod] = {
            "requests": [("reqList", "int", [("Mode", "char", 1, True), ("Count", "int32", 4, False),
                                             ("Codes", "opaque", 512, False), ("Note", "text", 256, True)], True)],
            "hooks": [("onGone", "INT", None), ("onRow", "DATA", [("Price", "double", 8, True),
                                                                  ("Name", "text", 256, True)])],
            "error": ERROR,
        }
        registered[mod] = [
            ("registerNameServer", [("arg0", "str", None)], "None"),
            ("reqList", [("arg0", "dict", None), ("arg1", "int", None)], "int"),
            ("onGone", [("arg0", "int", None)], "None"),
            ("onRow", [("arg0", "dict", None), ("arg1", "dict", None), ("arg2", "int", None),
                       ("arg3", "bool", None)], "None"),
        ]
        modules[mod] = {
            "title": mod, "intro": "", "arguments": {"registerNameServer": ("address",)},
            "requests": {"reqList": ("Answered by `onRow`.", {"Count": ("not read", "from the list"),
                                                             "Codes": ("list of str", "the codes"),
                                                             "Mode": "\"0\" or \"1\""})},
            "hooks": {"onRow": ("", {"Price": "the price"})},
        }
    notes = types.SimpleNamespace(
        TITLE="# t", GENERATED="", SECTIONS=[("error-dict", "Errors")], SECTION_TEXT={"error-dict": ""},
        ERROR_SECTION="error-dict", REQUEST_ARGUMENTS=("req", "reqid"),
        ARGUMENTS={"DATA": ("data", "error", "reqid", "last")}, INT_ARGUMENTS={"onGone": ("reason",)},
        ARGUMENT_NOTES={"data": "", "error": "", "reqid": "", "last": "", "reason": ""}, MODULES=modules)
    return tables, registered, notes


def drop_note(key):
    def change(tables, registered, notes):
        del notes.MODULES["qxstock"]["requests"]["reqList"][1][key]
    return change


def set_note(name, key, note, part="requests"):
    def change(tables, registered, notes):
        notes.MODULES["qxmarket"][part][name][1][key] = note
    return change


def note_request(name):
    def change(tables, registered, notes):
        notes.MODULES["qxfuture"]["requests"][name] = ("", {})
    return change


def drop_int_arguments(tables, registered, notes):
    notes.INT_ARGUMENTS.clear()


def one_more_registered_hook_argument(tables, registered, notes):
    registered["qxstock"][2][1].append(("arg1", "int", None))


def a_hook_the_tables_lack(tables, registered, notes):
    registered["qxfuture"].append(("onExtra", [], "None"))


def a_registered_result_the_library_lacks(tables, registered, notes):
    registered["qxmarket"][1] = ("reqList", [("arg0", "dict", None), ("arg1", "int", None)], "bool")


def an_unnamed_argument(tables, registered, notes):
    notes.MODULES["qxfuture"]["arguments"].clear()


def another_error_record(tables, registered, notes):
    tables["qxmarket"]["error"] = ERROR[:1]


FAULTS = [
    pytest.param(drop_note("Codes"), "qxstock.reqList: key 'Codes' is not read", id="unread key without a note"),
    pytest.param(set_note("reqList", "Mode", ("str", "x")), "qxmarket.reqList: key 'Mode' is read by its kind",
                 id="read key given a type"),
    pytest.param(set_note("reqList", "Gone", "x"), "qxmarket.reqList: the notes describe key 'Gone'",
                 id="request key the record lacks"),
    pytest.param(set_note("onRow", "Volume", "x", part="hooks"), "qxmarket.onRow: the notes describe key 'Volume'",
                 id="data key the record lacks"),
    pytest.param(note_request("reqOther"), "qxfuture: the notes describe request reqOther", id="unknown request"),
    pytest.param(drop_int_arguments, "qxfuture.onGone: the notes name no arguments", id="hook without names"),
    pytest.param(one_more_registered_hook_argument, "qxstock.onGone: the notes name 1 arguments",
                 id="hook arity"),
    pytest.param(a_hook_the_tables_lack, "qxfuture: the class's hooks", id="hook the list lacks"),
    pytest.param(a_registered_result_the_library_lacks, "qxmarket.reqList: registered as", id="request result"),
    pytest.param(an_unnamed_argument, "qxfuture.registerNameServer: registered with 1 unnamed",
                 id="method argument without a name"),
    pytest.param(another_error_record, "qxmarket: its error record differs", id="error record"),
]


def test_a_world_that_agrees_is_rendered_with_the_types_of_its_kinds():
    text = script().render(*world())
    for row in ("| `Mode` | str, one character | \"0\" or \"1\" |", "| `Count` | not read | from the list |",
                "| `Codes` | list of str | the codes |", "| `Note` | str |  |", "| `Price` | float | the price |",
                "| `Name` | str |  |", "#### `reqList(req, reqid) -> int`", "#### `onGone(reason)`",
                "#### `onRow(data, error, reqid, last)`", "`registerNameServer(address)`"):
        assert row in text


@pytest.mark.parametrize("change, message", FAULTS)
def test_tables_modules_and_notes_that_part_stop_the_script_saying_where(change, message):
    make = script()
    tables, registered, notes = world()
    change(tables, registered, notes)
    with pytest.raises(make.Stale) as stopped:
        make.render(tables, registered, notes)
    assert message in str(stopped.value)
