// The trampolines' one step: find the Python override of a hook with the binding layer's
// get_override rules (without its per-call name str, bound method and argument tuple), call it, and
// print its Python exception.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "qx/error_text.h"
#include "qx/forced_unwind.h"
#include "qx/instance.h"
#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

// The kept interned str of a hook name literal, found by the literal's address. Called with the
// interpreter lock held, which guards the table. Null with a Python error when no str can be made.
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
    return PyUnicode_InternFromString(name);  // never reached with so few names; leaks one str per call
}

// co_name == name, as the binding layer compares them (through UTF-8 for names that are not ASCII).
inline bool same_name(PyObject* co_name, const char* name) {
    if (PyUnicode_IS_ASCII(co_name)) {
        std::size_t n = static_cast<std::size_t>(PyUnicode_GET_LENGTH(co_name));
        return std::strlen(name) == n && std::memcmp(PyUnicode_1BYTE_DATA(co_name), name, n) == 0;
    }
    return static_cast<std::string>(py::str(co_name)) == name;
}

// The super() rule: true while the innermost Python frame runs a function of the hook's name whose
// first argument is `self`, i.e. an override calling its base hook.
inline bool inside_own_override(PyObject* self, const char* name) {
    PyFrameObject* frame = PyThreadState_GetFrame(PyThreadState_Get());
    if (!frame) return false;  // a library thread's fresh thread state has none
    PyCodeObject* code = PyFrame_GetCode(frame);
    bool inside = false;
    if (same_name(internals::code_name(code), name) && internals::code_argcount(code) > 0) {
        PyObject* locals = PyEval_GetLocals();
        Py_XINCREF(locals);
        if (locals) {
            py::object names = py::reinterpret_steal<py::object>(PyObject_GetAttrString(reinterpret_cast<PyObject*>(code), "co_varnames"));
            PyObject* caller = nullptr;
            if (names) {
                try {
                    caller = internals::dict_item_or_null(locals, PyTuple_GET_ITEM(names.ptr(), 0));
                } catch (...) {
                    Py_DECREF(locals);
                    Py_DECREF(code);
                    Py_DECREF(frame);
                    throw;
                }
            } else {
                PyErr_Clear();
            }
            Py_DECREF(locals);
            inside = caller == self;
        }
    }
    Py_DECREF(code);
    Py_DECREF(frame);
    return inside;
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
        auto it = tags_.find(Key{type, name});
        return it != tags_.end() && it->second == internals::type_version(type) &&
               !internals::has_own_attribute(self, name_str);
    }
    // The tag to remember a miss under, read before the lookup that finds it: a change of the class
    // during the lookup (by a metaclass's lookup, a collection running __del__, another thread) then
    // voids the miss. 0, nothing to remember, for a class with a lookup of its own.
    static unsigned tag_before_lookup(PyObject* self, PyObject* name_str) {
        PyTypeObject* type = Py_TYPE(self);
        return internals::generic_attribute_lookup(type) ? internals::type_version_given(type, name_str) : 0;
    }
    void remember(PyObject* self, const char* name, unsigned tag) {
        if (tag) tags_[Key{Py_TYPE(self), name}] = tag;
    }

private:
    using Key = std::pair<const PyTypeObject*, const char*>;  // the name by its literal's address
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.first) ^ (std::hash<const void*>()(k.second) << 1);
        }
    };
    std::unordered_map<Key, unsigned, Hash> tags_;
};

inline Misses& misses() {
    static Misses* m = new Misses();  // never destroyed: callbacks may outlive static destruction
    return *m;
}

// Whether the C++ function `fn`, found under `name` for `self`, is what the class itself holds under
// that name. A miss is remembered for the class, so only such a one: what the instance holds (in
// its __dict__, in a slot, through a property) may differ between instances and over time, and
// must not hide another instance's handler.
inline bool found_on_class(PyObject* self, PyObject* name, PyObject* fn) {
    if (internals::has_own_attribute(self, name)) return false;
    PyObject* on_class = PyObject_GetAttr(reinterpret_cast<PyObject*>(Py_TYPE(self)), name);
    if (!on_class) {
        PyErr_Clear();
        return false;
    }
    bool same = internals::function_of(on_class).ptr() == fn;
    Py_DECREF(on_class);
    return same;
}

