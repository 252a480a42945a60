// The market-data module: trampolines, lifecycle, the quote subscription's code list, registration
// and entry point.
#include "qxmarket/qxmarket.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qx/class_guard.h"
#include "qx/module.h"
#include "qx/dict_read.h"
#include "qx/request.h"
#include "qxmarket/market_records.h"

class PyMarketApi : public MarketApi {
public:
    using MarketApi::MarketApi;
    // Unregister while the instance is still whole: a callback in flight may still dispatch to it.
    ~PyMarketApi() override { api.detach_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/md/market_callbacks.inc"
};

namespace {

using Self = MarketApi;
using Lib = Self::Lib;

// Slots of the subscription record's code list.
constexpr std::size_t maxTrcodeSize = std::extent_v<decltype(QXMARKET::CMarketReqMarketDataField::MarketTrcode)>;
constexpr std::size_t trcodeWidth = std::extent_v<decltype(QXMARKET::CMarketReqMarketDataField::MarketTrcode), 1>;

using Rec = QXMARKET::CMarketReqMarketDataField;

// One code into its slot: the bytes before its first zero byte, at most the slot's width less one.
void put_code(char* slot, const char* p, std::size_t size) {
    std::size_t len = std::min(strnlen(p, size), trcodeWidth - 1);
    std::memcpy(slot, p, len);
    slot[len] = 0;
}

// The common list, an exact list or tuple of str, bytes or bytearray, copied straight from its
// items. False when the binding layer's conversion must judge the value; the slots written so far
// are then written again or the record is dropped.
bool put_codes_directly(PyObject* v, Rec& rec) {
    if (!PyList_CheckExact(v) && !PyTuple_CheckExact(v)) return false;
    Py_ssize_t n = PySequence_Fast_GET_SIZE(v);
    PyObject** items = PySequence_Fast_ITEMS(v);
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        const char* p;
        Py_ssize_t size;
        if (PyUnicode_Check(item)) {
            p = PyUnicode_AsUTF8AndSize(item, &size);
            if (!p) {
                PyErr_Clear();
                return false;
            }
        } else if (PyBytes_Check(item)) {
            p = PyBytes_AS_STRING(item);
            size = PyBytes_GET_SIZE(item);
        } else if (PyByteArray_Check(item)) {
            p = PyByteArray_AS_STRING(item);
            size = PyByteArray_GET_SIZE(item);
        } else {
            return false;
        }
        if (static_cast<std::size_t>(i) < maxTrcodeSize) put_code(rec.MarketTrcode[i], p, static_cast<std::size_t>(size));
    }
    rec.MarketCount = static_cast<int>(std::min(static_cast<std::size_t>(n), maxTrcodeSize));
    return true;
}

// The subscription: the generic fill reads MarketType, SubscMode, ExchangeCode and
// ErrorDescription in record order, then the "MarketTrcode" list fills the code slots. The list
// converts as a whole (a sequence that is not str or bytes, of str, bytes or bytearray) before
// anything is sent, so a refused list sends nothing.
int reqMarketData(Self& self, const py::dict& req, int reqid) {
    static PyObject* const key = PyUnicode_InternFromString("MarketTrcode");
    if (!key) throw py::error_already_set();
    self.api.require();
    Rec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    qx::fill(qx::record<Rec>(), &rec, req);
    if (PyObject* v = qx::lookup(req.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        if (!put_codes_directly(v, rec)) {
            auto codes = py::cast<std::vector<std::string>>(keep);
            std::size_t n = std::min(codes.size(), maxTrcodeSize);
            for (std::size_t i = 0; i < n; ++i) put_code(rec.MarketTrcode[i], codes[i].data(), codes[i].size());
            rec.MarketCount = static_cast<int>(n);
        }
    }
    // Fetched again: reading the dict and the list may run Python code, and another thread may
    // have ended the session meanwhile.
    return self.api.call([&](Lib& lib) { return lib.ReqMarketData(&rec, reqid); });
}

}  // namespace

QX_MODULE(qxmarket, m) {
    py::class_<MarketApi, PyMarketApi> cls(m, "MarketApi", py::module_local());
    qx::guard_instances(cls);
    cls.def(py::init<>())
        .def("getVersion", [](Self&) { return std::string(Lib::GetVersion()); })
        .def(
            "createMarketApi",
            [](Self& self, bool recordLog, std::string logFileName, std::string isFutureMode) {
                // The library takes one mode character: the flag's first UTF-8 byte, zero when empty.
                char mode = isFutureMode.empty() ? '\0' : isFutureMode[0];
                self.api.adopt(Lib::CreateMarketApi(recordLog, logFileName.c_str(), mode), &self);
            },
            py::arg("recordLog"), py::arg("logFileName") = std::string(), py::arg("isFutureMode") = std::string("Y"))
        .def("init", [](Self& self) { return self.api.call_unlocked([](Lib& lib) { return lib.Init(); }); })
        .def("release", [](Self& self) { self.api.release(); })
        .def("exit", [](Self& self) { return self.api.exit(); })
        .def(
            "setHeartBeatTimeout",
            [](Self& self, int timeout, bool isStrictCheck) {
                self.api.call([&](Lib& lib) { lib.SetHeartBeatTimeout(timeout, isStrictCheck); });
            },
            py::arg("timeout"), py::arg("isStrictCheck") = true)
        .def("registerNameServer",
             [](Self& self, std::string address) { self.api.call([&](Lib& lib) { lib.RegisterNameServer(address.c_str()); }); });
    qx::def_request<&qx::request<Self, &Lib::ReqUserLogin>>(cls, "reqUserLogin");
    qx::def_request<&qx::request<Self, &Lib::ReqBrokerData>>(cls, "reqBrokerData");
    qx::def_request<&reqMarketData>(cls, "reqMarketData");
#define QX_CB QX_DEF_HOOK
#include "qx/md/market_callbacks.inc"
}
