// The futures module's class: the library's callback sink, its library callbacks and its hooks.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/td/QXFutureApi.h"
#include "qxfuture/future_records.h"  // before the callbacks below use its tables
#include "qx/callbacks.h"
#include "qx/session.h"

namespace py = pybind11;

class FutureApi : public qx::Session<FutureApi, Quexlink::IFutureEvent, Quexlink::CFutureApi, Quexlink::CFutureRspInfoField> {
public:
    static constexpr const char* kCreate = "createFutureApi";
    FutureApi() : Session(kCreate) {}
    ~FutureApi() override { give_back_all(); }

    // The library callbacks, and the hooks in the same order: empty here, overridable from Python.
#define QX_CB QX_CALLBACK_AND_HOOK
#include "qx/td/future_callbacks.inc"
};
