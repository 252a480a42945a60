// The futures module: trampolines, registration and entry point.
#include "qxfuture/qxfuture.h"

#include "qx/lifecycle.h"
#include "qx/class_guard.h"
#include "qx/module.h"
#include "qx/request.h"
#include "qxfuture/future_records.h"

class PyFutureApi : public FutureApi {
public:
    using FutureApi::FutureApi;
    // Unregister while the instance is still whole: a callback in flight may still dispatch to it.
    ~PyFutureApi() override { api.detach_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/td/future_callbacks.inc"
};

QX_MODULE(qxfuture, m) {
    using Self = FutureApi;
    using Lib = Self::Lib;
    py::class_<FutureApi, PyFutureApi> cls(m, "FutureApi", py::module_local());
    qx::guard_instances(cls);
    qx::def_trading_lifecycle<Self, Lib>(cls, &Lib::CreateFutureApi, "createFutureApi", "Future.log");
#define QX_REQ(N) qx::def_request<&qx::request<Self, &Lib::Req##N>>(cls, "req" #N);
#include "qxfuture/future_requests.inc"
#define QX_CB QX_DEF_HOOK
#include "qx/td/future_callbacks.inc"
}
