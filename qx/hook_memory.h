// What the trampolines keep across callbacks by hook name: its interned str, and the classes found
// without an override of it.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qx/internals.h"

namespace qx {

// The kept interned str of a hook name literal, found by the literal's address. Called with the
// interpreter lock held, which guards the table. Null with a Python error when no str can be made or
// kept.
inline PyObject* hook_str(const char* name) {
    struct Slot {
        const char* name;
        PyObject* str;
    };
    constexpr std::size_t kSlots = 256;  // a module has a few dozen hooks
    static Slot slots[kSlots] = {};
    std::size_t i = (reinterpret_cast<std::uintptr_t>(name) >> 3) % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) % kSlots) {
        Slot& s = slots[i];
        if (s.name == name) return s.str;
        if (!s.name) {
            PyObject* str = PyUnicode_InternFromString(name);
            if (!str) return nullptr;
            s.str = str;  // kept for the life of the process
            s.name = name;
            return str;
        }
    }
    PyErr_Format(PyExc_RuntimeError, "no room left to keep the name of hook %s", name);
    return nullptr;
}

// The hooks found without an override, so that a hook nobody overrides costs one attribute lookup,
// not one per callback. A miss holds only for a class whose instances find attributes by the
// generic lookup (a class with a lookup of its own may hand each instance a handler of its own),
// while the class is as it was when the lookup began (CPython gives a class a new version tag
// whenever it or a base changes) and while the instance has no attribute of the hook's name of its
// own: a handler that exists when the callback arrives is always found. Guarded by the interpreter
// lock.
class Misses {
public:
    bool remembered(PyObject* self, const char* name, PyObject* name_str) const {
        PyTypeObject* type = Py_TYPE(self);
        if (!internals::generic_attribute_lookup(type)) return false;
        unsigned tag = find(type, name);
        return tag != 0 && tag == internals::type_version(type) && !internals::has_own_attribute(self, name_str);
    }
    // The tag to remember a miss under, read before the lookup that finds it: a change of the class
    // during the lookup (by Python code it runs, such as a key's comparison in the instance's
    // __dict__ or __del__ in a collection, or by another thread) then voids the miss. 0, nothing to
    // remember, for a class with a lookup of its own.
    static unsigned tag_before_lookup(PyObject* self, PyObject* name_str) {
        PyTypeObject* type = Py_TYPE(self);
        return internals::generic_attribute_lookup(type) ? internals::type_version_given(type, name_str) : 0;
    }
    void remember(PyObject* self, const char* name, unsigned tag) {
        if (tag) put(Py_TYPE(self), name, tag);
    }

private:
    // An open table of (class, hook name by its literal's address) → tag, its size a power of two
    // and at most half full: every callback of an overridden hook looks in it, so a look costs a
    // multiplication and a few compares, not a division by a prime as a standard hash table's.
    struct Entry {
        const PyTypeObject* type = nullptr;  // null: free
        const char* name = nullptr;
        unsigned tag = 0;
    };

    std::size_t first(const PyTypeObject* type, const char* name) const {
        std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) ^
                          static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
        h *= 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h >> 32) & (entries_.size() - 1);
    }
    unsigned find(const PyTypeObject* type, const char* name) const {
        for (std::size_t i = first(type, name);; i = (i + 1) & (entries_.size() - 1)) {
            const Entry& e = entries_[i];
            if (!e.type) return 0;
            if (e.type == type && e.name == name) return e.tag;
        }
    }
    void put(const PyTypeObject* type, const char* name, unsigned tag) {
        if ((used_ + 1) * 2 > entries_.size()) {
            std::vector<Entry> old(entries_.size() * 2);
            old.swap(entries_);
            used_ = 0;
            for (const Entry& e : old)
                if (e.type) put(e.type, e.name, e.tag);
        }
        for (std::size_t i = first(type, name);; i = (i + 1) & (entries_.size() - 1)) {
            Entry& e = entries_[i];
            if (!e.type) {
                e = Entry{type, name, tag};
                ++used_;
                return;
            }
            if (e.type == type && e.name == name) {
                e.tag = tag;
                return;
            }
        }
    }

    std::vector<Entry> entries_ = std::vector<Entry>(64);
    std::size_t used_ = 0;
};

inline Misses& misses() {
    static Misses* m = new Misses();  // never destroyed: callbacks may outlive static destruction
    return *m;
}

}  // namespace qx
