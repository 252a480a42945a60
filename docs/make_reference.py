"""Writes docs/reference.md, the program writers' reference of every request and hook, from what the
modules are built from and nothing kept by hand beside it:

- the record tables and the request and callback lists, read through docs/record_tables.cpp (built
  here with the C++ compiler, never installed): each request's and hook's keys, in record order,
  with the kind of each field;
- the modules as installed: their methods in order and the argument and result types the binding
  layer registered for each;
- the prose of docs/reference_notes.py: the introduction, the hooks' argument names and what the
  stand-ins do with a request's keys and put in an answer's.

Every note must name a request, hook and key that the tables have, and every hook must take as many
arguments as the notes name: a table or list that changes without its notes stops this script.

    .venv/bin/python docs/make_reference.py            # writes docs/reference.md
    .venv/bin/python docs/make_reference.py --check    # exits 1 when docs/reference.md is not what it writes
"""

import argparse
import collections
import difflib
import importlib
import os
import pathlib
import re
import subprocess
import sys
import sysconfig
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
REFERENCE = HERE / "reference.md"
MODULES = ("qxfuture", "qxstock", "qxmarket")
REGENERATE = ".venv/bin/python docs/make_reference.py"

# What a field of each kind takes in a request dict and arrives as in a hook's data dict (the
# README's rules); a kind missing here stops the script rather than being guessed.
REQUEST_TYPES = {"text": "str", "char": "str, one character", "int32": "int", "double": "float"}
DATA_TYPES = {"text": "str", "char": "str, one character", "int32": "int", "int64": "int", "uint32": "int",
              "uint64": "int", "double": "float"}


class Stale(Exception):
    """The tables, the modules and the notes do not agree: each line says where."""


# ---- the sources -------------------------------------------------------------------------------

def build_tables(directory):
    """docs/record_tables.cpp built as a module in `directory` (kept there when built already),
    imported: its describe() gives each module's requests, hooks and error record."""
    import pybind11

    directory = pathlib.Path(directory)
    target = directory / ("record_tables" + sysconfig.get_config_var("EXT_SUFFIX"))
    if not target.exists():
        directory.mkdir(parents=True, exist_ok=True)
        command = [os.environ.get("CXX", "c++"), "-std=c++17", "-O0", "-shared", "-fPIC", "-fvisibility=hidden",
                   f"-I{ROOT}", f"-I{ROOT / 'include'}", f"-I{pybind11.get_include()}",
                   f"-I{sysconfig.get_paths()['include']}", str(HERE / "record_tables.cpp"), "-o", str(target)]
        made = subprocess.run(command, capture_output=True, text=True, timeout=600)
        if made.returncode != 0:
            raise SystemExit(f"building docs/record_tables.cpp failed:\n{made.stderr}")
    return load("record_tables", directory).describe()


SIGNATURE = re.compile(r"^(\w+)\((.*)\) -> (.+)$")


def signature(function):
    """(name, [(parameter, type, default or None)], result) from the binding layer's signature line,
    the instance left out."""
    line = (function.__doc__ or "\n").splitlines()[0]
    match = SIGNATURE.match(line)
    if not match:
        raise Stale(f"no signature in the docstring of {function!r}: {line!r}")
    name, params, result = match.groups()
    parsed = []
    for param in params.split(", ")[1:]:
        head, _, default = param.partition(" = ")
        pname, _, ptype = head.partition(": ")
        parsed.append((pname, ptype, default or None))
    return name, parsed, result


def registered(module_name):
    """The module class's methods in the order the module registers them, each as signature() reads it."""
    module = importlib.import_module(module_name)
    (cls,) = [v for k, v in vars(module).items() if not k.startswith("_") and isinstance(v, type)]
    return [signature(v) for k, v in vars(cls).items() if not k.startswith("_")]


# ---- checks ------------------------------------------------------------------------------------

def hook_arguments(notes, name, kind):
    names = notes.INT_ARGUMENTS.get(name) if kind == "INT" else notes.ARGUMENTS.get(kind)
    return None if names is None else tuple(names)


