// What Python code must not be able to do to an instance of a module class: use one whose C++
// object was never made, or give it a class made of other C++ classes than its own.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <typeinfo>

#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

// An instance made with __new__ alone (its __init__ never ran) has no C++ object; the binding
// layer would hand its methods uninitialised memory instead.
template <class Self>
void* refuse_uninitialised(std::size_t) {
    throw py::type_error(py::type_id<Self>() + ".__init__() was not called on this instance");
}

// __class__ assignment between classes whose instances hold the same C++ classes (two subclasses
// of one module class); any other target is refused, since the instance's C++ objects would not be
// what the new class's methods and the library's callbacks expect.
inline void set_class(py::handle self, py::handle cls) {
    if (PyType_Check(cls.ptr()) &&
        internals::bound_classes(reinterpret_cast<PyTypeObject*>(cls.ptr())) != internals::bound_classes(Py_TYPE(self.ptr())))
        throw py::type_error(std::string("__class__ assignment: '") + reinterpret_cast<PyTypeObject*>(cls.ptr())->tp_name +
                             "' is not made of the same module classes as '" + Py_TYPE(self.ptr())->tp_name + "'");
    // Everything else as object's own __class__ setter judges it.
    PyObject* setter = PyDict_GetItemString(PyBaseObject_Type.tp_dict, "__class__");
    if (!setter || Py_TYPE(setter)->tp_descr_set(setter, self.ptr(), cls.ptr()) < 0) throw py::error_already_set();
}

// Guards the instances of the registered class `cls` (a py::class_).
template <class Cls>
void guard_instances(Cls& cls) {
    using Self = typename Cls::type;
    internals::set_lazy_allocation(internals::registered_type(typeid(Self)), &refuse_uninitialised<Self>);
    py::object property = py::module_::import("builtins").attr("property")(
        py::cpp_function([](py::handle self) { return py::type::handle_of(self); }), py::cpp_function(&set_class));
    // Into the class's own dict: setting the attribute would set the class's class instead.
    auto* type = reinterpret_cast<PyTypeObject*>(cls.ptr());
    if (PyDict_SetItemString(type->tp_dict, "__class__", property.ptr()) < 0) throw py::error_already_set();
    PyType_Modified(type);
}

}  // namespace qx
