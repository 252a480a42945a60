// The lifecycle methods of every module, registered on its library handle.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <tuple>

#include "qx/python_object.h"

namespace qx {

namespace py = pybind11;

// Registers the lifecycle methods in the class table's order: __init__, getVersion, the create
// method, init, release, exit, setHeartBeatTimeout, registerNameServer. The create method and
// setHeartBeatTimeout are the module's own (`create`, `heart_beat`, each with its argument names, if
// any); `init` gives Python the library's result when `kInitResult`, else None.
template <bool kInitResult, class Cls, class Create, class... CreateArgs, class HeartBeat, class... HeartBeatArgs>
void def_lifecycle(Cls& cls, Create create, std::tuple<CreateArgs...> create_args, HeartBeat heart_beat,
                   std::tuple<HeartBeatArgs...> heart_beat_args) {
    using Self = typename Cls::type;
    using Lib = typename Self::Lib;
    cls.def(py::init<>()).def("getVersion", [](Self&) { return std::string(Lib::GetVersion()); });
    std::apply([&](auto&&... args) { cls.def(Self::kCreate, create, args...); }, create_args);
    if constexpr (kInitResult)
        cls.def("init", [](Self& self) { return self.api.call_letting_callbacks_run([](Lib& lib) { return lib.Init(); }); });
    else
        cls.def("init", [](Self& self) { self.api.call_letting_callbacks_run([](Lib& lib) { lib.Init(); }); });
    cls.def("release", [](Self& self) { self.api.release(python_object(&self)); });
    cls.def("exit", [](Self& self) { return self.api.exit(python_object(&self)); });
    std::apply([&](auto&&... args) { cls.def("setHeartBeatTimeout", heart_beat, args...); }, heart_beat_args);
    cls.def("registerNameServer", [](Self& self, std::string address) {
        self.api.call([&](Lib& lib) { lib.RegisterNameServer(address.c_str()); });
    });
}

// The trading modules' (futures, stock): the create method takes the log switch, the log file name
// (default `default_log_name`) and the log directory; init drops the library's result; the
// heartbeat timeout is positional.
template <class Cls, class Lib>
void def_trading_lifecycle(Cls& cls, Lib* (*factory)(bool, const char*, const char*), const char* default_log_name) {
    using Self = typename Cls::type;
    def_lifecycle<false>(
        cls,
        [factory](Self& self, bool recordLog, std::string logFileName, std::string logFileDir) {
            self.api.adopt(factory(recordLog, logFileName.c_str(), logFileDir.c_str()), &self);
        },
        std::make_tuple(py::arg("recordLog"), py::arg("logFileName") = std::string(default_log_name),
                        py::arg("logFileDir") = std::string()),
        [](Self& self, int timeout) { self.api.call([&](Lib& lib) { lib.SetHeartBeatTimeout(timeout); }); },
        std::tuple<>());
}

}  // namespace qx