def check(tables, modules, notes):
    """Every disagreement between the tables, the registered methods and the notes, as Stale."""
    wrong = []
    for mod, table in tables.items():
        methods = {name: (params, result) for name, params, result in modules[mod]}
        order = [name for name, _, _ in modules[mod]]
        listed = [r[0] for r in table["requests"]]
        if [n for n in order if n.startswith("req")] != listed:
            wrong.append(f"{mod}: the class's requests {[n for n in order if n.startswith('req')]} "
                         f"are not the request list's {listed}")
        hooks = [h[0] for h in table["hooks"]]
        if [n for n in order if n.startswith("on")] != hooks:
            wrong.append(f"{mod}: the class's hooks {[n for n in order if n.startswith('on')]} "
                         f"are not the callback list's {hooks}")
        for name, result, fields, _step in table["requests"]:
            params, registered_result = methods.get(name, (None, None))
            if params is not None and ([t for _, t, _ in params] != ["dict", "int"] or registered_result != result):
                wrong.append(f"{mod}.{name}: registered as {params} -> {registered_result}, "
                             f"the library's method returns {result}")
        for name, kind, _fields in table["hooks"]:
            names = hook_arguments(notes, name, kind)
            if names is None:
                wrong.append(f"{mod}.{name}: the notes name no arguments for a hook of kind {kind}")
            elif name in methods and len(names) != len(methods[name][0]):
                wrong.append(f"{mod}.{name}: the notes name {len(names)} arguments {names}, "
                             f"the module registers {len(methods[name][0])}")
        for name, params, _ in modules[mod]:
            if name.startswith(("req", "on")):
                continue
            unnamed = [p for p, _, _ in params if re.fullmatch(r"arg\d+", p)]
            given = notes.MODULES[mod]["arguments"].get(name, ())
            if len(unnamed) != len(given):
                wrong.append(f"{mod}.{name}: registered with {len(unnamed)} unnamed arguments, "
                             f"the notes name {len(given)}")
        if [f[:2] for f in table["error"]] != [f[:2] for f in tables[MODULES[0]]["error"]]:
            wrong.append(f"{mod}: its error record differs from {MODULES[0]}'s, and the reference shows one")
        wrong += check_notes(mod, table, notes.MODULES[mod])
    if wrong:
        raise Stale("\n".join(wrong))


def check_notes(mod, table, module_notes):
    """Notes that name no request, hook or key of the tables, and unread fields left without one."""
    wrong = []
    for part, entries in (("requests", table["requests"]), ("hooks", table["hooks"])):
        records = {e[0]: e[2] or [] for e in entries}
        for name, (_, keys) in module_notes[part].items():
            if name not in records:
                wrong.append(f"{mod}: the notes describe {part[:-1]} {name}, which the module has not")
                continue
            fields = {f[0]: f for f in records[name]}
            for key, note in keys.items():
                if key not in fields:
                    wrong.append(f"{mod}.{name}: the notes describe key {key!r}, which its record has not")
                elif isinstance(note, tuple) != (part == "requests" and not fields[key][3]):
                    wrong.append(f"{mod}.{name}: key {key!r} is " +
                                 ("not read from the dict: its note gives (its type, what it does)"
                                  if isinstance(note, str) else "read by its kind: its note is text alone"))
    for name, _result, fields, _step in table["requests"]:
        keys = module_notes["requests"].get(name, ("", {}))[1]
        for key, _kind, _width, read in fields:
            if not read and not isinstance(keys.get(key), tuple):
                wrong.append(f"{mod}.{name}: key {key!r} is not read from the dict and its notes do not say "
                             "what fills it: give it (its type, what it does)")
    return wrong


# ---- rendering ---------------------------------------------------------------------------------

def anchor(mod, name):
    return f"{mod}-{name}"


def linked(text, mod, names):
    """`reqX` and `onX` of the module in backquotes become links to their sections."""
    return re.sub(r"`((?:req|on)\w+)`", lambda m: f"[`{m[1]}`](#{anchor(mod, m[1])})" if m[1] in names else m[0],
                  text)


def table(header, rows):
    """A Markdown table; a last column that no row fills is left out."""
    if rows and not any(r[-1] for r in rows):
        header, rows = header[:-1], [r[:-1] for r in rows]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(cell.replace("|", "\\|") for cell in r) + " |" for r in rows]
    return "\n".join(lines)


def request_type(kind, width, text_width):
    if kind not in REQUEST_TYPES:
        raise Stale(f"no Python type known for a request field of kind {kind}: add it to REQUEST_TYPES")
    shown = REQUEST_TYPES[kind]
    return f"{shown}, at most {width - 1} bytes" if kind == "text" and width != text_width else shown


def data_type(kind):
    if kind not in DATA_TYPES:
        raise Stale(f"no Python type known for a data field of kind {kind}: add it to DATA_TYPES")
    return DATA_TYPES[kind]


def text_width(tables):
    """The width of nearly every text field a request takes: the introduction gives it once."""
    widths = collections.Counter(f[2] for t in tables.values() for r in t["requests"] for f in r[2] if f[1] == "text")
    return widths.most_common(1)[0][0]


def call(name, params, names, result=None):
    """`name(a, b='x')`: the registered parameters with their own names, or the notes' for unnamed ones."""
    names = iter(names)
    shown = []
    for pname, _ptype, default in params:
        pname = next(names) if re.fullmatch(r"arg\d+", pname) else pname
        shown.append(pname if default is None else f"{pname}={default}")
    return f"{name}({', '.join(shown)})" + (f" -> {result}" if result else "")


