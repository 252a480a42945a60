// The request path: a request template that fills a zeroed record from the dict and calls the
// library, and its method entered straight from the interpreter's fast call for the common call
// (instance, dict, int), with pybind11's own function answering every other call.
#pragma once

#include <pybind11/pybind11.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "qx/dict_read.h"
#include "qx/forced_unwind.h"
#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

template <auto Method>
struct request_traits;

template <class Lib, class Rec, class Res, Res (Lib::*Method)(Rec*, int)>
struct request_traits<Method> {
    using record = Rec;
    using result = Res;
};

// A request's method name, set as it is registered: read only to name a refused value.
template <auto Impl>
inline const char* request_name = "a request";

// The refused value's exception, already the Python error, goes on unchanged but for its cause: an
// exception of its own type saying "key 'K' of reqName takes T", which Python prints before it.
// Should the naming itself fail, the exception goes without it.
[[noreturn, gnu::cold, gnu::noinline]] inline void name_refused(const Refused& r, const char* request) {
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    PyObject* text = PyUnicode_FromFormat("key '%U' of %s takes %s", r.key, request, r.takes);
    PyObject* cause = text ? PyObject_CallOneArg(type, text) : nullptr;
    Py_XDECREF(text);
    if (cause && value) {
        PyException_SetCause(value, cause);  // takes the reference
    } else {
        Py_XDECREF(cause);
        PyErr_Clear();
    }
    PyErr_Restore(type, value, trace);
    throw py::error_already_set();
}

// A request: zero the whole record (padding included), fill it from the dict in record order, take
// the request's own further step `more(rec, req)` if it has one, call the library with it. Nothing
// is sent when no object is held or a value does not convert.
template <class Self, auto Method, auto more = nullptr>
typename request_traits<Method>::result request(Self& self, const py::dict& req, int reqid) {
    using Rec = typename request_traits<Method>::record;
    self.api.require();
    Rec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    try {
        fill(rec, req);
        if constexpr (!std::is_null_pointer_v<decltype(more)>) more(rec, req);
    } catch (const Refused& r) {
        name_refused(r, request_name<&request<Self, Method, more>>);
    }
    // The object is looked at again: a value's conversion may run Python code, and another thread
    // may have ended the session meanwhile.
    return self.api.call([&](auto& lib) { return (lib.*Method)(&rec, reqid); });
}

template <auto Impl>
struct FastRequest;

// `Impl` is the request as registered with pybind11: R (*)(Self&, const py::dict&, int).
template <class Self, class R, R (*Impl)(Self&, const py::dict&, int)>
struct FastRequest<Impl> {
    static inline PyMethodDef def{};
    static inline PyObject* original = nullptr;  // pybind11's function, kept for good
    static inline PyTypeObject* type = nullptr;

    // What pybind11's dispatcher does for this one signature when the arguments are a simple
    // instance of the class, a dict and an exact int in the 32-bit range: the same call, the same
    // exception translation, the same result. Anything else goes to pybind11's function, which
    // answers it (and its errors) itself. No frame for conversion temporaries, as the dispatcher
    // keeps: the readers' casters (text, a character, numbers, a list of text) make none, and its
    // thread-local bookkeeping cost a twentieth of the shortest request.
    static QX_FORCED_UNWIND_CATCH PyObject* entry(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                                                  PyObject* kwnames) {
        if (nargs == 3 && !kwnames && PyObject_TypeCheck(args[0], type) && PyDict_Check(args[1]) &&
            PyLong_CheckExact(args[2])) {
            void* value = internals::simple_instance_value(args[0]);
            int overflow = 0;
            long id = PyLong_AsLongAndOverflow(args[2], &overflow);
            if (value && !overflow && id >= INT_MIN && id <= INT_MAX) {
                Self& self = *static_cast<Self*>(value);
                try {
                    R result = Impl(self, py::reinterpret_borrow<py::dict>(args[1]), static_cast<int>(id));
                    return py::cast(result).release().ptr();
                } catch (py::error_already_set& e) {
                    e.restore();
                    return nullptr;
                }
                QX_ON_FORCED_UNWIND(throw)
                catch (...) {
                    internals::translate_current_exception();
                    return nullptr;
                }
            }
        }
        return PyObject_Vectorcall(original, args, static_cast<std::size_t>(nargs), kwnames);
    }

    // Puts the fast entry in place of pybind11's function under `name` of `cls`, as the same kind of
    // object (an instance method wrapping a builtin function) with the same name, text and module.
    template <class Cls>
    static void install(Cls& cls, const char* name) {
        auto* t = reinterpret_cast<PyTypeObject*>(cls.ptr());
        PyObject* wrapper = PyDict_GetItemString(t->tp_dict, name);
        if (!wrapper || !PyInstanceMethod_Check(wrapper)) throw std::logic_error(std::string("no method ") + name);
        PyObject* fn = PyInstanceMethod_GET_FUNCTION(wrapper);
        if (!PyCFunction_Check(fn)) throw std::logic_error(std::string("not a builtin function: ") + name);
        original = py::reinterpret_borrow<py::object>(fn).release().ptr();
        type = t;
        const PyMethodDef* made = internals::builtin_method_def(fn);
        def.ml_name = made->ml_name;
        def.ml_doc = made->ml_doc;  // pybind11's signature text, alive as long as its function
        def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
        def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&entry));
        // Its self is a capsule, as pybind11's is, so the builtin's __self__ and __qualname__ match.
        py::capsule self(static_cast<void*>(&def), "qx.request");
        py::object f = py::reinterpret_steal<py::object>(PyCFunction_NewEx(&def, self.ptr(), internals::builtin_module(fn)));
        if (!f) throw py::error_already_set();
        py::object method = py::reinterpret_steal<py::object>(PyInstanceMethod_New(f.ptr()));
        if (!method) throw py::error_already_set();
        cls.attr(name) = method;
    }
};

// Registers a request method: with pybind11 (its signature, its argument errors), then the fast entry.
template <auto Impl, class Cls>
void def_request(Cls& cls, const char* name) {
    request_name<Impl> = name;
    cls.def(name, Impl);
    FastRequest<Impl>::install(cls, name);
}

}  // namespace qx

// A request list's line QX_REQ(Name): reqName, bound to the library's ReqName, on the class object
// `cls` of the module class `Self`. A line QX_REQ_STEP(Name, step) binds it the same way, with the
// request's further step `step(rec, req)`.
#define QX_DEF_REQUEST_STEP(N, more) \
    ::qx::def_request<&::qx::request<Self, &Self::Lib::Req##N, more>>(cls, "req" #N);
#define QX_DEF_REQUEST(N) QX_DEF_REQUEST_STEP(N, nullptr)
