// The futures module: trampolines, registration and entry point.
#include "qxfuture/qxfuture.h"

#include "qx/lifecycle.h"
#include "qx/module.h"
#include "qx/request.h"

// The Python-side subclass that bind_class registers, whose trampolines let Python overrides of
// the hooks receive the callbacks.
class PyFutureApi : public FutureApi {
public:
    // Runs give_back_all while this most-derived object, trampolines included, is still whole;
    // FutureApi's destructor calls it again afterwards.
    ~PyFutureApi() override { give_back_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/td/future_callbacks.inc"
};

QX_MODULE(qxfuture, m) {
    using Self = FutureApi;
    auto cls = qx::bind_class<Self, PyFutureApi>(m, "FutureApi");
    // The futures module's lifecycle: it is created through CreateFutureApi, and its log name
    // defaults to "Future.log".
    qx::def_trading_lifecycle(cls, &Self::Lib::CreateFutureApi, "Future.log");
#define QX_REQ QX_DEF_REQUEST
#include "qxfuture/future_requests.inc"
#define QX_CB QX_DEF_HOOK
#include "qx/td/future_callbacks.inc"
}
