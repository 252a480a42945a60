// The stock module: trampolines, registration and entry point.
#include "qxstock/qxstock.h"

#include "qx/lifecycle.h"
#include "qx/class_guard.h"
#include "qx/module.h"
#include "qx/request.h"
#include "qxstock/stock_records.h"

class PyStockApi : public StockApi {
public:
    using StockApi::StockApi;
    // Unregister while the instance is still whole: a callback in flight may still dispatch to it.
    ~PyStockApi() override { api.detach_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/td/stock_callbacks.inc"
};

QX_MODULE(qxstock, m) {
    using Self = StockApi;
    using Lib = Self::Lib;
    py::class_<StockApi, PyStockApi> cls(m, "StockApi", py::module_local());
    qx::guard_instances(cls);
    qx::def_trading_lifecycle<Self, Lib>(cls, &Lib::CreateStockApi, "createStockApi", "Stock.log");
#define QX_REQ(N) qx::def_request<&qx::request<Self, &Lib::Req##N>>(cls, "req" #N);
#include "qxstock/stock_requests.inc"
#define QX_CB QX_DEF_HOOK
#include "qx/td/stock_callbacks.inc"
}
