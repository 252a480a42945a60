// What the trampolines keep across callbacks by hook name: its interned str, and whether a class
// stores the module's own hook under it (override.h decides). Both are tables of one kind,
// guarded by the interpreter lock and never destroyed (callbacks may outlive static destruction).
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx {

// Values kept by (class, hook name), the class null for what belongs to the name alone; the name is
// the address of its literal. An open table whose size is a power of two, at most half full and
// doubled when needed, up to `max_keys` keys: every callback looks in it, so a look costs a
// multiplication and a few compares, not a division by a prime as a standard hash table's.
template <class Value>
class HookTable {
public:
    explicit HookTable(std::size_t max_keys) : max_keys_(max_keys) {}

    // The value kept under the key, or null.
    const Value* find(const PyTypeObject* type, const char* name) const {
        const Entry& e = entries_[slot(type, name)];
        return e.name ? &e.value : nullptr;
    }

    // Keeps `value` under the key, replacing what it held; false, keeping nothing, when the table
    // holds `max_keys` other keys already.
    bool put(const PyTypeObject* type, const char* name, Value value) {
        std::size_t i = slot(type, name);
        if (!entries_[i].name) {
            if (used_ == max_keys_) return false;
            if ((used_ + 1) * 2 > entries_.size()) {
                grow();
                i = slot(type, name);
            }
            ++used_;
        }
        entries_[i] = Entry{type, name, value};
        return true;
    }

private:
    struct Entry {
        const PyTypeObject* type = nullptr;
        const char* name = nullptr;  // null: free
        Value value{};
    };

    // Where the key is, else the free entry where it would go.
    std::size_t slot(const PyTypeObject* type, const char* name) const {
        std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) ^
                          static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
        h *= 0xC2B2AE3D27D4EB4Full;
        const std::size_t mask = entries_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(h >> 32) & mask;; i = (i + 1) & mask) {
            const Entry& e = entries_[i];
            if (!e.name || (e.type == type && e.name == name)) return i;
        }
    }

    void grow() {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        for (const Entry& e : old)
            if (e.name) entries_[slot(e.type, e.name)] = e;
    }

    std::vector<Entry> entries_ = std::vector<Entry>(64);
    std::size_t used_ = 0;
    const std::size_t max_keys_;
};

// The kept interned str of a hook name literal. Null with a Python error when no str can be made or
// kept: a module has a few dozen hooks, so a full table means names that are no literals.
inline PyObject* hook_str(const char* name) {
    static auto* names = new HookTable<PyObject*>(256);
    if (PyObject* const* kept = names->find(nullptr, name)) return *kept;
    PyObject* str = PyUnicode_InternFromString(name);
    if (!str) return nullptr;
    if (!names->put(nullptr, name, str)) {
        Py_DECREF(str);
        PyErr_Format(PyExc_RuntimeError, "no room left to keep the name of hook %s", name);
        return nullptr;
    }
    return str;  // kept for the life of the process
}

// For each class looked at under a hook's name, whether it stores the module's own hook there, with
// the class's version tag when it was looked at (CPython gives a class a new one whenever it or a
// base changes).
struct ClassLook {
    unsigned tag = 0;
    bool own_hook = false;
};
inline HookTable<ClassLook>& class_looks() {
    static auto* looks = new HookTable<ClassLook>(SIZE_MAX);
    return *looks;
}

}  // namespace qx
