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

// The bytes of a text value: a str's UTF-8 form, a bytes or bytearray's own bytes. False when the
// value is none of these, or a str without a UTF-8 form (no Python error is left set).
inline bool text_bytes(PyObject* v, const char*& p, std::size_t& n) {
    Py_ssize_t size;
    if (PyUnicode_Check(v)) {
        p = PyUnicode_AsUTF8AndSize(v, &size);
        if (!p) {
            PyErr_Clear();
            return false;
        }
    } else if (PyBytes_Check(v)) {
        p = PyBytes_AS_STRING(v);
        size = PyBytes_GET_SIZE(v);
    } else if (PyByteArray_Check(v)) {
        p = PyByteArray_AS_STRING(v);
        size = PyByteArray_GET_SIZE(v);
    } else {
        return false;
    }
    n = static_cast<std::size_t>(size);
    return true;
}

// Copies text into a field of `width` bytes: the bytes before the first zero byte, at most
// width - 1 of them, then a zero byte.
inline void put_text(char* field, std::size_t width, const char* p, std::size_t n) {
    std::size_t len = strnlen(p, n);
    if (len > width - 1) len = width - 1;
    std::memcpy(field, p, len);
    field[len] = 0;
}

// A text value into a field of `width` bytes; anything else raises the binding layer's cast failure.
inline void store_text(PyObject* v, char* field, std::size_t width) {
    const char* p;
    std::size_t n;
    if (!text_bytes(v, p, n)) {
        convert<std::string>(v);  // throws the binding layer's cast failure
        throw py::cast_error("not text");
    }
    put_text(field, width, p, n);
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
