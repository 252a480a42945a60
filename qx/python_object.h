// The Python object of a module instance, looked up once and kept with the instance.
#pragma once

#include <pybind11/pybind11.h>

#include <typeinfo>

#include "qx/internals.h"

namespace qx {

// Where a module instance keeps its Python object (borrowed) once it has been looked up, so that a
// callback does not look it up in the binding layer's table of instances each time. The binding
// layer allocates the C++ object apart from the Python object, keeps a pointer to it and never
// gives it another Python object; the Python object's deallocation deletes it (session.h says where,
// and keeps its memory for a library that may still call it). When that deletion is handed to a
// thread of the module's own, the C++ object outlives its Python object: the deallocation forgets
// the Python object first. Guarded by the interpreter lock.
class KeptPythonObject {
public:
    // Called as the Python object is freed; the lookup then finds nothing, as the binding layer has
    // removed the instance from its table already.
    void forget() { obj_ = nullptr; }

private:
    mutable PyObject* obj_ = nullptr;

    template <class Self>
    friend PyObject* python_object(const Self* self);
};

// The Python object of `self`, or null while it is being destroyed: its destructor has begun (it
// is no longer registered, or its count of references is down to zero, as while another base of a
// class inheriting two modules' classes gives its library object back), or it outlives its Python
// object. Once found it is kept with `self` (its `python` member): from then on only its count of
// references tells, as deregistration happens in the deallocation alone, when that count is zero,
// until the deallocation forgets it. Needs the interpreter lock.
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

}  // namespace qx
