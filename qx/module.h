// The modules' entry point: the binding layer's, refusing sub-interpreters and watching the end.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/ending.h"

// PYBIND11_MODULE with two additions. A sub-interpreter is refused before anything of the binding
// layer runs: its first step takes the interpreter lock through the PyGILState API, which waits for
// ever in a sub-interpreter. And the exit hook is registered here, so that it runs after every exit
// handler the program registers once it has imported the module.
#define QX_MODULE(name, variable)                                                                       \
    static ::pybind11::module_::module_def PYBIND11_CONCAT(pybind11_module_def_, name);                \
    static void PYBIND11_CONCAT(pybind11_init_, name)(::pybind11::module_&);                          \
    PYBIND11_PLUGIN_IMPL(name) {                                                                        \
        PYBIND11_CHECK_PYTHON_VERSION                                                                   \
        if (!::qx::in_main_interpreter()) {                                                             \
            PyErr_SetString(PyExc_ImportError,                                                          \
                            PYBIND11_TOSTRING(name) " can be imported in the main interpreter only, "   \
                                                    "not in a sub-interpreter");                        \
            return nullptr;                                                                             \
        }                                                                                               \
        PYBIND11_ENSURE_INTERNALS_READY                                                                 \
        auto m = ::pybind11::module_::create_extension_module(PYBIND11_TOSTRING(name), nullptr,         \
                                                              &PYBIND11_CONCAT(pybind11_module_def_, name)); \
        try {                                                                                           \
            PYBIND11_CONCAT(pybind11_init_, name)(m);                                                   \
            ::qx::watch_interpreter_end();                                                              \
            return m.ptr();                                                                             \
        }                                                                                               \
        PYBIND11_CATCH_INIT_EXCEPTIONS                                                                  \
    }                                                                                                   \
    void PYBIND11_CONCAT(pybind11_init_, name)(::pybind11::module_ & (variable))
