// The two conversions every record goes through, switching on the field kind.
#include "qx/record.h"

#include <cstring>

#include "qx/dict_read.h"
#include "qx/text.h"

namespace qx {

namespace {

void make_keys(const Record& r) {
    for (std::size_t i = 0; i < r.count; ++i) {
        PyObject* k = PyUnicode_InternFromString(r.fields[i].key);
        if (!k) throw py::error_already_set();
        r.keys[i] = k;  // kept for the life of the process
    }
}

inline PyObject* const* keys_of(const Record& r) {
    if (!r.keys[r.count - 1]) make_keys(r);
    return r.keys;
}

template <class T>
inline T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A number field through its reader, by way of an aligned copy (the field may sit anywhere).
template <class T, class Reader>
inline void read_number(char* p, Reader read) {
    T x = load<T>(p);
    read(&x);
    std::memcpy(p, &x, sizeof x);
}

PyObject* value_of(const Field& f, const char* base) {
    const char* p = base + f.offset;
    switch (f.kind) {
        case Kind::Text:
            return text_str(p, f.width);
        case Kind::Char:
            return PyUnicode_FromOrdinal(static_cast<unsigned char>(*p));
        case Kind::Int32:
            return PyLong_FromLong(load<std::int32_t>(p));
        case Kind::Int64:
            return PyLong_FromLongLong(load<std::int64_t>(p));
        case Kind::UInt32:
            return PyLong_FromUnsignedLong(load<std::uint32_t>(p));
        case Kind::UInt64:
            return PyLong_FromUnsignedLongLong(load<std::uint64_t>(p));
        case Kind::Double:
            return PyFloat_FromDouble(load<double>(p));
        case Kind::Opaque:
            break;
    }
    PyErr_SetString(PyExc_SystemError, "record field without a Python value");
    return nullptr;
}

}  // namespace

py::dict to_dict(const Record& r, const void* rec) {
    py::dict d;
    if (!rec) return d;
    PyObject* const* keys = keys_of(r);
    const char* base = static_cast<const char*>(rec);
    for (std::size_t i = 0; i < r.count; ++i) {
        PyObject* v = value_of(r.fields[i], base);
        if (!v) throw py::error_already_set();
        int rc = PyDict_SetItem(d.ptr(), keys[i], v);
        Py_DECREF(v);
        if (rc < 0) throw py::error_already_set();
    }
    return d;
}

void fill(const Record& r, void* rec, const py::dict& req) {
    PyObject* const* keys = keys_of(r);
    char* base = static_cast<char*>(rec);
    for (std::size_t i = 0; i < r.count; ++i) {
        const Field& f = r.fields[i];
        if (!f.read) continue;
        char* p = base + f.offset;
        switch (f.kind) {
            case Kind::Text:
                getString(req, keys[i], p, f.width);
                break;
            case Kind::Int32:
                read_number<int>(p, [&](int* x) { getInt(req, keys[i], x); });
                break;
            case Kind::Char:
                getChar(req, keys[i], p);
                break;
            case Kind::Double:
                read_number<double>(p, [&](double* x) { getDouble(req, keys[i], x); });
                break;
            default:
                throw py::type_error(std::string("no dict reader for field ") + f.key);
        }
    }
}

}  // namespace qx
