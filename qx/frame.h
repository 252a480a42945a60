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

#include "qx/record.h"

namespace qx {

namespace py = pybind11;

// Failures that are not an override's Python exception end here: one line on standard output.
inline void report(const char* what) {
    std::cout << what << std::endl;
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

// The forced unwind has no exception object, so its catch clause binds a null reference by design;
// UndefinedBehaviorSanitizer's null check would report it.
#if defined(__GNUC__) || defined(__clang__)
#define QX_FORCED_UNWIND_CATCH __attribute__((no_sanitize("null")))
#else
#define QX_FORCED_UNWIND_CATCH
#endif

// Takes the interpreter lock, builds the dicts and calls the hook. Nothing leaves this frame into
// the library's thread, except the forced unwind with which CPython ends a thread that asks for
// the lock while the interpreter is finalizing.
template <class Self, class Hook, class... Args>
QX_FORCED_UNWIND_CATCH void deliver(Self* self, Hook hook, Args... args) {
    if (_Py_IsFinalizing()) return;
    try {
        py::gil_scoped_acquire gil;
        try {
            // Braced initialisation builds the dicts in argument order: data first, then error.
            std::tuple<decltype(hook_arg(args))...> values{hook_arg(args)...};
            std::apply([&](auto&... v) { (self->*hook)(v...); }, values);
        } catch (py::error_already_set& e) {
            report(e.what());
        } catch (std::exception& e) {
            report(e.what());
        }
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        throw;
#endif
    } catch (...) {
        report("library callback failed");
    }
}

// The trampolines' one step: call the Python override of `name`, if any, dropping its result; its
// Python exception is printed and swallowed so the library thread carries on. `name` must be a
// string literal: the binding layer remembers misses by its address.
template <class Base, class... A>
void call_override(const Base* self, const char* name, const A&... args) {
    py::gil_scoped_acquire gil;
    try {
        if (py::function f = py::get_override(self, name)) f(args...);
    } catch (py::error_already_set& e) {
        std::cout << e.what() << std::endl;
    }
}

}  // namespace qx
