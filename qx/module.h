// The modules' entry point: the binding layer's, refusing sub-interpreters and watching the end.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/interpreter_end.h"
#include "qx/internals.h"
#include "qx/main_interpreter.h"

// PYBIND11_MODULE with two additions. A sub-interpreter is refused before anything of the binding
// layer runs: its first step takes the interpreter lock through the PyGILState API, which waits for
// ever in a sub-interpreter. And the exit hook is registered here, so that it runs after every exit
// handler the program registers once it has imported the module.
#define QX_MODULE(name, variable)                                                            \
    QX_PYBIND11_MODULE(name, variable,                                                       \
                       if (::qx::refuse_subinterpreter(PYBIND11_TOSTRING(name))) return nullptr;, \
                       ::qx::watch_interpreter_end();)
