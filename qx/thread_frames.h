// The callbacks a thread is delivering, innermost first: which instance each one delivers to, and
// whether the thread is inside a callback of any of the three modules.
#pragma once

#include <pybind11/pybind11.h>

namespace qx {

// A callback this thread is delivering: to which instance (its C++ object and its Python object),
// and the callback it is nested in, if any (a library may call back inside a call that a hook made).
struct FrameInstance {
    const void* self = nullptr;
    PyObject* obj = nullptr;
    const FrameInstance* outer = nullptr;
};

inline const FrameInstance*& innermost_frame() {
    thread_local const FrameInstance* innermost = nullptr;
    return innermost;
}

// This thread's innermost callback frame when it is delivering to `self` (the frame that calls
// the instance's hook, holding the interpreter lock), else null.
inline const FrameInstance* frame_delivering_to(const void* self) {
    const FrameInstance* frame = innermost_frame();
    return frame && frame->self == self ? frame : nullptr;
}

// Each module keeps its frames in a thread-local of its own, which the others cannot see; a hook of
// one module may end a session of another. So every module enters a function telling whether this
// thread is inside one of its callbacks in one table for the process, kept in the binding layer's
// data shared by all its modules. Written at import, read by the lifecycle calls, both under the
// interpreter lock.
struct FrameProbes {
    static constexpr int kRoom = 16;
    bool (*probe[kRoom])() = {};
    int count = 0;
};

inline bool inside_own_callback() {
    return innermost_frame() != nullptr;
}

inline FrameProbes*& frame_probes() {
    static FrameProbes* probes = nullptr;
    return probes;
}

// At import: enters this module's probe in the process's table (made by the first module).
inline void enter_frame_probe() {
    static const char* const kKey = "qx.frame_probes.v1";
    auto* probes = static_cast<FrameProbes*>(pybind11::get_shared_data(kKey));
    if (!probes) probes = static_cast<FrameProbes*>(pybind11::set_shared_data(kKey, new FrameProbes));
    if (probes->count < FrameProbes::kRoom) probes->probe[probes->count++] = &inside_own_callback;
    frame_probes() = probes;
}

// Whether this thread is inside a callback of any of the modules (a hook, or Python code a hook
// set off: a finalizer, a signal handler). Needs the interpreter lock.
inline bool inside_any_callback() {
    if (inside_own_callback()) return true;
    if (const FrameProbes* probes = frame_probes())
        for (int i = 0; i < probes->count; ++i)
            if (probes->probe[i]()) return true;
    return false;
}

}  // namespace qx
