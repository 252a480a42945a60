// One description per library record, which drives both directions: request dict to record
// (dict_read.h) and record to dict (to_dict.h).
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace qx {

namespace py = pybind11;

enum class Kind : std::uint8_t { Text, Char, Int32, Int64, UInt32, UInt64, Double, Opaque };

struct Field {
    const char* key;       // dict key: the field's name, or the one key that differs from it
    std::uint32_t offset;
    std::uint32_t width;   // bytes
    std::uint8_t align;
    Kind kind;
    bool read;             // filled from the request dict by its kind's reader (dict_read.h)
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

template <class R>
struct Table;  // specialised once per record by QX_RECORD

// A field's value in the record's bytes, of the type its kind is stored as. Both conversions know a
// field by its table line (offset and kind), not as a member of the record, so they reach it
// through memcpy, which C++17 defines for a value taken from or put at a byte address; it
// compiles to a single move.
template <class T>
inline T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
inline void store(char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

[[gnu::cold]] inline void make_keys(const Field* fields, PyObject** keys, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* k = PyUnicode_InternFromString(fields[i].key);
        if (!k) throw py::error_already_set();
        keys[i] = k;  // kept for the life of the process
    }
}

// The record's dict keys, one str per field in table order, made on first use (the interpreter lock
// held) and kept, so that no key is built per request or callback.
template <class R>
PyObject* const* keys() {
    constexpr std::size_t count = std::size(Table<R>::fields);
    static PyObject* made[count] = {};
    if (!made[count - 1]) make_keys(Table<R>::fields, made, count);
    return made;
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
