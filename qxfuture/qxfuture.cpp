// The futures module: trampolines, lifecycle, registration and entry point.
#include "qxfuture/qxfuture.h"

#include "qxfuture/future_records.h"

class PyFutureApi : public FutureApi {
public:
    using FutureApi::FutureApi;
    // Unregister while the instance is still whole: a callback in flight may still dispatch to it.
    ~PyFutureApi() override { api.detach_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qxfuture/future_callbacks.inc"
#undef QX_CB
};

std::string FutureApi::getVersion() {
    return Quexlink::CFutureApi::GetVersion();
}

void FutureApi::createFutureApi(bool recordLog, std::string logFileName, std::string logFileDir) {
    api.adopt(Quexlink::CFutureApi::CreateFutureApi(recordLog, logFileName.c_str(), logFileDir.c_str()), this);
}

void FutureApi::init() {
    api.unlocked([](Quexlink::CFutureApi& lib) { return lib.Init(); });
}

void FutureApi::release() {
    api.release();
}

int FutureApi::exit() {
    return api.exit();
}

void FutureApi::setHeartBeatTimeout(int timeout) {
    api.get().SetHeartBeatTimeout(timeout);
}

void FutureApi::registerNameServer(std::string address) {
    api.get().RegisterNameServer(address.c_str());
}

PYBIND11_MODULE(qxfuture, m) {
    using Self = FutureApi;
    using Lib = Quexlink::CFutureApi;
    py::class_<FutureApi, PyFutureApi> cls(m, "FutureApi", py::module_local());
    cls.def(py::init<>())
        .def("getVersion", &FutureApi::getVersion)
        .def("createFutureApi", &FutureApi::createFutureApi, py::arg("recordLog"),
             py::arg("logFileName") = std::string("Future.log"), py::arg("logFileDir") = std::string(""))
        .def("init", &FutureApi::init)
        .def("release", &FutureApi::release)
        .def("exit", &FutureApi::exit)
        .def("setHeartBeatTimeout", &FutureApi::setHeartBeatTimeout)
        .def("registerNameServer", &FutureApi::registerNameServer);
#define QX_REQ(N) cls.def("req" #N, &qx::request<Self, &Lib::Req##N>);
#include "qxfuture/future_requests.inc"
#undef QX_REQ
#define QX_CB QX_DEF_HOOK
#include "qxfuture/future_callbacks.inc"
#undef QX_CB
}
