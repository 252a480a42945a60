// Record to dict: a callback's record into a new dict, one key per field in record order, compiled
// from the record's table (record.h) into straight-line code.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "qx/record.h"
#include "qx/text.h"

namespace qx {

namespace py = pybind11;

template <Kind>
inline constexpr bool no_python_value = false;

// A field's value as a new Python object, its conversion chosen by its kind when the record's code
// is compiled (text by text.h's rule); null with a Python error. A kind without one does not compile.
template <Kind K, std::uint32_t Width>
inline PyObject* field_value(const char* p) {
    if constexpr (K == Kind::Text) {
        return text_str(p, Width);
    } else if constexpr (K == Kind::Char) {
        return PyUnicode_FromOrdinal(static_cast<unsigned char>(*p));
    } else if constexpr (K == Kind::Int32) {
        return PyLong_FromLong(load<std::int32_t>(p));
    } else if constexpr (K == Kind::Int64) {
        return PyLong_FromLongLong(load<std::int64_t>(p));
    } else if constexpr (K == Kind::UInt32) {
        return PyLong_FromUnsignedLong(load<std::uint32_t>(p));
    } else if constexpr (K == Kind::UInt64) {
        return PyLong_FromUnsignedLongLong(load<std::uint64_t>(p));
    } else if constexpr (K == Kind::Double) {
        return PyFloat_FromDouble(load<double>(p));
    } else {
        static_assert(no_python_value<K>, "a callback record's field of a kind with no Python value");
    }
}

// Drops `value` (a new reference, or null) and raises the Python error: out of the way of the
// fields that go in.
[[noreturn, gnu::noinline, gnu::cold]] inline void field_failed(PyObject* value) {
    Py_XDECREF(value);
    throw py::error_already_set();
}

// d[key] = field I of the record.
template <class R, std::size_t I>
inline void put_field(PyObject* d, PyObject* key, const char* base) {
    constexpr const Field& f = Table<R>::fields[I];
    PyObject* value = field_value<f.kind, f.width>(base + f.offset);
    if (!value || PyDict_SetItem(d, key, value) < 0) field_failed(value);
    Py_DECREF(value);
}

// One straight-line step per field of the record's table, in record order: no per-field dispatch
// at run time, so a callback's cost does not hang on how well the processor guesses it.
template <class R, std::size_t... I>
void put_fields(PyObject* d, PyObject* const* keys, const char* base, std::index_sequence<I...>) {
    (put_field<R, I>(d, keys[I], base), ...);
}

// Record to a new dict, one key per field in record order. Null gives an empty dict.
template <class R>
py::dict to_dict(const R* rec) {
    py::dict d;
    if (!rec) return d;
    put_fields<R>(d.ptr(), keys<R>(), reinterpret_cast<const char*>(rec),
                  std::make_index_sequence<std::size(Table<R>::fields)>{});
    return d;
}

}  // namespace qx
