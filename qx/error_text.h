// The printed description of a hook's Python exception, made so that its own failures end it.
//
// The binding layer's description calls str() on the exception and, when that fails, describes the
// new exception the same way: an exception whose str() always fails recurses until the C stack
// overflows, and so does a RecursionError described at the depth where it was raised (str() fails
// there too). This one gives the same text where str() works, and where it fails it says so once:
// the failure's own description is tried a single time, never its failure's.
#pragma once

#include <pybind11/pybind11.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#if defined(_WIN32)
#include <io.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#else
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

#include "qx/forced_unwind.h"
#include "qx/internals.h"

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

#if defined(_WIN32)
#if defined(_MSC_VER)
inline void __cdecl ignore_invalid_parameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {}
#endif

// One write to descriptor 1. The Microsoft runtime's check of a closed descriptor ends the process
// by default: here it fails the write instead (EBADF), as on Linux.
inline int write_some(const char* p, std::size_t n) {
    unsigned size = static_cast<unsigned>(n < INT_MAX ? n : INT_MAX);
#if defined(_MSC_VER)
    _invalid_parameter_handler saved = _set_thread_local_invalid_parameter_handler(ignore_invalid_parameter);
    int done = _write(1, p, size);
    _set_thread_local_invalid_parameter_handler(saved);
    return done;
#else
    return _write(1, p, size);
#endif
}

// All `n` bytes at `p` on descriptor 1, through partial, interrupted and refused-for-now writes;
// false when the output refuses them.
inline bool write_out(const char* p, std::size_t n) {
    while (n > 0) {
        int done = write_some(p, n);
        if (done > 0) {
            p += done;
            n -= static_cast<std::size_t>(done);
        } else if (done < 0 && errno == EAGAIN) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (!(done < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

// A text and its line end on standard output; false when it refuses them.
inline bool write_line(const char* text, std::size_t n) {
    return write_out(text, n) && write_out("\n", 1);
}
#else
// A text and its line end on standard output (descriptor 1) in one write where the output takes it
// whole (a pipe takes up to 4096 bytes at once, which no other writer can cut), else in as few as
// it takes, through interrupted writes and a full non-blocking output, which is waited for. False
// when the output refuses them (closed, its reader gone).
inline bool write_line(const char* text, std::size_t n) {
    iovec parts[2] = {{const_cast<char*>(text), n}, {const_cast<char*>("\n"), 1}};
    iovec* part = parts;
    int left = 2;
    while (left > 0) {
        ssize_t done = ::writev(STDOUT_FILENO, part, left);
        if (done < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd out{STDOUT_FILENO, POLLOUT, 0};
                ::poll(&out, 1, -1);
            } else if (errno != EINTR) {
                return false;
            }
            continue;
        }
        if (done == 0) return false;  // nothing taken, not even the line end: give up, not spin
        std::size_t gone = static_cast<std::size_t>(done);
        while (left > 0 && gone >= part->iov_len) {
            gone -= part->iov_len;
            ++part;
            --left;
        }
        if (left > 0) {
            part->iov_base = static_cast<char*>(part->iov_base) + gone;
            part->iov_len -= gone;
        }
    }
    return true;
}
#endif

// The C runtime's lock of its standard output, one for the whole process: the three modules and
// every interpreter hold it for their texts, and the runtime's own writes to standard output
// (std::cout's among them) take it too.
class OutputLock {
public:
#if defined(_WIN32)
    OutputLock() { _lock_file(stdout); }
    ~OutputLock() { _unlock_file(stdout); }
#else
    OutputLock() { flockfile(stdout); }
    ~OutputLock() { funlockfile(stdout); }
#endif
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;
};

}  // namespace error_text

// Writes `text` and a line end on the process's standard output as one whole: nothing written
// through the C or C++ runtime, and no other hook's text, comes inside the text or between it and
// its line end. What the runtime's standard output streams hold goes out first, so the text keeps
// its place after what was written through them. A text the output refuses is lost alone: no state
// is left that would stop the next one.
inline void print_line(const char* text, std::size_t n) {
    error_text::OutputLock lock;
    if (std::streambuf* buffer = std::cout.rdbuf()) buffer->pubsync();
    std::fflush(stdout);
    error_text::write_line(text, n);
}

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
