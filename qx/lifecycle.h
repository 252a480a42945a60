// The lifecycle methods of a trading module, registered on its library handle.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace qx {

namespace py = pybind11;

// Registers the lifecycle methods of a trading module (futures, stock), in the class table's order:
// __init__, getVersion, the create method, init, release, exit, setHeartBeatTimeout,
// registerNameServer. Only the create method takes keyword arguments.
template <class Self, class Lib, class Cls>
void def_trading_lifecycle(Cls& cls, Lib* (*factory)(bool, const char*, const char*), const char* create_name,
                           const char* default_log_name) {
    cls.def(py::init<>())
        .def("getVersion", [](Self&) { return std::string(Lib::GetVersion()); })
        .def(
            create_name,
            [factory](Self& self, bool recordLog, std::string logFileName, std::string logFileDir) {
                self.api.adopt(factory(recordLog, logFileName.c_str(), logFileDir.c_str()), &self);
            },
            py::arg("recordLog"), py::arg("logFileName") = std::string(default_log_name),
            py::arg("logFileDir") = std::string())
        .def("init", [](Self& self) { self.api.call_unlocked([](Lib& lib) { lib.Init(); }); })
        .def("release", [](Self& self) { self.api.release(); })
        .def("exit", [](Self& self) { return self.api.exit(); })
        .def("setHeartBeatTimeout", [](Self& self, int timeout) { self.api.call([&](Lib& lib) { lib.SetHeartBeatTimeout(timeout); }); })
        .def("registerNameServer",
             [](Self& self, std::string address) { self.api.call([&](Lib& lib) { lib.RegisterNameServer(address.c_str()); }); });
}

}  // namespace qx
