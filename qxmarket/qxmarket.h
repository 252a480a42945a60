// The market-data module's class: the library's callback sink and its hooks; the lifecycle and the
// requests are registered in qxmarket.cpp on the shared library handle and request helper.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/callbacks.h"
#include "qx/library_handle.h"
#include "qx/md/QXMarketApi.h"
#include "qxmarket/market_records.h"  // before the callbacks below use its tables

namespace py = pybind11;

class MarketApi : public QXMARKET::CQXMarketDataSpi {
public:
    using Self = MarketApi;
    using Lib = QXMARKET::CQXMarketDataApi;
    using ErrorRecord = QXMARKET::CMarketRspInfoField;

    MarketApi() = default;
    // Destruction gives back every library object the instance is still registered with, so the
    // library cannot call into freed memory when a program drops an instance without exit().
    virtual ~MarketApi() { api.detach_all(); }

    // Library callbacks, in the interface's order.
#define QX_CB QX_OVERRIDE
#include "qx/md/market_callbacks.inc"

    // Hooks, in the same order; empty here, overridable from Python.
#define QX_CB QX_HOOK
#include "qx/md/market_callbacks.inc"

    qx::LibraryHandle<Lib, QXMARKET::CQXMarketDataSpi> api{"createMarketApi"};
};
