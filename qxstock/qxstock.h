// The stock module's class: the library's callback sink and its hooks; lifecycle and requests are
// registered from the shared helpers.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/callbacks.h"
#include "qx/library_handle.h"
#include "qx/td/QXStockApi.h"
#include "qxstock/stock_records.h"  // before the callbacks below use its tables

namespace py = pybind11;

class StockApi : public Quexlink::IStockEvent {
public:
    using Self = StockApi;
    using Lib = Quexlink::CStockApi;
    using ErrorRecord = Quexlink::CStockRspInfoField;

    StockApi() = default;
    // Destruction gives back every library object the instance is still registered with, so the
    // library cannot call into freed memory when a program drops an instance without exit().
    virtual ~StockApi() { api.detach_all(); }

    // Library callbacks, in the interface's order.
#define QX_CB QX_OVERRIDE
#include "qx/td/stock_callbacks.inc"

    // Hooks, in the same order; empty here, overridable from Python.
#define QX_CB QX_HOOK
#include "qx/td/stock_callbacks.inc"

    qx::LibraryHandle<Lib, Quexlink::IStockEvent> api{"createStockApi"};
};
