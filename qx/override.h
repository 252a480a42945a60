// The trampolines' one step: find the Python override of a hook with the binding layer's
// get_override rules (without its per-call name str, bound method and argument tuple, and with any
// builtin but the module's own hook taken for a handler), call it, and print its Python exception.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "qx/error_text.h"
#include "qx/forced_unwind.h"
#include "qx/hook_memory.h"
#include "qx/internals.h"
#include "qx/interpreter_lock.h"
#include "qx/python_object.h"
#include "qx/thread_frames.h"

namespace qx {

namespace py = pybind11;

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
    auto frame_ref = py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(frame));
    PyCodeObject* code = PyFrame_GetCode(frame);
    auto code_ref = py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(code));
    if (!same_name(internals::code_name(code), name) || internals::code_argcount(code) == 0) return false;
    auto locals = py::reinterpret_borrow<py::object>(PyEval_GetLocals());
    if (!locals) return false;
    auto names = py::reinterpret_steal<py::object>(PyObject_GetAttrString(code_ref.ptr(), "co_varnames"));
    if (!names) {
        PyErr_Clear();
        return false;
    }
    return internals::dict_item_or_null(locals.ptr(), PyTuple_GET_ITEM(names.ptr(), 0)) == self;
}

// Whether `fn`, the function found under the hook's `name`, is the hook a module class registered
// under that name: the base hook of one of the C++ classes instances of `type` are made of, which
// does nothing but come back to a trampoline. Recognised by the binding layer's record of the
// function, not by what a class holds under the name now, which a program may have replaced.
inline bool registered_hook(PyTypeObject* type, const char* name, PyObject* fn) {
    PyObject* cls = internals::method_class(fn, name);
    if (!cls) return false;
    for (const internals::TypeRecord* bound : internals::bound_classes(type))
        if (reinterpret_cast<PyObject*>(internals::python_class(bound)) == cls) return true;
    return false;
}

// The memory of misses, so that a hook nobody overrides costs one look in the instance's __dict__,
// not an attribute lookup per callback: whether the class itself stores its module's registered
// hook under the name, as it stores it (not a descriptor handing the hook out, which may hand each
// instance a handler of its own). Such an attribute is no data descriptor, so the instance's own
// __dict__ alone can hide it: instances without the name there have no override. The answer is
// kept per class while the class is as it was when the lookup began (its version tag, read first:
// a change of the class during the lookup, by Python code it runs or by another thread, voids it),
// and only for a class whose instances find attributes by the generic lookup (one with a lookup of
// its own is asked every time).
inline bool class_holds_own_hook(PyTypeObject* type, const char* name, PyObject* name_str) {
    if (!internals::generic_attribute_lookup(type)) return false;
    HookTable<ClassLook>& looks = class_looks();
    const ClassLook* kept = looks.find(type, name);
    if (kept && kept->tag == internals::type_version(type)) return kept->own_hook;
    unsigned tag = internals::type_version_given(type, name_str);
    auto held = py::reinterpret_borrow<py::object>(internals::class_attribute(type, name_str));
    bool own_hook = held && registered_hook(type, name, internals::function_of(held).ptr());
    if (tag) looks.put(type, name, ClassLook{tag, own_hook});
    return own_hook;
}

// A found override: `fn` is called with `self` prepended when `unbound` (a function found on the
// type, as the interpreter calls methods), else with the hook's arguments alone.
struct Override {
    py::object fn;
    py::object self;
    bool unbound = false;
    explicit operator bool() const { return static_cast<bool>(fn); }
};

// The Python object of `self` for its hook: the one held by `frame`, this thread's callback frame
// delivering to `self`, or looked up when there is none (the hook called from Python).
template <class Self>
PyObject* instance_of(const Self* self, const FrameInstance* frame) {
    return frame ? frame->obj : python_object(self);
}

// get_override's rules: `self`, the instance's Python object, is null while it is being destroyed;
// the attribute as getattr finds it (instance attributes included), any lookup error meaning no
// override; an attribute that is not callable refused with the binding layer's type_error; the
// registered C++ hook meaning no override; and the super() rule. One deviation: the binding layer
// takes any builtin found for the C++ hook, which loses the callbacks of a program whose handler is
// one (a list's append, a queue's put); here only the registered hook itself is.
inline Override find_override(PyObject* self, const char* name) {
    if (!self) return {};
    PyObject* str = hook_str(name);
    if (!str) throw py::error_already_set();

    PyObject* found = nullptr;
    bool unbound = false;
    if (class_holds_own_hook(Py_TYPE(self), name, str)) {
        found = internals::own_attribute(self, str);  // all that can hide the class's hook: one search
    } else {
        unbound = internals::find_method(self, str, &found) == 1;
        if (unbound && !PyFunction_Check(found)) {
            // Only plain functions skip the bound method; anything else is judged as getattr returns it.
            Py_DECREF(found);
            unbound = false;
            found = PyObject_GetAttr(self, str);
        }
    }
    if (!found) {
        PyErr_Clear();
        return {};
    }
    py::object fn = py::reinterpret_steal<py::object>(found);
    if (!unbound) {
        if (!PyCallable_Check(found)) py::function refused(std::move(fn));  // throws type_error
        if (registered_hook(Py_TYPE(self), name, internals::function_of(found).ptr())) return {};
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
//
// The interpreter lock is held on both ways in: the callback frame calls the hook under its lock,
// Python under its own. It is taken here (counted once more) only when no callback frame of this
// thread is delivering to this instance, so that a hook called any other way has it too.
template <class Base, class... A>
QX_FORCED_UNWIND_CATCH void call_override(const Base* self, const char* name, const A&... args) {
    Abandonable<Locked> gil;
    Abandonable<Override> override;
    try {
        const FrameInstance* frame = frame_delivering_to(self);
        if (!frame) gil.emplace();
        std::optional<std::string> failure;
        try {
            if (override.make([&] { return find_override(instance_of(self, frame), name); }))
                call(*override, args...);
        } catch (py::error_already_set& e) {
            failure = describe(e);
        }
        if (failure) print_failure(*failure);
    }
    QX_ON_FORCED_UNWIND(override.abandon(); gil.abandon(); throw)
}

}  // namespace qx
