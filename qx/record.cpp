// What the conversions of every record share: the kept keys, a dict's one insertion, and the
// request's fill, switching on the field kind.
#include "qx/record.h"

#include <cstring>

#include "qx/dict_read.h"

namespace qx {

void make_keys(const Record& r) {
    for (std::size_t i = 0; i < r.count; ++i) {
        PyObject* k = PyUnicode_InternFromString(r.fields[i].key);
        if (!k) throw py::error_already_set();
        r.keys[i] = k;  // kept for the life of the process
    }
}

void field_failed(PyObject* value) {
    Py_XDECREF(value);
    throw py::error_already_set();
}

void put_text_field(PyObject* d, PyObject* key, const char* p, std::size_t width) {
    put_field(d, key, text_str(p, width));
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
                read_field<Kind::Text>(req, keys[i], p, f.width);
                break;
            case Kind::Int32:
                read_field<Kind::Int32>(req, keys[i], p, f.width);
                break;
            case Kind::Char:
                read_field<Kind::Char>(req, keys[i], p, f.width);
                break;
            case Kind::Double:
                read_field<Kind::Double>(req, keys[i], p, f.width);
                break;
            default:
                throw py::type_error(std::string("no dict reader for field ") + f.key);
        }
    }
}

}  // namespace qx
