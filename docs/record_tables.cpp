// A Python module, built by docs/make_reference.py and never installed, that describes each
// module's requests, hooks and error record from the very tables and lists the module is built
// from (qx/reference.h).
#include <pybind11/pybind11.h>

#include "qx/reference.h"
#include "qxfuture/qxfuture.h"
#include "qxmarket/qxmarket.h"
#include "qxstock/qxstock.h"

namespace py = pybind11;

namespace {

template <class Self>
py::dict module(py::list requests, py::list hooks) {
    py::dict d;
    d["requests"] = requests;
    d["hooks"] = hooks;
    d["error"] = qx::reference::fields<typename Self::ErrorRecord>();
    return d;
}

py::dict future() {
    using Lib = FutureApi::Lib;
    py::list requests, hooks;
#define QX_REQ QX_REFERENCE_REQUEST
#include "qxfuture/future_requests.inc"
#define QX_CB QX_REFERENCE_HOOK
#include "qx/td/future_callbacks.inc"
    return module<FutureApi>(requests, hooks);
}

py::dict stock() {
    using Lib = StockApi::Lib;
    py::list requests, hooks;
#define QX_REQ QX_REFERENCE_REQUEST
#include "qxstock/stock_requests.inc"
#define QX_CB QX_REFERENCE_HOOK
#include "qx/td/stock_callbacks.inc"
    return module<StockApi>(requests, hooks);
}

py::dict market() {
    using Lib = MarketApi::Lib;
    py::list requests, hooks;
#define QX_REQ QX_REFERENCE_REQUEST
#define QX_REQ_STEP QX_REFERENCE_REQUEST_STEP
#include "qxmarket/market_requests.inc"
#define QX_CB QX_REFERENCE_HOOK
#include "qx/md/market_callbacks.inc"
    return module<MarketApi>(requests, hooks);
}

}  // namespace

PYBIND11_MODULE(record_tables, m) {
    m.def("describe", [] {
        py::dict d;
        d["qxfuture"] = future();
        d["qxstock"] = stock();
        d["qxmarket"] = market();
        return d;
    });
}
