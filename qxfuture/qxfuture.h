// The futures module's class: the library's callback sink, its hooks, lifecycle and requests.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "qx/callbacks.h"
#include "qx/lifecycle.h"
#include "qx/td/QXFutureApi.h"

namespace py = pybind11;

class FutureApi : public Quexlink::IFutureEvent {
public:
    using Self = FutureApi;
    using ErrorRecord = Quexlink::CFutureRspInfoField;

    FutureApi() = default;
    // Destruction gives back every library object the instance is still registered with, so the
    // library cannot call into freed memory when a program drops an instance without exit().
    virtual ~FutureApi() { api.detach_all(); }

    // Library callbacks, in the interface's order.
#define QX_CB QX_OVERRIDE
#include "qxfuture/future_callbacks.inc"
#undef QX_CB

    // Hooks, in the same order; empty here, overridable from Python.
#define QX_CB QX_HOOK
#include "qxfuture/future_callbacks.inc"
#undef QX_CB

    std::string getVersion();
    void createFutureApi(bool recordLog, std::string logFileName, std::string logFileDir);
    void init();
    void release();
    int exit();
    void setHeartBeatTimeout(int timeout);
    void registerNameServer(std::string address);

    qx::LibraryHandle<Quexlink::CFutureApi, Quexlink::IFutureEvent> api{"createFutureApi"};
};
