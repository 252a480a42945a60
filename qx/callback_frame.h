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
#include "qx/handover.h"
#include "qx/interpreter_end.h"
#include "qx/interpreter_lock.h"
#include "qx/python_object.h"
#include "qx/thread_frames.h"
#include "qx/to_dict.h"

namespace qx {

namespace py = pybind11;

// Drops `obj`, a reference that a callback of the instance held. When it is the last, a thread of
// the module's own drops it: the instance's destruction gives its library objects back, which must
// not happen inside one of their own callbacks (a library may wait there for the very callback it
// is in). Dropped here if no thread can be started.
inline void drop_held_instance(PyObject* obj) {
    if (Py_REFCNT(obj) == 1 && hand_over(obj, [] {})) return;
    Py_DECREF(obj);
}

// The instance `self` for the duration of one callback: held, so that the garbage collector cannot
// free it under its own callback, and known to the override lookup of its hooks and to the
// lifecycle calls made on this thread. Empty (false) while the instance is being destroyed.
class CallbackInstance {
public:
    template <class Self>
    explicit CallbackInstance(const Self* self) {
        PyObject* obj = python_object(self);
        if (!obj) return;
        Py_INCREF(obj);
        frame_ = FrameInstance{self, obj, innermost_frame()};
        innermost_frame() = &frame_;
    }
    ~CallbackInstance() {
        if (!frame_.obj) return;
        innermost_frame() = frame_.outer;
        drop_held_instance(frame_.obj);
    }
    CallbackInstance(const CallbackInstance&) = delete;
    CallbackInstance& operator=(const CallbackInstance&) = delete;
    explicit operator bool() const { return frame_.obj != nullptr; }

private:
    FrameInstance frame_;  // its `obj` a reference held, once found
};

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
// destroyed gets nothing; its destructor waits for this callback to return. Nor does one holding
// back its callbacks while an ended object may still call (ends_in_callbacks.h): after exit or
// release has returned, no hook of that object is called (the check comes last, as building the
// dicts may run Python code that ends it).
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
            if (!self->api.holding_back()) std::apply([&](auto&... v) { (self->*hook)(v...); }, *values);
        } catch (py::error_already_set& e) {
            failure = describe(e);
        } catch (std::exception& e) {
            failure = e.what();
        }
        if (failure) print_failure(*failure);
    }
    QX_ON_FORCED_UNWIND(values.abandon(); instance.abandon(); gil.abandon(); throw)
    catch (...) {
        // Printed without the interpreter lock, as the write may block: what the frame holds goes
        // first, in the order it would at the frame's end.
        values.reset();
        instance.reset();
        gil.reset();
        static constexpr char kFailed[] = "library callback failed";
        print_line(kFailed, sizeof kFailed - 1);
    }
}

}  // namespace qx
