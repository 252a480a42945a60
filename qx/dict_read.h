// Dict to record: a request dict's values into a zeroed record, field by field in record order,
// compiled from the record's table (record.h), each field through the one reader of its kind.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "qx/record.h"

namespace qx {

namespace py = pybind11;

// The value under `key`, or an empty object when the key is absent. The key is looked up with the
// dict's own containment test, then fetched by item access (so a dict subclass's __getitem__ is
// honoured). Keys are kept Python str objects (record.h), so no key is built per request.
inline py::object lookup(const py::dict& d, PyObject* key) {
    if (PyDict_CheckExact(d.ptr())) {
        PyObject* v = PyDict_GetItemWithError(d.ptr(), key);
        if (!v && PyErr_Occurred()) throw py::error_already_set();
        return py::reinterpret_borrow<py::object>(v);
    }
    int has = PyDict_Contains(d.ptr(), key);
    if (has < 0) throw py::error_already_set();
    if (!has) return py::object();
    PyObject* v = PyObject_GetItem(d.ptr(), key);
    if (!v) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(v);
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

inline int to_int(PyObject* v) {
    if (PyLong_CheckExact(v)) {
        long x = PyLong_AsLong(v);
        if (!(x == -1 && PyErr_Occurred()) && x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
        PyErr_Clear();
    }
    return convert<int>(v);  // bool, __index__, number protocol, and every refusal
}

template <Kind>
inline constexpr bool no_reader = false;

// A present value into a field of kind K and `width` bytes, by the kind's conversion; a value that
// does not convert raises the binding layer's error and leaves the field unchanged. A kind that no
// conversion serves does not compile.
template <Kind K>
inline void store_value(PyObject* v, char* field, std::size_t width) {
    if constexpr (K == Kind::Text) {
        const char* p;
        std::size_t n;
        if (!text_bytes(v, p, n)) {
            convert<std::string>(v);  // throws the binding layer's cast failure
            throw py::cast_error("not text");
        }
        put_text(field, width, p, n);
    } else if constexpr (K == Kind::Char) {
        // The common value, one ASCII character, is its own byte; the caster judges the rest.
        if (PyUnicode_Check(v) && PyUnicode_IS_READY(v) && PyUnicode_IS_ASCII(v) && PyUnicode_GET_LENGTH(v) == 1) {
            *field = static_cast<char>(PyUnicode_1BYTE_DATA(v)[0]);
            return;
        }
        *field = convert<char>(v);
    } else if constexpr (K == Kind::Int32) {
        store(field, std::int32_t{to_int(v)});
    } else if constexpr (K == Kind::Double) {
        store(field, convert<double>(v));
    } else {
        static_assert(no_reader<K>,
                      "a request record's field of a kind no dict reader serves: give the kind one here, "
                      "or leave the field to the request's own step (QX_SKIP)");
    }
}

// What a key of kind K takes, as the naming of a refused value says it: one per kind a reader serves.
template <Kind K>
inline constexpr const char* takes = nullptr;
template <>
inline constexpr const char* takes<Kind::Text> = "str";
template <>
inline constexpr const char* takes<Kind::Char> = "a one-character str";
template <>
inline constexpr const char* takes<Kind::Int32> = "int from -2147483648 to 2147483647";
template <>
inline constexpr const char* takes<Kind::Double> = "float";

// A value its conversion refused, thrown once the binding layer's exception is set as the Python
// error: the key the value was under and what that key takes, which the request, the readers' one
// caller, adds as the error's cause (request.h). Thrown only on failure: a value that converts pays
// nothing for the naming.
struct Refused {
    PyObject* key;  // a kept str (record.h)
    const char* takes;
};

[[noreturn, gnu::cold, gnu::noinline]] inline void refused(const py::builtin_exception& e, PyObject* key,
                                                           const char* takes) {
    e.set_error();  // as the binding layer's own translation would, type and text
    throw Refused{key, takes};
}

// The reader: copies the value under `key` into the field when the key is present; an absent key
// leaves the field as it was. What the lookup raises is the dict's own error and passes as it is.
template <Kind K>
inline void read_field(const py::dict& d, PyObject* key, char* field, std::size_t width) {
    if (py::object v = lookup(d, key)) {
        try {
            store_value<K>(v.ptr(), field, width);
        } catch (const py::builtin_exception& e) {
            refused(e, key, takes<K>);
        }
    }
}

// Field I of the record from the dict, unless the table leaves it to the request's own step.
template <class R, std::size_t I>
inline void fill_field(const py::dict& req, PyObject* key, char* base) {
    constexpr const Field& f = Table<R>::fields[I];
    if constexpr (f.read) read_field<f.kind>(req, key, base + f.offset, f.width);
}

template <class R, std::size_t... I>
void fill_fields(const py::dict& req, PyObject* const* keys, char* base, std::index_sequence<I...>) {
    (fill_field<R, I>(req, keys[I], base), ...);
}

// Fills a zeroed record from the dict in record order; the first value that does not convert
// raises and the record is not to be sent.
template <class R>
void fill(R& rec, const py::dict& req) {
    fill_fields<R>(req, keys<R>(), reinterpret_cast<char*>(&rec), std::make_index_sequence<std::size(Table<R>::fields)>{});
}

}  // namespace qx
