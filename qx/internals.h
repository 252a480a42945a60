// What the modules take from CPython and pybind11 beyond their stable interfaces, behind thin
// wrappers: moving to another CPython or pybind11 version is this file's work, and a build against
// a version it was not written for stops here.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#if PY_VERSION_HEX < 0x030A0000 || PY_VERSION_HEX >= 0x030B0000
#error "qx/internals.h is written for CPython 3.10: check every wrapper below against this Python, then change this check"
#endif
#if PYBIND11_VERSION_MAJOR != 2 || PYBIND11_VERSION_MINOR != 13
#error "qx/internals.h is written for pybind11 2.13: check every wrapper below against this pybind11, then change this check"
#endif

namespace qx::internals {

namespace py = pybind11;

// ---- CPython 3.10 --------------------------------------------------------------------------------

// True once the interpreter has begun to finalize; safe without the interpreter lock.
inline bool interpreter_finalizing() {
    return _Py_IsFinalizing();
}

// The calling thread's thread state, or null when it has none; unlike PyThreadState_Get it never
// fails, and it needs no lock.
inline PyThreadState* thread_state_or_null() {
    return _PyThreadState_UncheckedGet();
}

// The interpreter's own method lookup: 1 with the plain function found on the type (to be called
// with the object prepended), 0 with the attribute as getattr returns it, or 0 and null with an
// error set.
inline int find_method(PyObject* obj, PyObject* name, PyObject** found) {
    return _PyObject_GetMethod(obj, name, found);
}

// What a builtin function object was made from: its method table entry and its module (borrowed).
inline const PyMethodDef* builtin_method_def(PyObject* builtin) {
    return reinterpret_cast<PyCFunctionObject*>(builtin)->m_ml;
}
inline PyObject* builtin_module(PyObject* builtin) {
    return reinterpret_cast<PyCFunctionObject*>(builtin)->m_module;
}

// The args tuple an exception instance holds (borrowed, may be null).
inline PyObject* exception_args(PyObject* exception) {
    return reinterpret_cast<PyBaseExceptionObject*>(exception)->args;
}

// The frame of a traceback's innermost entry, as a new reference (null when it has none).
inline PyFrameObject* innermost_traceback_frame(PyObject* trace) {
    auto* tb = reinterpret_cast<PyTracebackObject*>(trace);
    while (tb->tb_next) tb = tb->tb_next;
    PyFrameObject* frame = tb->tb_frame;
    Py_XINCREF(frame);
    return frame;
}

// A code object's function name, file name (both borrowed str) and count of positional arguments.
inline PyObject* code_name(PyCodeObject* code) {
    return code->co_name;
}
inline PyObject* code_filename(PyCodeObject* code) {
    return code->co_filename;
}
inline int code_argcount(PyCodeObject* code) {
    return code->co_argcount;
}

// The version tag of a class: CPython gives it a new one whenever the class or one of its bases
// changes. 0 when it has none valid (it gets one at its next attribute lookup).
inline unsigned type_version(PyTypeObject* type) {
    return PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG) ? type->tp_version_tag : 0;
}

// What the first class of `type`'s method resolution order that holds `name` (a str) stores under
// it, as stored: no descriptor and no metaclass runs. Borrowed; null when none holds it.
inline PyObject* class_attribute(PyTypeObject* type, PyObject* name) {
    return _PyType_Lookup(type, name);
}

// The same, first giving the class a tag when it has none valid, as its lookup of `name` (a str)
// does; 0 when it cannot have one.
inline unsigned type_version_given(PyTypeObject* type, PyObject* name) {
    if (!type_version(type)) class_attribute(type, name);
    return type_version(type);
}

// Whether instances of `type` find attributes by the interpreter's generic lookup (the class's
// attributes and the instance's own, nothing of the class's code deciding). pybind11 2.13 gives its
// instances no lookup of their own; a class defining __getattribute__ or __getattr__ has one.
inline bool generic_attribute_lookup(PyTypeObject* type) {
    return type->tp_getattro == PyObject_GenericGetAttr;
}

// What the instance's own __dict__ holds under `name` (a str), as a new reference; null when it
// holds nothing there or has no __dict__, null with a Python error set when the search fails.
inline PyObject* own_attribute(PyObject* obj, PyObject* name) {
    PyObject** dict_ptr = _PyObject_GetDictPtr(obj);
    if (!dict_ptr || !*dict_ptr) return nullptr;
    PyObject* dict = *dict_ptr;
    Py_INCREF(dict);  // the search may run code that replaces the instance's __dict__
    PyObject* value = PyDict_GetItemWithError(dict, name);
    Py_XINCREF(value);
    Py_DECREF(dict);
    return value;
}

// ---- pybind11 2.13 -------------------------------------------------------------------------------

// pybind11's record of a registered C++ class; kept for good once registered.
using TypeRecord = py::detail::type_info;

// The record of the class registered for `type`, or null when none is.
inline const TypeRecord* registered_type(const std::type_info& type) {
    return py::detail::get_type_info(type);
}

// Makes `allocate` the function the binding layer calls when a method receives an instance whose
// C++ object was never made (its __init__ never ran): by default it hands the method uninitialised
// memory of the object's size.
inline void set_lazy_allocation(const TypeRecord* type, void* (*allocate)(std::size_t)) {
    const_cast<TypeRecord*>(type)->operator_new = allocate;
}

