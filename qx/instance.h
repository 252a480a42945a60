// The Python object of a module instance: found once by the callback frame, and kept for the hook
// it calls, so that the trampoline's override lookup does not look it up again.
#pragma once

#include <pybind11/pybind11.h>

#include <typeinfo>

#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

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

// The instance whose callback this thread is delivering, innermost first.
struct FrameInstance {
    const void* self = nullptr;
    PyObject* obj = nullptr;
};

inline FrameInstance& frame_instance() {
    thread_local FrameInstance current;
    return current;
}

// The instance `self` for the duration of one callback: held, so that the garbage collector cannot
// free it under its own callback, and known to the override lookup of its hooks. Empty (false)
// while the instance is being destroyed.
class CallbackInstance {
public:
    template <class Self>
    explicit CallbackInstance(const Self* self) : outer_(frame_instance()) {
        PyObject* obj = python_object(self);
        if (!obj) return;
        held_ = py::reinterpret_borrow<py::object>(obj);
        frame_instance() = FrameInstance{self, obj};
    }
    ~CallbackInstance() {
        if (held_) frame_instance() = outer_;
    }
    CallbackInstance(const CallbackInstance&) = delete;
    CallbackInstance& operator=(const CallbackInstance&) = delete;
    explicit operator bool() const { return static_cast<bool>(held_); }

private:
    FrameInstance outer_;
    py::object held_;
};

// The Python object of `self` for its hook: the callback frame's, or looked up when the hook is
// called from Python.
template <class Self>
PyObject* instance_of(const Self* self) {
    const FrameInstance& frame = frame_instance();
    return frame.self == static_cast<const void*>(self) ? frame.obj : python_object(self);
}

}  // namespace qx
