// Expansions of a callback list (include/qx/td/*_callbacks.inc, include/qx/md/*_callbacks.inc): each line
// QX_CB(kind, Name, Record) becomes a library callback, a hook, a trampoline and a registration.
// The class using them defines `Self` (the module class) and `ErrorRecord` (the library's error
// record), as qx::Session does.
#pragma once

#include "qx/callback_frame.h"
#include "qx/override.h"

// Library callbacks: one line each into the callback frame.
#define QX_OVERRIDE_NONE(N, R) \
    void On##N() override { ::qx::deliver(this, &Self::on##N); }
#define QX_OVERRIDE_INT(N, R) \
    void On##N(int value) override { ::qx::deliver(this, &Self::on##N, value); }
#define QX_OVERRIDE_TWO_BOOLS(N, R) \
    void On##N(bool bFirstLogin, bool bHasSetQA) override { ::qx::deliver(this, &Self::on##N, bFirstLogin, bHasSetQA); }
#define QX_OVERRIDE_ERROR(N, R)                                                        \
    void On##N(ErrorRecord* pRspInfo, int iRequestID, bool bIsLast) override {         \
        ::qx::deliver(this, &Self::on##N, pRspInfo, iRequestID, bIsLast);              \
    }
#define QX_OVERRIDE_DATA(N, R)                                                         \
    void On##N(R* pData, ErrorRecord* pRspInfo, int iRequestID, bool bIsLast) override { \
        ::qx::deliver(this, &Self::on##N, pData, pRspInfo, iRequestID, bIsLast);       \
    }
#define QX_OVERRIDE_PUSH(N, R) \
    void On##N(R* pData) override { ::qx::deliver(this, &Self::on##N, pData); }
#define QX_OVERRIDE(kind, N, R) QX_OVERRIDE_##kind(N, R)

// Hooks: empty in the module class, overridable from Python.
#define QX_HOOK_NONE(N, R) virtual void on##N() {}
#define QX_HOOK_INT(N, R) virtual void on##N(int /*reqid*/) {}
#define QX_HOOK_TWO_BOOLS(N, R) virtual void on##N(bool /*FirstLogin*/, bool /*HasSetQA*/) {}
#define QX_HOOK_ERROR(N, R) virtual void on##N(const ::pybind11::dict& /*error*/, int /*reqid*/, bool /*last*/) {}
#define QX_HOOK_DATA(N, R) \
    virtual void on##N(const ::pybind11::dict& /*data*/, const ::pybind11::dict& /*error*/, int /*reqid*/, bool /*last*/) {}
#define QX_HOOK_PUSH(N, R) virtual void on##N(const ::pybind11::dict& /*data*/) {}
#define QX_HOOK(kind, N, R) QX_HOOK_##kind(N, R)

// Trampolines: one line each to the Python override of the same name.
#define QX_TRAMPOLINE_NONE(N, R) \
    void on##N() override { ::qx::call_override<Self>(this, "on" #N); }
#define QX_TRAMPOLINE_INT(N, R) \
    void on##N(int reqid) override { ::qx::call_override<Self>(this, "on" #N, reqid); }
#define QX_TRAMPOLINE_TWO_BOOLS(N, R) \
    void on##N(bool a, bool b) override { ::qx::call_override<Self>(this, "on" #N, a, b); }
#define QX_TRAMPOLINE_ERROR(N, R)                                                       \
    void on##N(const ::pybind11::dict& error, int reqid, bool last) override {          \
        ::qx::call_override<Self>(this, "on" #N, error, reqid, last);                    \
    }
#define QX_TRAMPOLINE_DATA(N, R)                                                                         \
    void on##N(const ::pybind11::dict& data, const ::pybind11::dict& error, int reqid, bool last) override { \
        ::qx::call_override<Self>(this, "on" #N, data, error, reqid, last);                               \
    }
#define QX_TRAMPOLINE_PUSH(N, R) \
    void on##N(const ::pybind11::dict& data) override { ::qx::call_override<Self>(this, "on" #N, data); }
#define QX_TRAMPOLINE(kind, N, R) QX_TRAMPOLINE_##kind(N, R)

// The module class's part of a line: the library callback and its hook. The hooks are the class's
// own virtual functions, in list order; the library callbacks override the interface's.
#define QX_CALLBACK_AND_HOOK(kind, N, R) QX_OVERRIDE(kind, N, R) QX_HOOK(kind, N, R)

// Registrations, in list order, on the class object `cls`.
#define QX_DEF_HOOK(kind, N, R) cls.def("on" #N, &Self::on##N);
