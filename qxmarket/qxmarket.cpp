// The market-data module: trampolines, lifecycle, the quote subscription's code list, registration
// and entry point.
#include "qxmarket/qxmarket.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qx/qx.h"
#include "qxmarket/market_records.h"

class PyMarketApi : public MarketApi {
public:
    using MarketApi::MarketApi;
    // Unregister while the instance is still whole: a callback in flight may still dispatch to it.
    ~PyMarketApi() override { api.detach_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qxmarket/market_callbacks.inc"
#undef QX_CB
};

namespace {

using Self = MarketApi;
using Lib = Self::Lib;

// Slots of the subscription record's code list.
constexpr std::size_t maxTrcodeSize = std::extent_v<decltype(QXMARKET::CMarketReqMarketDataField::MarketTrcode)>;
constexpr std::size_t trcodeWidth = std::extent_v<decltype(QXMARKET::CMarketReqMarketDataField::MarketTrcode), 1>;

// The subscription: the generic fill reads MarketType, SubscMode, ExchangeCode and
// ErrorDescription in record order, then the "MarketTrcode" list fills the code slots. The list
// converts as a whole (a sequence that is not str or bytes, of str, bytes or bytearray) before
// anything is copied, so a refused list sends nothing.
int reqMarketData(Self& self, const py::dict& req, int reqid) {
    using Rec = QXMARKET::CMarketReqMarketDataField;
    static PyObject* const key = PyUnicode_InternFromString("MarketTrcode");
    if (!key) throw py::error_already_set();
    self.api.get();
    Rec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    qx::fill(qx::record<Rec>(), &rec, req);
    std::vector<std::string> codes;
    if (PyObject* v = qx::lookup(req.ptr(), key)) {
        py::object keep = py::reinterpret_steal<py::object>(v);
        codes = py::cast<std::vector<std::string>>(keep);
    }
    std::size_t n = std::min(codes.size(), maxTrcodeSize);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& code = codes[i];
        std::size_t len = std::min(strnlen(code.c_str(), code.size()), trcodeWidth - 1);
        std::memcpy(rec.MarketTrcode[i], code.data(), len);
        rec.MarketTrcode[i][len] = 0;
    }
    rec.MarketCount = static_cast<int>(n);
    // Fetched again: reading the dict and the list may run Python code, and another thread may
    // have ended the session meanwhile.
    return self.api.get().ReqMarketData(&rec, reqid);
}

}  // namespace

PYBIND11_MODULE(qxmarket, m) {
    py::class_<MarketApi, PyMarketApi> cls(m, "MarketApi", py::module_local());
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
        .def("init", [](Self& self) { return self.api.unlocked([](Lib& lib) { return lib.Init(); }); })
        .def("release", [](Self& self) { self.api.release(); })
        .def("exit", [](Self& self) { return self.api.exit(); })
        .def(
            "setHeartBeatTimeout",
            [](Self& self, int timeout, bool isStrictCheck) { self.api.get().SetHeartBeatTimeout(timeout, isStrictCheck); },
            py::arg("timeout"), py::arg("isStrictCheck") = true)
        .def("registerNameServer",
             [](Self& self, std::string address) { self.api.get().RegisterNameServer(address.c_str()); })
        .def("reqUserLogin", &qx::request<Self, &Lib::ReqUserLogin>)
        .def("reqBrokerData", &qx::request<Self, &Lib::ReqBrokerData>)
        .def("reqMarketData", &reqMarketData);
#define QX_CB QX_DEF_HOOK
#include "qxmarket/market_callbacks.inc"
#undef QX_CB
}
