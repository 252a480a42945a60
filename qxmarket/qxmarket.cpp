// The market-data module: trampolines, the quote subscription's code list, registration and entry
// point.
#include "qxmarket/qxmarket.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qx/dict_read.h"
#include "qx/lifecycle.h"
#include "qx/module.h"
#include "qx/request.h"

class PyMarketApi : public MarketApi {
public:
    ~PyMarketApi() override { give_back_all(); }

#define QX_CB QX_TRAMPOLINE
#include "qx/md/market_callbacks.inc"
};

namespace {

using Self = MarketApi;
using Lib = Self::Lib;
using Subscription = QXMARKET::CMarketReqMarketDataField;

// Slots of the subscription record's code list.
constexpr std::size_t kCodeSlots = std::extent_v<decltype(Subscription::MarketTrcode)>;
constexpr std::size_t kCodeWidth = std::extent_v<decltype(Subscription::MarketTrcode), 1>;

// The common list, an exact list or tuple of str, bytes or bytearray, copied straight from its
// items. False when the binding layer's conversion must judge the value; the slots written so far
// are then written again or the record is dropped.
bool put_codes_directly(PyObject* v, Subscription& rec) {
    if (!PyList_CheckExact(v) && !PyTuple_CheckExact(v)) return false;
    Py_ssize_t n = PySequence_Fast_GET_SIZE(v);
    PyObject** items = PySequence_Fast_ITEMS(v);
    for (Py_ssize_t i = 0; i < n; ++i) {
        const char* p;
        std::size_t size;
        if (!qx::text_bytes(items[i], p, size)) return false;
        if (static_cast<std::size_t>(i) < kCodeSlots) qx::put_text(rec.MarketTrcode[i], kCodeWidth, p, size);
    }
    rec.MarketCount = static_cast<int>(std::min(static_cast<std::size_t>(n), kCodeSlots));
    return true;
}

// The subscription's step after the generic fill (MarketType, SubscMode, ExchangeCode and
// ErrorDescription): the "MarketTrcode" list fills the code slots. The list converts as a whole (a
// sequence that is not str or bytes, of str, bytes or bytearray) before anything is sent, so a
// refused list sends nothing.
void put_codes(Subscription& rec, const py::dict& req) {
    static PyObject* const key = PyUnicode_InternFromString("MarketTrcode");
    if (!key) throw py::error_already_set();
    py::object v = qx::lookup(req, key);
    if (!v) return;
    if (put_codes_directly(v.ptr(), rec)) return;
    std::vector<std::string> codes;
    try {
        codes = py::cast<std::vector<std::string>>(v);
    } catch (const py::builtin_exception& e) {
        qx::refused(e, key, "list of str");
    }
    std::size_t n = std::min(codes.size(), kCodeSlots);
    for (std::size_t i = 0; i < n; ++i) qx::put_text(rec.MarketTrcode[i], kCodeWidth, codes[i].data(), codes[i].size());
    rec.MarketCount = static_cast<int>(n);
}

}  // namespace

QX_MODULE(qxmarket, m) {
    auto cls = qx::bind_class<MarketApi, PyMarketApi>(m, "MarketApi");
    qx::def_lifecycle<true>(
        cls,
        [](Self& self, bool recordLog, std::string logFileName, std::string isFutureMode) {
            // The library takes one mode character: the flag's first UTF-8 byte, zero when empty.
            char mode = isFutureMode.empty() ? '\0' : isFutureMode[0];
            self.api.adopt(Lib::CreateMarketApi(recordLog, logFileName.c_str(), mode), &self);
        },
        std::make_tuple(py::arg("recordLog"), py::arg("logFileName") = std::string(),
                        py::arg("isFutureMode") = std::string("Y")),
        [](Self& self, int timeout, bool isStrictCheck) {
            self.api.call([&](Lib& lib) { lib.SetHeartBeatTimeout(timeout, isStrictCheck); });
        },
        std::make_tuple(py::arg("timeout"), py::arg("isStrictCheck") = true));
#define QX_REQ QX_DEF_REQUEST
#define QX_REQ_STEP QX_DEF_REQUEST_STEP
#include "qxmarket/market_requests.inc"
#define QX_CB QX_DEF_HOOK
#include "qx/md/market_callbacks.inc"
}
