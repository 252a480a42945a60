// The printed description of a hook's Python exception, made so that its own failures end it.
//
// The binding layer's description calls str() on the exception and, when that fails, describes the
// new exception the same way: an exception whose str() always fails recurses until the C stack
// overflows, and so does a RecursionError described at the depth where it was raised (str() fails
// there too). This one gives the same text where str() works, and where it fails it says so once:
// the failure's own description is tried a single time, never its failure's.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>

#include "qx/internals.h"
#include "qx/interpreter_lock.h"
#include "qx/line_output.h"

namespace qx {

namespace py = pybind11;

namespace error_text {

using namespace internals::wording;

// A str as UTF-8, characters it cannot encode escaped. False (no Python error left) on failure.
inline bool utf8(PyObject* str, std::string& out) {
    PyObject* bytes = PyUnicode_AsEncodedString(str, "utf-8", "backslashreplace");
    if (!bytes) {
        PyErr_Clear();
        return false;
    }
    out.assign(PyBytes_AS_STRING(bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes)));
    Py_DECREF(bytes);
    return true;
}

// str(value). An exception that keeps BaseException's own str with no argument or one str argument
// gives that text without a call: the same result, and still had at the recursion limit, where the
// call itself is refused.
inline PyObject* str_of(PyObject* value) {
    if (PyExceptionInstance_Check(value) &&
        Py_TYPE(value)->tp_str == reinterpret_cast<PyTypeObject*>(PyExc_BaseException)->tp_str) {
        PyObject* args = internals::exception_args(value);
        if (args && PyTuple_CheckExact(args)) {
            if (PyTuple_GET_SIZE(args) == 0) return PyUnicode_FromStringAndSize("", 0);
            PyObject* first = PyTuple_GET_ITEM(args, 0);
            if (PyTuple_GET_SIZE(args) == 1 && PyUnicode_CheckExact(first)) {
                Py_INCREF(first);
                return first;
            }
        }
    }
    return PyObject_Str(value);
}

// The message of `value` into `out`; false, with the Python error that prevented it still set,
// when it cannot be made.
inline bool message(PyObject* value, std::string& out) {
    PyObject* str = str_of(value);
    if (!str) return false;
    PyObject* bytes = PyUnicode_AsEncodedString(str, "utf-8", "backslashreplace");
    Py_DECREF(str);
    if (!bytes) return false;
    out.assign(PyBytes_AS_STRING(bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes)));
    Py_DECREF(bytes);
    return true;
}

inline const char* type_name(PyObject* type) {
    return type ? internals::class_name(type) : "<unknown exception>";
}

// "Type: message" of the Python error now set, which is cleared: its message is tried once.
inline std::string current_error() {
    PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    std::string text = type_name(type);
    std::string msg;
    if (value && message(value, msg)) {
        text += ": " + (msg.empty() ? std::string(kEmpty) : msg);
    } else {
        PyErr_Clear();
        text += std::string(": ") + kUnavailable;
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
    return text;
}

// "  file(line): function" for the innermost frame of `trace` and every frame below it.
inline void frames(PyObject* trace, std::string& out) {
    PyFrameObject* frame = internals::innermost_traceback_frame(trace);
    while (frame) {
        PyCodeObject* code = PyFrame_GetCode(frame);
        std::string file, function;
        if (!utf8(internals::code_filename(code), file)) file = "?";
        if (!utf8(internals::code_name(code), function)) function = "?";
        out += "  " + file + '(' + std::to_string(PyFrame_GetLineNumber(frame)) + "): " + function + '\n';
        Py_DECREF(code);
        PyFrameObject* back = PyFrame_GetBack(frame);
        Py_DECREF(frame);
        frame = back;
    }
}

}  // namespace error_text

// The binding layer's text for a Python exception: "Type: message", then "At:" and the frames of
// its traceback. Needs the interpreter lock; leaves any Python error that was set as it was.
inline std::string describe(PyObject* type, PyObject* value, PyObject* trace) {
    using namespace error_text;
    PyObject *saved_type = nullptr, *saved_value = nullptr, *saved_trace = nullptr;
    PyErr_Fetch(&saved_type, &saved_value, &saved_trace);
    std::string text = type_name(type);
    text += ": ";
    std::string msg, failure;
    if (!value) {
        msg = kNoValue;
    } else if (!message(value, msg)) {
        failure = current_error();
        msg = kUnavailable;
    }
    text += msg.empty() ? kEmpty : msg;
    bool traced = trace && PyTraceBack_Check(trace);
    if (traced) {
        text += "\n\nAt:\n";
        frames(trace, text);
    }
    if (!failure.empty()) text += std::string(traced ? "" : "\n") + "\n" + kFailureHead + failure;
    PyErr_Restore(saved_type, saved_value, saved_trace);
    return text;
}

inline std::string describe(const py::error_already_set& e) {
    return describe(e.type().ptr(), e.value().ptr(), e.trace().ptr());
}

// Writes a failure's text and a line end on the process's standard output (print_line). Entered
// and left with the interpreter lock, which is let go for the write: the write may block (a pipe
// that a Python thread of the program drains) and must not stop every Python thread meanwhile.
inline void print_failure(const std::string& text) {
    Unlocked let_go;
    print_line(text.data(), text.size());
}

}  // namespace qx
