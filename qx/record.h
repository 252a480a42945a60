// One description per library record drives both directions: request dict to record, record to dict.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#include "qx/text.h"

namespace qx {

namespace py = pybind11;

enum class Kind : std::uint8_t { Text, Char, Int32, Int64, UInt32, UInt64, Double, Opaque };

struct Field {
    const char* key;       // dict key: the field's name, or the one key that differs from it
    std::uint32_t offset;
    std::uint32_t width;   // bytes
    std::uint8_t align;
    Kind kind;
    bool read;             // filled from the request dict by the generic reader
};

template <class T>
constexpr Kind kind_of() {
    if constexpr (std::is_array_v<T>) {
        return std::rank_v<T> == 1 && std::is_same_v<std::remove_extent_t<T>, char> ? Kind::Text : Kind::Opaque;
    } else if constexpr (std::is_same_v<T, char>) {
        return Kind::Char;
    } else if constexpr (std::is_same_v<T, double>) {
        return Kind::Double;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4) {
        return Kind::Int32;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8) {
        return Kind::Int64;
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 4) {
        return Kind::UInt32;
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
        return Kind::UInt64;
    } else {
        static_assert(sizeof(T) == 0, "field type without a conversion");
    }
}

template <class T>
constexpr Field make_field(const char* key, std::size_t offset, bool read = true) {
    return Field{key, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(sizeof(T)),
                 static_cast<std::uint8_t>(alignof(T)), kind_of<T>(), read && kind_of<T>() != Kind::Opaque};
}

// Every field listed, in order, with no gap wider than the next field's alignment and the end
// rounding up to the record's size: a misplaced field, or a forgotten one wider than the padding
// it would leave, fails to compile. lists_every_field catches the narrower ones.
template <std::size_t N>
constexpr bool covers(const Field (&f)[N], std::size_t size, std::size_t align) {
    if (f[0].offset != 0) return false;
    for (std::size_t i = 1; i < N; ++i) {
        std::size_t end = std::size_t{f[i - 1].offset} + f[i - 1].width;
        if (f[i].offset < end || f[i].offset - end >= f[i].align) return false;
    }
    std::size_t end = std::size_t{f[N - 1].offset} + f[N - 1].width;
    return (end + align - 1) / align * align == size;
}

// Stands for any one field when a record is brace-initialised field by field (never evaluated).
struct AnyField {
    template <class T>
    operator T() const noexcept;
};

template <std::size_t>
using any_field = AnyField;

// Each braced initialiser takes exactly one member, an array as a whole, so this holds for as many
// initialisers as the record has members and fails for one more.
template <class R, class Seq, class = void>
struct brace_initialisable : std::false_type {};
template <class R, std::size_t... I>
struct brace_initialisable<R, std::index_sequence<I...>, std::void_t<decltype(R{{any_field<I>{}}...})>>
    : std::true_type {};

// The record, as its header declares it, has exactly N members: with `covers`, a table that drops
// a field of any size fails to compile.
template <class R, std::size_t N>
constexpr bool lists_every_field() {
    return brace_initialisable<R, std::make_index_sequence<N>>::value &&
           !brace_initialisable<R, std::make_index_sequence<N + 1>>::value;
}

// What the two conversions need of a record; `keys` are the kept dict keys, made on first use.
struct Record {
    const Field* fields;
    std::size_t count;
    std::size_t size;
    PyObject** keys;
};

template <class R>
struct Table;  // specialised once per record by QX_RECORD

template <class R>
const Record& record() {
    static PyObject* keys[std::size(Table<R>::fields)] = {};
    static const Record r{Table<R>::fields, std::size(Table<R>::fields), sizeof(R), keys};
    return r;
}

// Makes the record's kept keys.
void make_keys(const Record& r);

// The record's kept keys, made on first use.
inline PyObject* const* keys_of(const Record& r) {
    if (!r.keys[r.count - 1]) make_keys(r);
    return r.keys;
}

// Fills a zeroed record from the dict in record order; the first value that does not convert
// raises and the record is not to be sent.
void fill(const Record& r, void* rec, const py::dict& req);

// A number or character field's value as a new Python object, its conversion chosen by its kind
// when the record's code is compiled; null with a Python error.
template <Kind K>
inline PyObject* field_value(const char* p) {
    auto load = [p](auto v) {
        std::memcpy(&v, p, sizeof v);  // the field may sit anywhere
        return v;
    };
    if constexpr (K == Kind::Char) {
        return PyUnicode_FromOrdinal(static_cast<unsigned char>(*p));
    } else if constexpr (K == Kind::Int32) {
        return PyLong_FromLong(load(std::int32_t{}));
    } else if constexpr (K == Kind::Int64) {
        return PyLong_FromLongLong(load(std::int64_t{}));
    } else if constexpr (K == Kind::UInt32) {
        return PyLong_FromUnsignedLong(load(std::uint32_t{}));
    } else if constexpr (K == Kind::UInt64) {
        return PyLong_FromUnsignedLongLong(load(std::uint64_t{}));
    } else if constexpr (K == Kind::Double) {
        return PyFloat_FromDouble(load(double{}));
    } else {
        PyErr_SetString(PyExc_SystemError, "record field without a Python value");
        return nullptr;
    }
}

// Drops `value` (a new reference, or null with a Python error) and raises the Python error.
[[noreturn]] void field_failed(PyObject* value);

// d[key] = value, taking over `value` (a new reference, or null with a Python error); raises
// error_already_set on failure.
inline void put_field(PyObject* d, PyObject* key, PyObject* value) {
    if (!value || PyDict_SetItem(d, key, value) < 0) field_failed(value);
    Py_DECREF(value);
}

// d[key] = the text field at `p` as a str: one call per text field, the most common kind.
void put_text_field(PyObject* d, PyObject* key, const char* p, std::size_t width);

// Field I of the record into the dict.
template <class R, std::size_t I>
inline void put_value(PyObject* d, PyObject* key, const char* base) {
    constexpr const Field& f = Table<R>::fields[I];
    if constexpr (f.kind == Kind::Text)
        put_text_field(d, key, base + f.offset, f.width);
    else
        put_field(d, key, field_value<f.kind>(base + f.offset));
}

// One straight-line step per field of the record's table, in record order: no per-field dispatch
// at run time, so a callback's cost does not hang on how well the processor guesses it.
template <class R, std::size_t... I>
void put_fields(PyObject* d, PyObject* const* keys, const char* base, std::index_sequence<I...>) {
    (put_value<R, I>(d, keys[I], base), ...);
}

// Record to a new dict, one key per field in record order. Null gives an empty dict.
template <class R>
py::dict to_dict(const R* rec) {
    py::dict d;
    if (!rec) return d;
    put_fields<R>(d.ptr(), keys_of(record<R>()), reinterpret_cast<const char*>(rec),
                  std::make_index_sequence<std::size(Table<R>::fields)>{});
    return d;
}

}  // namespace qx

#define QX_F(name) ::qx::make_field<decltype(R::name)>(#name, offsetof(R, name))
#define QX_FK(name, key) ::qx::make_field<decltype(R::name)>(key, offsetof(R, name))
#define QX_SKIP(name) ::qx::make_field<decltype(R::name)>(#name, offsetof(R, name), false)
#define QX_RECORD(Type, ...)                                                               \
    template <>                                                                            \
    struct qx::Table<Type> {                                                               \
        using R = Type;                                                                    \
        static constexpr ::qx::Field fields[] = {__VA_ARGS__};                             \
        static_assert(::qx::covers(fields, sizeof(R), alignof(R)), #Type ": table does not cover the record"); \
        static_assert(::qx::lists_every_field<R, std::size(fields)>(), #Type ": table does not list every field"); \
    };
