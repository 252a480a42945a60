"""Prints the build tools that pyproject.toml requires ([build-system] requires), one per line.

Python 3.10 has no TOML reader of its own, and the tools are what this installs: a small reader of
the one kind of entry read here (a list of strings) stands in for one."""
import ast
import pathlib
import re
import sys

PYPROJECT = pathlib.Path(__file__).resolve().parent.parent / "pyproject.toml"

# A TOML string (basic or literal, one line), a comment, or any other character.
TOKEN = re.compile(r'''"(?:[^"\\\n]|\\.)*"|'[^'\n]*'|#[^\n]*|[^"'#]''')


def string_list(text, table, key):
    """The list of strings `key = [...]` of `[table]` in the TOML `text`."""
    tables = list(re.finditer(r"^\[([^\[\]\n]+)\][ \t]*(?:#.*)?$", text, re.M))
    for i, found in enumerate(tables):
        if found.group(1).strip() != table:
            continue
        end = tables[i + 1].start() if i + 1 < len(tables) else len(text)
        entry = re.search(rf"^[ \t]*(?:{re.escape(key)}|\"{re.escape(key)}\")[ \t]*=[ \t]*\[", text[found.end():end], re.M)
        if not entry:
            break
        items, rest = [], text[found.end() + entry.end():end]
        for token in TOKEN.finditer(rest):
            t = token.group()
            if t == "]":
                return items
            if t[0] == '"':
                items.append(ast.literal_eval(t))  # the escapes a requirement may hold read alike
            elif t[0] == "'":
                items.append(t[1:-1])
            elif not (t[0] == "#" or t in ", \t\r\n"):
                raise ValueError(f"[{table}] {key}: not a list of strings (at {t!r})")
        raise ValueError(f"[{table}] {key}: the list does not end")
    raise KeyError(f"no [{table}] {key} in pyproject.toml")


if __name__ == "__main__":
    requires = string_list(PYPROJECT.read_text("utf-8"), "build-system", "requires")
    sys.stdout.write("".join(f"{r}\n" for r in requires))