// A found override: `fn` is called with `self` prepended when `unbound` (a function found on the
// type, as the interpreter calls methods), else with the hook's arguments alone.
struct Override {
    py::object fn;
    py::object self;
    bool unbound = false;
    explicit operator bool() const { return static_cast<bool>(fn); }
};

// get_override's rules: the instance that wraps `this_ptr` (none while it is being destroyed); the
// attribute as getattr finds it (instance attributes included), any lookup error meaning no
// override; an attribute that is not callable refused with the binding layer's type_error; the
// registered C++ hook meaning no override, remembered; and the super() rule.
template <class Base>
Override find_override(const Base* this_ptr, const char* name) {
    PyObject* self = instance_of(this_ptr);
    if (!self) return {};
    PyObject* str = hook_str(name);
    if (!str) throw py::error_already_set();
    if (misses().remembered(self, name, str)) return {};
    unsigned tag = Misses::tag_before_lookup(self, str);

    PyObject* found = nullptr;
    bool unbound = internals::find_method(self, str, &found) == 1;
    if (unbound && !PyFunction_Check(found)) {
        // Only plain functions skip the bound method; anything else is judged as getattr returns it.
        Py_DECREF(found);
        unbound = false;
        found = PyObject_GetAttr(self, str);
    }
    if (!found) {
        PyErr_Clear();
        return {};
    }
    py::object fn = py::reinterpret_steal<py::object>(found);
    if (!unbound) {
        if (!PyCallable_Check(found)) py::function refused(std::move(fn));  // throws type_error
        if (PyCFunction_Check(internals::function_of(found).ptr())) {
            if (found_on_class(self, str, internals::function_of(found).ptr())) misses().remember(self, name, tag);
            return {};
        }
    }
    if (inside_own_override(self, name)) return {};
    return Override{std::move(fn), py::reinterpret_borrow<py::object>(self), unbound};
}

// Calls the override with the hook's arguments by position, each converted as the binding layer
// converts call arguments; drops the result. A Python exception raises error_already_set. The
// arguments are held as plain references, so that a forced unwind out of the call (CPython ending
// the thread) leaves them alone.
template <class... A>
void call(const Override& o, const A&... args) {
    constexpr std::size_t n = sizeof...(A);
    std::array<PyObject*, n> held{{internals::cast_call_argument(args).ptr()...}};
    std::size_t missing = n;
    PyObject* argv[n + 1];
    argv[0] = o.self.ptr();
    for (std::size_t i = 0; i < n; ++i) {
        if (!held[i] && missing == n) missing = i;
        argv[i + 1] = held[i];
    }
    PyObject* result = nullptr;
    if (missing == n)
        result = o.unbound ? PyObject_Vectorcall(o.fn.ptr(), argv, n + 1, nullptr)
                           : PyObject_Vectorcall(o.fn.ptr(), argv + 1, n | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
    for (PyObject* a : held) Py_XDECREF(a);
    if (missing != n) throw internals::call_argument_error<A...>(missing);
    if (!result) throw py::error_already_set();
    Py_DECREF(result);
}

// The trampolines' one step: call the Python override of `name`, if any, dropping its result; its
// Python exception is printed and swallowed so the library thread carries on. `name` must be a
// string literal: misses are remembered by its address, and so is its kept str.
template <class Base, class... A>
QX_FORCED_UNWIND_CATCH void call_override(const Base* self, const char* name, const A&... args) {
    Abandonable<py::gil_scoped_acquire> gil;
    Abandonable<Override> override;
    try {
        gil.emplace();
        std::optional<std::string> failure;
        try {
            if (override.make([&] { return find_override(self, name); })) call(*override, args...);
        } catch (py::error_already_set& e) {
            failure = describe(e);
        }
        if (failure) print_failure(*failure);
    }
    QX_ON_FORCED_UNWIND(override.abandon(); gil.abandon(); throw)
}

}  // namespace qx
