// The modules' requests and hooks described from what they are built from (the record tables, the
// request lists and the callback lists), as Python lists: what docs/make_reference.py writes the
// program writers' reference from. No module uses it; docs/record_tables.cpp expands the lists with
// the macros below.
#pragma once

#include <pybind11/pybind11.h>

#include <type_traits>

#include "qx/record.h"
#include "qx/request.h"

namespace qx::reference {

namespace py = pybind11;

inline const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Text: return "text";
        case Kind::Char: return "char";
        case Kind::Int32: return "int32";
        case Kind::Int64: return "int64";
        case Kind::UInt32: return "uint32";
        case Kind::UInt64: return "uint64";
        case Kind::Double: return "double";
        case Kind::Opaque: return "opaque";
    }
    return "?";
}

// A record's fields in record order, each (key, kind, width in bytes, read from the request dict).
template <class R>
py::list fields() {
    py::list out;
    for (const Field& f : Table<R>::fields) out.append(py::make_tuple(f.key, kind_name(f.kind), f.width, f.read));
    return out;
}

// A request: (method, result type, its record's fields, whether a step of its own follows the fill),
// the record and result as the request template takes them from the library's method.
template <auto Method>
py::tuple request(const char* name, bool step) {
    using Traits = request_traits<Method>;
    const char* result = std::is_same_v<typename Traits::result, bool> ? "bool" : "int";
    return py::make_tuple(name, result, fields<typename Traits::record>(), step);
}

// A hook: (name, its kind as the callback list gives it, its data record's fields or None).
template <class R>
py::tuple hook(const char* name, const char* kind) {
    if constexpr (std::is_void_v<R>)
        return py::make_tuple(name, kind, py::none());
    else
        return py::make_tuple(name, kind, fields<R>());
}

}  // namespace qx::reference

// A request list's lines and a callback list's lines, appended to the lists `requests` and `hooks`
// in list order; `Lib` is the module's library class.
#define QX_REFERENCE_REQUEST(N) requests.append(::qx::reference::request<&Lib::Req##N>("req" #N, false));
#define QX_REFERENCE_REQUEST_STEP(N, more) requests.append(::qx::reference::request<&Lib::Req##N>("req" #N, true));
#define QX_REFERENCE_HOOK(kind, N, R) hooks.append(::qx::reference::hook<R>("on" #N, #kind));
