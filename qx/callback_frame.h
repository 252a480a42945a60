// The boundary with the library's threads: every library callback enters Python through deliver().
#pragma once

#include <pybind11/pybind11.h>

#include <iostream>
#include <tuple>
#include <type_traits>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "qx/error_text.h"
#include "qx/internals.h"
#include "qx/interpreter_end.h"
#include "qx/override.h"
#include "qx/record.h"
#include "qx/unwind.h"

namespace qx {

namespace py = pybind11;

// Failures that are not an override's Python exception end here: one line on standard output.
inline void report(const char* what) {
    std::cout << what << std::endl;
}

// A hook's Python exception: its description on standard output, however its str() behaves.
inline void report(const py::error_already_set& e) {
    std::cout << describe(e) << std::endl;
}

// A library argument as the hook receives it: a record pointer becomes a dict (empty for null),
// everything else passes unchanged.
template <class T>
inline auto hook_arg(T v) {
    if constexpr (std::is_pointer_v<T>)
        return to_dict(v);
    else
        return v;
}

// Takes the interpreter lock, builds the dicts and calls the hook. Nothing leaves this frame into
// the library's thread, except the forced unwind with which CPython ends a thread that asks for
// the lock while the interpreter is finalizing; on that way out nothing of Python is touched.
// Once the interpreter has begun to end, a callback returns at once.
//
// The callback holds a reference to the instance until the hook has returned: building the dicts
// may start the garbage collector, which must not free the instance under the frame. An instance
// already being destroyed gets nothing; its destructor waits for this callback to return.
template <class Self, class Hook, class... Args>
QX_FORCED_UNWIND_CATCH void deliver(Self* self, Hook hook, Args... args) {
    CallbackEntry entry;
    if (!entry) return;
    using Values = std::tuple<decltype(hook_arg(args))...>;
    Abandonable<py::gil_scoped_acquire> gil;  // declared first: released last
    Abandonable<py::object> instance;         // let go after the dicts, before the lock
    Abandonable<Values> values;
    try {
        gil.emplace();
        PyObject* obj = python_object(self);
        if (!obj) return;
        instance.emplace(py::reinterpret_borrow<py::object>(obj));
        try {
            // Braced initialisation builds the dicts in argument order: data first, then error.
            values.make([&] { return Values{hook_arg(args)...}; });
            std::apply([&](auto&... v) { (self->*hook)(v...); }, *values);
        } catch (py::error_already_set& e) {
            report(e);
        } catch (std::exception& e) {
            report(e.what());
        }
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        values.abandon();
        instance.abandon();
        gil.abandon();
        throw;
#endif
    } catch (...) {
        report("library callback failed");
    }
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
        try {
            if (override.make([&] { return find_override(self, name); })) call(*override, args...);
        } catch (py::error_already_set& e) {
            report(e);
        }
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        override.abandon();
        gil.abandon();
        throw;
#endif
    }
}

}  // namespace qx