// The registered C++ classes an instance of `type` is made of, in the binding layer's order.
inline const std::vector<TypeRecord*>& bound_classes(PyTypeObject* type) {
    return py::detail::all_type_info(type);
}

// The Python class of a registered C++ class.
inline PyTypeObject* python_class(const TypeRecord* type) {
    return type->type;
}

// The class (borrowed) of which the binding layer made the builtin function `fn` the method `name`;
// null when it is no such method: not a builtin, not made by the binding layer (its self is then not
// the binding layer's capsule of the function's record), a function of a module, or of another name.
inline PyObject* method_class(PyObject* fn, const char* name) {
    if (!PyCFunction_Check(fn)) return nullptr;
    PyObject* self = PyCFunction_GET_SELF(fn);
    if (!self || !PyCapsule_CheckExact(self) || PyCapsule_GetName(self) != py::detail::get_function_record_capsule_name())
        return nullptr;
    auto* record = static_cast<const py::detail::function_record*>(PyCapsule_GetPointer(self, PyCapsule_GetName(self)));
    if (!record || !record->is_method || !record->name || std::strcmp(record->name, name) != 0) return nullptr;
    return record->scope.ptr();
}

// The Python instance that wraps the C++ object `value` of a registered class, or a null handle.
inline py::handle wrapper_of(const void* value, const TypeRecord* type) {
    return py::detail::get_object_handle(value, type);
}

// The C++ object inside an instance of a bound class when the instance has the simple layout (one
// C++ base) and holds a value; null otherwise.
inline void* simple_instance_value(PyObject* obj) {
    auto* inst = reinterpret_cast<py::detail::instance*>(obj);
    return inst->simple_layout ? inst->simple_value_holder[0] : nullptr;
}

// Sets the Python error for the C++ exception being handled, as the dispatcher does (registered
// translators first). Called inside a catch block.
inline void translate_current_exception() {
    py::detail::try_translate_exceptions();
}

// The function under a bound or instance method (the callable itself otherwise).
inline py::handle function_of(py::handle callable) {
    return py::detail::get_function(callable);
}

// d[key] (borrowed) or null when absent; raises error_already_set on a lookup error.
inline PyObject* dict_item_or_null(PyObject* d, PyObject* key) {
    return py::detail::dict_getitem(d, key);
}

// `value` as a call argument becomes a Python object: a new reference, or a null handle with a
// Python error set when it does not convert.
template <class T>
py::handle cast_call_argument(const T& value) {
    return py::detail::make_caster<T>::cast(value, py::return_value_policy::automatic_reference, nullptr);
}

// The binding layer's error for the call argument at `index` (of types A...) that does not convert;
// with NDEBUG off it names the argument's type.
template <class... A>
py::cast_error call_argument_error(std::size_t index) {
#ifdef PYBIND11_DETAILED_ERROR_MESSAGES
    return py::cast_error_unable_to_convert_call_arg(std::to_string(index),
                                                     std::array<std::string, sizeof...(A)>{{py::type_id<A>()...}}[index]);
#else
    return py::cast_error_unable_to_convert_call_arg(std::to_string(index));
#endif
}

// The name of a class as the binding layer prints it in an error's description.
inline const char* class_name(PyObject* type) {
    return py::detail::obj_class_name(type);
}

// The binding layer's words in the description of a Python error, kept so that the printed text
// stays what it was.
namespace wording {
constexpr const char* kUnavailable = "<MESSAGE UNAVAILABLE DUE TO ANOTHER EXCEPTION>";
constexpr const char* kNoValue = "<MESSAGE UNAVAILABLE>";
constexpr const char* kEmpty = "<EMPTY MESSAGE>";
constexpr const char* kFailureHead = "MESSAGE UNAVAILABLE DUE TO EXCEPTION: ";
}  // namespace wording

}  // namespace qx::internals

// PYBIND11_MODULE as pybind11 2.13 writes it, with two statements of the module's own: `before`
// right after the Python version check, before anything else of the binding layer runs (it may
// return null), and `after_init` once the module's init function has returned.
#define QX_PYBIND11_MODULE(name, variable, before, after_init)                                          \
    static ::pybind11::module_::module_def PYBIND11_CONCAT(pybind11_module_def_, name);                \
    static void PYBIND11_CONCAT(pybind11_init_, name)(::pybind11::module_&);                          \
    PYBIND11_PLUGIN_IMPL(name) {                                                                        \
        PYBIND11_CHECK_PYTHON_VERSION                                                                   \
        before                                                                                          \
        PYBIND11_ENSURE_INTERNALS_READY                                                                 \
        auto m = ::pybind11::module_::create_extension_module(PYBIND11_TOSTRING(name), nullptr,         \
                                                              &PYBIND11_CONCAT(pybind11_module_def_, name)); \
        try {                                                                                           \
            PYBIND11_CONCAT(pybind11_init_, name)(m);                                                   \
            after_init                                                                                  \
            return m.ptr();                                                                             \
        }                                                                                               \
        PYBIND11_CATCH_INIT_EXCEPTIONS                                                                  \
    }                                                                                                   \
    void PYBIND11_CONCAT(pybind11_init_, name)(::pybind11::module_ & (variable))
