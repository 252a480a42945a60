// The modules' entry point (the binding layer's, refusing sub-interpreters and watching the
// interpreter's end) and their one class.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/class_guard.h"
#include "qx/interpreter_end.h"
#include "qx/internals.h"
#include "qx/main_interpreter.h"
#include "qx/thread_frames.h"

namespace qx {

// The module's one class: module-local (the three modules define classes of their own without
// clashing), held as the module class says (where its C++ object is deleted: session.h), an
// instance of a Python subclass built as `Trampoline`, and its instances guarded against what pure
// Python must not do to them.
template <class Module, class Trampoline>
py::class_<Module, Trampoline, typename Module::Holder> bind_class(py::module_& m, const char* name) {
    py::class_<Module, Trampoline, typename Module::Holder> cls(m, name, py::module_local());
    guard_instances(cls);
    return cls;
}

}  // namespace qx

// PYBIND11_MODULE with two additions. A sub-interpreter is refused before anything of the binding
// layer runs: its first step takes the interpreter lock through the PyGILState API, which waits for
// ever in a sub-interpreter. And the exit hook is registered here, so that it runs after every exit
// handler the program registers once it has imported the module.
#define QX_MODULE(name, variable)                                                            \
    QX_PYBIND11_MODULE(name, variable,                                                       \
                       if (::qx::refuse_subinterpreter(PYBIND11_TOSTRING(name))) return nullptr;, \
                       ::qx::watch_interpreter_end(); ::qx::enter_frame_probe();)
