// The market-data module's class: the library's callback sink, its library callbacks and its hooks.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/md/QXMarketApi.h"
#include "qxmarket/market_records.h"  // before the callbacks below use its tables
#include "qx/callbacks.h"
#include "qx/session.h"

namespace py = pybind11;

class MarketApi : public qx::Session<MarketApi, QXMARKET::CQXMarketDataSpi, QXMARKET::CQXMarketDataApi, QXMARKET::CMarketRspInfoField> {
public:
    static constexpr const char* kCreate = "createMarketApi";
    MarketApi() : Session(kCreate) {}
    ~MarketApi() override { give_back_all(); }

    // The library callbacks, and the hooks in the same order: empty here, overridable from Python.
#define QX_CB QX_CALLBACK_AND_HOOK
#include "qx/md/market_callbacks.inc"
};
