// The futures module's class: the library's callback sink and its hooks; lifecycle and requests are
// registered from the shared helpers.
#pragma once

#include <pybind11/pybind11.h>

#include "qx/callbacks.h"
#include "qx/library_handle.h"
#include "qx/td/QXFutureApi.h"
#include "qxfuture/future_records.h"  // before the callbacks below use its tables

namespace py = pybind11;

class FutureApi : public Quexlink::IFutureEvent {
public:
    using Self = FutureApi;
    using Lib = Quexlink::CFutureApi;
    using ErrorRecord = Quexlink::CFutureRspInfoField;

    FutureApi() = default;
    // Destruction gives back every library object the instance is still registered with, so the
    // library cannot call into freed memory when a program drops an instance without exit().
    virtual ~FutureApi() { api.detach_all(); }

    // Library callbacks, in the interface's order.
#define QX_CB QX_OVERRIDE
#include "qx/td/future_callbacks.inc"

    // Hooks, in the same order; empty here, overridable from Python.
#define QX_CB QX_HOOK
#include "qx/td/future_callbacks.inc"

    qx::LibraryHandle<Lib, Quexlink::IFutureEvent> api{"createFutureApi"};
};
