"""Checks that every test-side record layout has the size and field offsets stated for it."""

import ctypes
import importlib
import pkgutil

import pytest

import records


def _record_classes():
    """Every record class of every records module, each once (second names are aliases)."""
    found = []
    for info in sorted(pkgutil.iter_modules(records.__path__), key=lambda i: i.name):
        if info.name.startswith("_"):
            continue
        module = importlib.import_module(f"records.{info.name}")
        seen = set()
        for value in vars(module).values():
            if (isinstance(value, type) and issubclass(value, ctypes.Structure)
                    and value.__module__ == module.__name__ and value not in seen):
                seen.add(value)
                found.append(pytest.param(value, id=f"{info.name}.{value.__name__}"))
    return found


RECORD_CLASSES = _record_classes()


def test_records_found():
    # An empty parametrisation would pass silently if the scan broke.
    assert RECORD_CLASSES


@pytest.mark.parametrize("cls", RECORD_CLASSES)
def test_size_matches_stated_size(cls):
    assert ctypes.sizeof(cls) == cls.SIZE


@pytest.mark.parametrize("cls", RECORD_CLASSES)
def test_offsets_match_stated_offsets(cls):
    offsets = getattr(cls, "OFFSETS", {})
    field_names = [name for name, *_ in cls._fields_]
    wrong = {
        name: (getattr(cls, name).offset if name in field_names else "no such field", stated)
        for name, stated in offsets.items()
        if name not in field_names or getattr(cls, name).offset != stated
    }
    assert not wrong, f"(actual, stated) per field: {wrong}"
