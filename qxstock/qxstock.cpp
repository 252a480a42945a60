// The stock module: trampolines, registration and entry point.
#include "qxstock/qxstock.h"

#include "qx/lifecycle.h"
#include "qx/module.h"
#include "qx/request.h"

// The Python-side subclass that bind_class registers, whose trampolines let Python overrides of
// the hooks receive the callbacks.
class PyStockApi : public StockApi {
public:
    // Runs give_back_all while this most-derived object, trampolines included, is still whole;
    // StockApi's destructor calls it again afterwards.
    ~PyStockApi() override { give_back_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/td/stock_callbacks.inc"
};

QX_MODULE(qxstock, m) {
    using Self = StockApi;
    auto cls = qx::bind_class<Self, PyStockApi>(m, "StockApi");
    // The stock module's lifecycle: it is created through CreateStockApi, and its log name
    // defaults to "Stock.log".
    qx::def_trading_lifecycle(cls, &Self::Lib::CreateStockApi, "Stock.log");
#define QX_REQ QX_DEF_REQUEST
#include "qxstock/stock_requests.inc"
#define QX_CB QX_DEF_HOOK
#include "qx/td/stock_callbacks.inc"
}
