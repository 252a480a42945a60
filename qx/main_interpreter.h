// The modules serve the main interpreter only: the binding layer's thread-state handling does not
// know sub-interpreters, and the callback door and the libraries are one per process.
#pragma once

#include <Python.h>

#include <stdexcept>

namespace qx {

inline bool in_main_interpreter() {
    return PyInterpreterState_Get() == PyInterpreterState_Main();
}

// For anything that would reach the library or the door: refused in a sub-interpreter, which gets
// the module's classes without importing it when the main interpreter has imported it already.
inline void require_main_interpreter() {
    if (!in_main_interpreter())
        throw std::runtime_error("instances can be made in the main interpreter only, not in a sub-interpreter");
}

// True, with ImportError set, when the module is being imported in a sub-interpreter.
inline bool refuse_subinterpreter(const char* module_name) {
    if (in_main_interpreter()) return false;
    PyErr_Format(PyExc_ImportError, "%s can be imported in the main interpreter only, not in a sub-interpreter",
                 module_name);
    return true;
}

}  // namespace qx