def render(tables, modules, notes):
    check(tables, modules, notes)
    width = text_width(tables)
    out = [notes.TITLE, "", notes.GENERATED.format(regenerate=REGENERATE), "", "## Contents", ""]
    for key, title in notes.SECTIONS:
        out.append(f"- [{title}](#{key})")
    for mod in MODULES:
        mn = notes.MODULES[mod]
        out.append(f"- [{mn['title']}](#{mod}): [other methods](#{mod}-methods)")
        for part, entries in (("Requests", tables[mod]["requests"]), ("Hooks", tables[mod]["hooks"])):
            links = ", ".join(f"[`{e[0]}`](#{anchor(mod, e[0])})" for e in entries)
            out.append(f"  - {part}: {links}")
    out.append("")
    for key, title in notes.SECTIONS:
        out += [f'<a id="{key}"></a>', "", f"## {title}", "", notes.SECTION_TEXT[key].format(text_bytes=width - 1), ""]
        if key == notes.ERROR_SECTION:
            error = tables[MODULES[0]]["error"]
            out += [table(["Key", "Type"], [[f"`{f[0]}`", data_type(f[1])] for f in error]), ""]
    for mod in MODULES:
        out += render_module(mod, tables[mod], modules[mod], notes, width)
    return "\n".join(out).rstrip("\n") + "\n"


def render_module(mod, table_, methods, notes, width):
    mn = notes.MODULES[mod]
    names = {e[0] for e in table_["requests"]} | {e[0] for e in table_["hooks"]}
    signatures = {name: (params, result) for name, params, result in methods}
    out = [f'<a id="{mod}"></a>', "", f"## {mn['title']}", "", linked(mn["intro"], mod, names), "",
           f'<a id="{mod}-methods"></a>', "", "### Other methods", "",
           table(["Method", "Returns"],
                 [[f"`{call(name, params, mn['arguments'].get(name, ()))}`", result]
                  for name, params, result in methods if not name.startswith(("req", "on"))]), ""]
    out += ["### Requests", ""]
    for name, result, fields, _step in table_["requests"]:
        prose, keys = mn["requests"].get(name, ("", {}))
        params, _ = signatures[name]
        out += [f'<a id="{anchor(mod, name)}"></a>', "",
                f"#### `{call(name, params, notes.REQUEST_ARGUMENTS, result)}`", ""]
        if prose:
            out += [linked(prose, mod, names), ""]
        rows = []
        for key, kind, w, read in fields:
            note = keys.get(key, "")
            shown, note = note if isinstance(note, tuple) else (request_type(kind, w, width), note)
            rows.append([f"`{key}`", shown, linked(note, mod, names)])
        out += [table(["Key", "Type", "What the stand-in does with it"], rows), ""]
    out += ["### Hooks", ""]
    for name, kind, fields in table_["hooks"]:
        prose, keys = mn["hooks"].get(name, ("", {}))
        params, _ = signatures[name]
        args = hook_arguments(notes, name, kind)
        out += [f'<a id="{anchor(mod, name)}"></a>', "", f"#### `{name}({', '.join(args)})`", ""]
        described = [f"`{a}` ({t}): {notes.ARGUMENT_NOTES[a]}" for a, (_, t, _) in zip(args, params)]
        if described:
            out += ["Arguments: " + "; ".join(described) + ".", ""]
        if prose:
            out += [linked(prose, mod, names), ""]
        if fields:
            rows = [[f"`{f[0]}`", data_type(f[1]), linked(keys.get(f[0], ""), mod, names)] for f in fields]
            out += [table(["Key", "Type", "What the stand-in puts in it"], rows), ""]
    return out


# ---- main --------------------------------------------------------------------------------------

def load(name, directory):
    """The module `name` from its file in `directory`, imported afresh (the tables may be rebuilt)."""
    sys.modules.pop(name, None)
    importlib.invalidate_caches()
    sys.path.insert(0, str(directory))
    try:
        return importlib.import_module(name)
    finally:
        sys.path.remove(str(directory))


def load_notes():
    return load("reference_notes", HERE)


def make(tables_dir=None):
    """The reference's text, from the tables built in `tables_dir` (a temporary directory if None)."""
    if tables_dir is None:
        with tempfile.TemporaryDirectory() as d:
            tables = build_tables(d)
    else:
        tables = build_tables(tables_dir)
    return render(tables, {m: registered(m) for m in MODULES}, load_notes())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the file instead of writing it")
    parser.add_argument("--output", type=pathlib.Path, default=REFERENCE, help="the reference's file")
    parser.add_argument("--tables-dir", type=pathlib.Path, help="where to build (or find) docs/record_tables.cpp")
    args = parser.parse_args(argv)
    try:
        text = make(args.tables_dir)
    except Stale as e:
        print(f"the record tables, the modules and docs/reference_notes.py disagree:\n{e}", file=sys.stderr)
        return 1
    if not args.check:
        args.output.write_text(text, encoding="utf-8")
        return 0
    written = args.output.read_text(encoding="utf-8") if args.output.exists() else ""
    if written == text:
        return 0
    diff = difflib.unified_diff(written.splitlines(), text.splitlines(), str(args.output), "as the tables give it",
                                lineterm="", n=1)
    print(f"{args.output} is not what the record tables and docs/reference_notes.py give: run `{REGENERATE}` "
          "to write it again (after ./run has built and installed the modules)", file=sys.stderr)
    print("\n".join(list(diff)[:60]), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
