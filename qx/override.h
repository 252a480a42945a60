// The trampolines' override lookup and call: the binding layer's get_override rules, without its
// per-call name str, bound method and argument tuple.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>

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
    constexpr std::size_t size = 256;  // a module has a few dozen hooks
    static Slot slots[size] = {};
    std::size_t i = (reinterpret_cast<std::uintptr_t>(name) >> 3) % size;
    for (std::size_t probe = 0; probe < size; ++probe, i = (i + 1) % size) {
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

// A found override: `fn` is called with `self` prepended when `unbound` (a function found on the
// type, as the interpreter calls methods), else with the hook's arguments alone.
struct Override {
    py::object fn;
    py::object self;
    bool unbound = false;
    explicit operator bool() const { return static_cast<bool>(fn); }
};

// The Python object of `self`, or null while it is being destroyed: its destructor has begun (it
// is no longer registered, or its count of references is down to zero, as while another base of a
// class inheriting two modules' classes gives its library object back). Needs the interpreter lock.
template <class Self>
PyObject* python_object(const Self* self) {
    static const internals::TypeRecord* type = internals::registered_type(typeid(Self));
    if (!type) return nullptr;
    PyObject* obj = internals::wrapper_of(self, type).ptr();
    return obj && Py_REFCNT(obj) > 0 ? obj : nullptr;
}

// get_override's rules: the instance that wraps `this_ptr` (none while it is being destroyed);
// the binding layer's memory of (Python type, name) pairs without an override, shared with it; the attribute as getattr finds it
// (instance attributes included), any lookup error meaning no override; an attribute that is not
// callable refused with the binding layer's type_error; the registered C++ hook meaning no override,
// remembered; and the super() rule.
template <class Base>
Override find_override(const Base* this_ptr, const char* name) {
    py::handle self = python_object(this_ptr);
    if (!self) return {};
    auto key = std::make_pair(static_cast<const PyObject*>(reinterpret_cast<PyObject*>(Py_TYPE(self.ptr()))), name);
    auto& misses = internals::override_misses();
    if (misses.find(key) != misses.end()) return {};

    PyObject* str = hook_str(name);
    if (!str) throw py::error_already_set();
    PyObject* found = nullptr;
    bool unbound = internals::find_method(self.ptr(), str, &found) == 1;
    if (unbound && !PyFunction_Check(found)) {
        // Only plain functions skip the bound method; anything else is judged as getattr returns it.
        Py_DECREF(found);
        unbound = false;
        found = PyObject_GetAttr(self.ptr(), str);
    }
    if (!found) {
        PyErr_Clear();
        return {};
    }
    py::object fn = py::reinterpret_steal<py::object>(found);
    if (!unbound) {
        if (!PyCallable_Check(found)) py::function refused(std::move(fn));  // throws type_error
        if (PyCFunction_Check(internals::function_of(found).ptr())) {
            misses.insert(key);
            return {};
        }
    }
    if (inside_own_override(self.ptr(), name)) return {};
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
#ifdef PYBIND11_DETAILED_ERROR_MESSAGES  // pybind11's wording when NDEBUG is off: with the argument's type
    if (missing != n) throw py::cast_error_unable_to_convert_call_arg(std::to_string(missing), std::array<std::string, n + 1>{{py::type_id<A>()..., ""}}[missing]);
#else
    if (missing != n) throw py::cast_error_unable_to_convert_call_arg(std::to_string(missing));
#endif
    if (!result) throw py::error_already_set();
    Py_DECREF(result);
}

}  // namespace qx
