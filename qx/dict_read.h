// The dict readers of request fields: one value under a kept key into one record field.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace qx {

namespace py = pybind11;

// The readers look the key up with the dict's own containment test, then fetch it by item access
// (so a dict subclass's __getitem__ is honoured). They return a new reference, or null when the key
// is absent. Keys are kept Python str objects (see record.h), so no key is built per request.
inline PyObject* lookup(PyObject* d, PyObject* key) {
    if (PyDict_CheckExact(d)) {
        PyObject* v = PyDict_GetItemWithError(d, key);
        if (!v) {
            if (PyErr_Occurred()) throw py::error_already_set();
            return nullptr;
        }
        Py_INCREF(v);
        return v;
    }
    int has = PyDict_Contains(d, key);
    if (has < 0) throw py::error_already_set();
    if (!has) return nullptr;
    PyObject* v = PyObject_GetItem(d, key);
    if (!v) throw py::error_already_set();
    return v;
}

// Converts with the binding layer's own caster, so failures carry exactly its errors.
template <class T>
T convert(PyObject* v) {
    return py::cast<T>(py::handle(v));
}

// Copies text into a field of `width` bytes: the bytes before the first zero byte, at most
// width - 1 of them, then a zero byte. Accepts str (as UTF-8), bytes and bytearray.
inline void store_text(PyObject* v, char* field, std::size_t width) {
    const char* p;
    Py_ssize_t n;
    if (PyUnicode_Check(v)) {
        p = PyUnicode_AsUTF8AndSize(v, &n);
        if (!p) {
            PyErr_Clear();
            convert<std::string>(v);  // throws the binding layer's cast failure
            throw py::cast_error("text has no UTF-8 form");
        }
    } else if (PyBytes_Check(v)) {
        p = PyBytes_AS_STRING(v);
        n = PyBytes_GET_SIZE(v);
    } else if (PyByteArray_Check(v)) {
        p = PyByteArray_AS_STRING(v);
        n = PyByteArray_GET_SIZE(v);
    } else {
        convert<std::string>(v);
        throw py::cast_error("not text");
    }
    std::size_t len = static_cast<std::size_t>(n);
    if (const void* zero = std::memchr(p, 0, len)) len = static_cast<std::size_t>(static_cast<const char*>(zero) - p);
    if (len > width - 1) len = width - 1;
    std::memcpy(field, p, len);
    field[len] = 0;
}

inline int to_int(PyObject* v) {
    if (PyLong_CheckExact(v)) {
        long x = PyLong_AsLong(v);
        if (!(x == -1 && PyErr_Occurred()) && x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
        PyErr_Clear();
    }
    return convert<int>(v);  // bool, __index__, number protocol, and every refusal
}

// The four readers: copy the value under `key` into the field when the key is present; an absent
// key leaves the field as it was; a value that does not convert raises and leaves it unchanged.
inline void getString(const py::dict& d, PyObject* key, char* field, std::size_t width) {
    if (PyObject* v = lookup(d.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        store_text(v, field, width);
    }
}

inline void getInt(const py::dict& d, PyObject* key, int* value) {
    if (PyObject* v = lookup(d.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        *value = to_int(v);
    }
}

inline void getChar(const py::dict& d, PyObject* key, char* value) {
    if (PyObject* v = lookup(d.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        *value = convert<char>(v);
    }
}

inline void getDouble(const py::dict& d, PyObject* key, double* value) {
    if (PyObject* v = lookup(d.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        *value = convert<double>(v);
    }
}

}  // namespace qx
