// The boundary with the library's threads: every library callback enters Python through deliver(),
// which calls the instance's hook (a trampoline for a Python subclass: override.h).
#pragma once

#include <pybind11/pybind11.h>

#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "qx/error_text.h"
#include "qx/forced_unwind.h"
#include "qx/instance.h"
#include "qx/interpreter_end.h"
#include "qx/record.h"

namespace qx {

namespace py = pybind11;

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
// Once the interpreter has begun to end, a callback returns at once. A failure that is not a hook's
// Python exception (the trampoline prints those) is printed in one line.
//
// The callback holds the instance until the hook has returned: building the dicts may start the
// garbage collector, which must not free the instance under the frame. An instance already being
// destroyed gets nothing; its destructor waits for this callback to return.
template <class Self, class Hook, class... Args>
QX_FORCED_UNWIND_CATCH void deliver(Self* self, Hook hook, Args... args) {
    CallbackEntry entry;
    if (!entry) return;
    using Values = std::tuple<decltype(hook_arg(args))...>;
    Abandonable<Locked> gil;  // declared first: released last
    Abandonable<CallbackInstance> instance;   // let go after the dicts, before the lock
    Abandonable<Values> values;
    try {
        gil.emplace();
        if (!instance.emplace(self)) return;
        std::optional<std::string> failure;
        try {
            // Braced initialisation builds the dicts in argument order: data first, then error.
            values.make([&] { return Values{hook_arg(args)...}; });
            std::apply([&](auto&... v) { (self->*hook)(v...); }, *values);
        } catch (py::error_already_set& e) {
            failure = describe(e);
        } catch (std::exception& e) {
            failure = e.what();
        }
        if (failure) print_failure(*failure);
    }
    QX_ON_FORCED_UNWIND(values.abandon(); instance.abandon(); gil.abandon(); throw)
    catch (...) {
        static constexpr char kFailed[] = "library callback failed";
        print_line(kFailed, sizeof kFailed - 1);
    }
}

}  // namespace qx
