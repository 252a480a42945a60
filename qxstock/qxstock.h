// The stock module's class: the library's callback sink, its library callbacks and its hooks.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/td/QXStockApi.h"
#include "qxstock/stock_records.h"  // before the callbacks below use its tables
#include "qx/callbacks.h"
#include "qx/session.h"

namespace py = pybind11;

class StockApi : public qx::Session<StockApi, Quexlink::IStockEvent, Quexlink::CStockApi, Quexlink::CStockRspInfoField> {
public:
    static constexpr const char* kCreate = "createStockApi";
    StockApi() : Session(kCreate) {}
    ~StockApi() override { give_back_all(); }

    // The library callbacks, and the hooks in the same order: empty here, overridable from Python.
#define QX_CB QX_CALLBACK_AND_HOOK
#include "qx/td/stock_callbacks.inc"
};
