// The Python object of a module instance: looked up once and kept with the instance, and held by
// the callback frame for the hook it calls, where the trampoline's override lookup finds it.
#pragma once

#include <pybind11/pybind11.h>

#include <new>
#include <typeinfo>
#include <vector>

#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

// Where a module instance keeps its Python object (borrowed) once it has been looked up, so that a
// callback does not look it up in the binding layer's table of instances each time. The C++ object
// is made inside the Python object and destroyed in its deallocation, and the binding layer never
// gives it another, so what it keeps stays its Python object for as long as it is read. Guarded by
// the interpreter lock.
class KeptPythonObject {
    mutable PyObject* obj_ = nullptr;

    template <class Self>
    friend PyObject* python_object(const Self* self);
};

// The Python object of `self`, or null while it is being destroyed: its destructor has begun (it
// is no longer registered, or its count of references is down to zero, as while another base of a
// class inheriting two modules' classes gives its library object back). Once found it is kept with
// `self` (its `python` member): from then on only its count of references tells, as deregistration
// happens in the deallocation alone, when that count is zero. Needs the interpreter lock.
template <class Self>
PyObject* python_object(const Self* self) {
    PyObject* obj = self->python.obj_;
    if (!obj) {
        static const internals::TypeRecord* type = internals::registered_type(typeid(Self));
        if (!type) return nullptr;
        obj = internals::wrapper_of(self, type).ptr();
        if (!obj || Py_REFCNT(obj) == 0) return nullptr;
        self->python.obj_ = obj;
    }
    return Py_REFCNT(obj) > 0 ? obj : nullptr;
}

// A callback this thread is delivering: to which instance (its C++ object, its Python object and
// its library handle), and the callback it is nested in, if any (a library may call back inside a
// call that a hook made).
struct FrameInstance {
    const void* self = nullptr;
    PyObject* obj = nullptr;
    const void* handle = nullptr;
    const FrameInstance* outer = nullptr;
};

inline const FrameInstance*& innermost_frame() {
    thread_local const FrameInstance* innermost = nullptr;
    return innermost;
}

// Whether this thread is inside a callback of the instance whose library handle is `handle`, at
// any depth.
inline bool delivering_to(const void* handle) {
    for (const FrameInstance* f = innermost_frame(); f; f = f->outer)
        if (f->handle == handle) return true;
    return false;
}

// The last references of instances that callbacks held, for the main thread to drop: all of them at
// one call from the interpreter's queue of calls for the main thread, which has room for a few dozen
// only (a call each would overflow it while the main thread waits outside Python). Guarded by the
// interpreter lock; never destroyed, as library threads may outlive static destruction.
struct HandedToMain {
    std::vector<PyObject*> objects;
    bool queued = false;  // the call that drops them is in the interpreter's queue
};

inline HandedToMain& handed_to_main() {
    static HandedToMain* handed = new HandedToMain;
    return *handed;
}

// The main thread's call: drops every reference handed to it. A destruction may let the lock go,
// and callbacks meanwhile hand over more, for a call of their own.
inline int drop_handed_to_main(void*) {
    HandedToMain& handed = handed_to_main();
    handed.queued = false;
    std::vector<PyObject*> objects;
    objects.swap(handed.objects);
    for (PyObject* obj : objects) Py_DECREF(obj);
    return 0;
}

// Hands `obj`, a last reference, to the main thread; false if it cannot (no memory, or the
// interpreter's queue full of other calls).
[[gnu::cold, gnu::noinline]] inline bool hand_to_main(PyObject* obj) {
    HandedToMain& handed = handed_to_main();
    try {
        handed.objects.push_back(obj);
    } catch (std::bad_alloc&) {
        return false;
    }
    if (!handed.queued) handed.queued = Py_AddPendingCall(drop_handed_to_main, nullptr) == 0;
    if (handed.queued) return true;
    handed.objects.pop_back();
    return false;
}

// Drops `obj`, a reference that a callback of the instance held, on the main thread at its next step
// in Python when it is the last: the instance's destruction gives its library objects back, which
// must not happen inside one of their own callbacks (a library may wait there for the very callback
// it is in). Dropped here if it cannot be handed over.
inline void drop_held_instance(PyObject* obj) {
    if (Py_REFCNT(obj) == 1 && hand_to_main(obj)) return;
    Py_DECREF(obj);
}

// The instance `self` for the duration of one callback: held, so that the garbage collector cannot
// free it under its own callback, and known to the override lookup of its hooks and to its library
// handle. Empty (false) while the instance is being destroyed. `Self` holds its handle as `api`.
class CallbackInstance {
public:
    template <class Self>
    explicit CallbackInstance(const Self* self) {
        PyObject* obj = python_object(self);
        if (!obj) return;
        Py_INCREF(obj);
        frame_ = FrameInstance{self, obj, &self->api, innermost_frame()};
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

// This thread's innermost callback frame when it is delivering to `self` (the frame that calls
// the instance's hook, holding the interpreter lock), else null.
inline const FrameInstance* frame_delivering_to(const void* self) {
    const FrameInstance* frame = innermost_frame();
    return frame && frame->self == self ? frame : nullptr;
}

// The Python object of `self` for its hook: the callback frame's, or looked up when the hook is
// called from Python.
template <class Self>
PyObject* instance_of(const Self* self) {
    const FrameInstance* frame = frame_delivering_to(self);
    return frame ? frame->obj : python_object(self);
}

}  // namespace qx
