// The Python object of a module instance, looked up once and kept with the instance.
#pragma once

#include <pybind11/pybind11.h>

#include <typeinfo>

#include "qx/internals.h"

namespace qx {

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

}  // namespace qx
