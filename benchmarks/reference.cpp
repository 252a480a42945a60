// The yardstick: the benchmarked callbacks and requests written directly against CPython's C API,
// as a careful author would (kept interned keys and names, PyGILState, vectorcall, METH_FASTCALL).
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "qx/td/QXFutureApi.h"
#if defined(QXREF_MARKET)
#include "qx/md/QXMarketApi.h"
#endif

namespace {

// ---- record to dict -----------------------------------------------------------------------------

template <std::size_t N>
inline PyObject* TEXT(const char (&f)[N]) {
    // strnlen stops at the first zero byte but never reads past the N bytes of the array, so a
    // field filled to its last byte with no terminator still decodes as N bytes. Bytes that are
    // not valid UTF-8 give null with a decode error, and put then ends the record's conversion.
    return PyUnicode_DecodeUTF8(f, static_cast<Py_ssize_t>(strnlen(f, N)), nullptr);
}
// The cast to unsigned char maps bytes above 0x7F to code points 128 to 255 instead of negative
// ordinals. For example, the char value -1 becomes 255, U+00FF.
inline PyObject* CHAR(char c) {
    return PyUnicode_FromOrdinal(static_cast<unsigned char>(c));
}
inline PyObject* INT(int v) {
    return PyLong_FromLong(v);
}
// Each converter returns a new reference, or null with a Python error set. put consumes whichever
// it gets.
inline PyObject* I64(std::int64_t v) {
    return PyLong_FromLongLong(v);
}
// TradeDay is a 32-bit unsigned date, so the unsigned form keeps values above INT_MAX positive.
inline PyObject* U32(std::uint32_t v) {
    return PyLong_FromUnsignedLong(v);
}
inline PyObject* U64(std::uint64_t v) {
    return PyLong_FromUnsignedLongLong(v);
}
inline PyObject* DBL(double v) {
    return PyFloat_FromDouble(v);
}

// Steals `v`.
inline bool put(PyObject* d, PyObject* key, PyObject* v) {
    // A null value means its converter already set the error. Returning false stops the rest of
    // the && chain built by QXREF_PUT at this field.
    if (!v) return false;
    int rc = PyDict_SetItem(d, key, v);
    // PyDict_SetItem takes its own reference on success, so the converter's reference is dropped
    // whether or not the insert worked.
    Py_DECREF(v);
    return rc == 0;
}

// ---- dict to record -----------------------------------------------------------------------------

// New reference to the value under `key`, or null with no error when the key is absent.
inline PyObject* lookup(PyObject* d, PyObject* key, bool& failed) {
    // On an exact dict, GetItemWithError returns a borrowed reference. It is increfed so both
    // paths hand back a new reference.
    if (PyDict_CheckExact(d)) {
        PyObject* v = PyDict_GetItemWithError(d, key);
        if (!v) {
            // Null with no error pending means the key is absent. failed stays false, and the
            // caller leaves the field as the zeroed record has it.
            failed = PyErr_Occurred() != nullptr;
            return nullptr;
        }
        Py_INCREF(v);
        return v;
    }
    // Dict subclasses reach this path because request_args accepts them through PyDict_Check.
    // Contains and then GetItem go through any overridden __contains__ and __getitem__, at the
    // cost of two lookups.
    int has = PyDict_Contains(d, key);
    if (has <= 0) {
        // A result of 0 is an absent key, not a failure. Only -1 carries a Python error.
        failed = has < 0;
        return nullptr;
    }
    PyObject* v = PyObject_GetItem(d, key);
    failed = v == nullptr;
    return v;
}

// An absent key returns true and leaves the field untouched. Callers zero the record first, so
// such a field stays an empty string.
template <std::size_t N>
bool get_TEXT(PyObject* d, PyObject* key, char (&f)[N]) {
    bool failed = false;
    PyObject* v = lookup(d, key, failed);
    if (!v) return !failed;
    const char* p;
    Py_ssize_t n;
    if (PyUnicode_Check(v)) {
        // PyUnicode_AsUTF8AndSize can fail, for example on a lone surrogate. p is then null with
        // the error set, and the function returns false.
        p = PyUnicode_AsUTF8AndSize(v, &n);
    } else if (PyBytes_Check(v)) {
        p = PyBytes_AS_STRING(v);
        n = PyBytes_GET_SIZE(v);
    } else if (PyByteArray_Check(v)) {
        p = PyByteArray_AS_STRING(v);
        n = PyByteArray_GET_SIZE(v);
    } else {
        PyErr_Format(PyExc_RuntimeError, "Unable to cast Python instance of type %R", Py_TYPE(v));
        p = nullptr;
    }
    if (p) {
        std::size_t len = static_cast<std::size_t>(n);
        // The copy stops at the first embedded zero byte, as a C string would. For example,
        // b"AB\0CD" stores "AB".
        if (const void* z = std::memchr(p, 0, len)) len = static_cast<std::size_t>(static_cast<const char*>(z) - p);
        // At most N-1 bytes are kept so the terminator always fits. A 300-byte value in a 256-byte
        // field keeps its first 255 bytes.
        if (len > N - 1) len = N - 1;
        std::memcpy(f, p, len);
        f[len] = 0;
    }
    Py_DECREF(v);
    return p != nullptr;
}

bool get_INT(PyObject* d, PyObject* key, int& f) {
    bool failed = false;
    PyObject* v = lookup(d, key, failed);
    if (!v) return !failed;
    long x = -1;
    if (PyFloat_Check(v)) {
        PyErr_Format(PyExc_RuntimeError, "Unable to cast Python instance of type %R", Py_TYPE(v));
    } else {
        x = PyLong_AsLong(v);
        // Where long is 64 bits, a value such as 2**31 passes PyLong_AsLong but is outside int and
        // gets a RuntimeError. The -1-with-error case keeps the error PyLong_AsLong set.
        if (!(x == -1 && PyErr_Occurred()) && (x < INT_MIN || x > INT_MAX))
            PyErr_SetString(PyExc_RuntimeError, "Unable to cast Python instance of type int");
    }
    Py_DECREF(v);
    // This one check covers the float, conversion and range failures. f is written only when none
    // occurred.
    if (PyErr_Occurred()) return false;
    f = static_cast<int>(x);
    return true;
}

bool get_CHAR(PyObject* d, PyObject* key, char& f) {
    bool failed = false;
    PyObject* v = lookup(d, key, failed);
    if (!v) return !failed;
    bool ok = false;
    // A one-character str below U+0100 is stored as that single byte, not as UTF-8, so 'é'
    // (U+00E9) becomes byte 0xE9. An empty or longer str, a one-byte bytes excepted, raises
    // ValueError, as does any bytearray.
    if (PyUnicode_Check(v) && PyUnicode_GET_LENGTH(v) == 1 && PyUnicode_READ_CHAR(v, 0) < 0x100) {
        f = static_cast<char>(PyUnicode_READ_CHAR(v, 0));
        ok = true;
    } else if (PyBytes_Check(v) && PyBytes_GET_SIZE(v) == 1) {
        f = PyBytes_AS_STRING(v)[0];
        ok = true;
    } else {
        PyErr_SetString(PyExc_ValueError, "Expected a character");
    }
    Py_DECREF(v);
    return ok;
}

// ---- record descriptions: (kind, field) in record order -------------------------------------------

#define QXREF_ERROR(X) X(INT, ErrorID) X(TEXT, ErrorMsg)

// Each X(kind, field) entry picks the converter used when building a dict (TEXT, INT, ...) and the
// get_kind reader used when filling a record. The names array and the key pointer walk the same
// list, so entry order fixes which interned key pairs with which field.
#define QXREF_ACCOUNT(X)                                                                                   \
    X(TEXT, UserId) X(TEXT, UserName) X(TEXT, UserType) X(TEXT, LoginPwd) X(TEXT, AccountNo)               \
    X(TEXT, TradePwd) X(TEXT, IsSimulation) X(TEXT, FrontendIp) X(TEXT, FrontendPort) X(TEXT, CurrencyNo) \
    X(TEXT, UserState) X(TEXT, SelAll) X(TEXT, Strategy) X(TEXT, Inner) X(TEXT, YingSun)                  \
    X(TEXT, ChaoDan) X(TEXT, Option) X(TEXT, CmeMarket) X(TEXT, CmeCOMEXMarket) X(TEXT, CmeNYMEXMarket)   \
    X(TEXT, CmeCBTMarket) X(TEXT, IceUSMarket) X(TEXT, IceECMarket) X(TEXT, IceEFMarket)                  \
    X(TEXT, CanTradeStockHK) X(TEXT, CanTradeStockAM) X(TEXT, MultiLogin) X(TEXT, SellStockHK)            \
    X(TEXT, SellStockAM) X(TEXT, CanTradeStockKRX) X(TEXT, HkexMarket) X(TEXT, IdNumber)                  \
    X(TEXT, HkexMarketFee) X(TEXT, IsProfessional) X(TEXT, IsOverSea) X(TEXT, IsFirstLogin)               \
    X(TEXT, UserMobile) X(TEXT, HasSetQA) X(TEXT, CanTradeStockSGXQ) X(TEXT, ExistMac) X(TEXT, RatioINE)  \
    X(TEXT, EurexMarket) X(TEXT, HkexIsOverMaxTerminal) X(TEXT, HkexOverMoney) X(TEXT, CanTradeStockAU)   \
    X(TEXT, NyFlag)

// The kinds must match the field types, because INT(r->name) or DBL(r->name) passes the field
// straight to PyLong_FromLong or PyFloat_FromDouble.
#define QXREF_ORDER(X)                                                                                     \
    X(TEXT, LocalNo) X(TEXT, ExchangeCode) X(TEXT, ContractCode) X(TEXT, OrderNo) X(INT, OrderQty)         \
    X(INT, FilledQty) X(DBL, FilledAvgPrice) X(INT, LongPositionQty) X(DBL, LongPosAveragePrx)            \
    X(DBL, CNLongPosAveragePrx) X(INT, ShortPositionQty) X(DBL, ShortPosAveragePrx)                       \
    X(DBL, CNShortPosAveragePrx) X(TEXT, IsCanceled) X(DBL, FilledTotalFee) X(INT, SequenceNo)            \
    X(TEXT, AccountNo) X(TEXT, PositionType) X(DBL, LongPosMargin) X(DBL, ShortPosMargin)                 \
    X(DBL, CurrPrice) X(DBL, ProfitLoss)

// When filling this record, even quantities and prices are TEXT, so callers must pass them as str
// or bytes. IsProgram must be an int and ContractCategory a single character.
#define QXREF_ORDER_INSERT(X)                                                                              \
    X(TEXT, UserId) X(TEXT, AccountNo) X(TEXT, LocalNo) X(TEXT, ExchangeCode) X(TEXT, ContractCode)       \
    X(TEXT, BidAskFlag) X(TEXT, OpenCloseFlag) X(TEXT, OrderQty) X(TEXT, OrderPrice) X(TEXT, OrderType)   \
    X(TEXT, TriggerPrice) X(TEXT, TIF) X(TEXT, StrategyId) X(TEXT, MaxShow) X(TEXT, MinQty)               \
    X(TEXT, Tag50) X(TEXT, ErrorDescription) X(INT, IsProgram) X(TEXT, OrgOrderLocationID)               \
    X(CHAR, ContractCategory)

#if defined(QXREF_MARKET)
// Every quote value is TEXT, matching a record made entirely of 256-byte strings.
#define QXREF_QUOTE(X)                                                                                     \
    X(TEXT, ExchangeCode) X(TEXT, TreatyCode) X(TEXT, BuyPrice) X(TEXT, BuyNumber) X(TEXT, SalePrice)     \
    X(TEXT, SaleNumber) X(TEXT, CurrPrice) X(TEXT, CurrNumber) X(TEXT, High) X(TEXT, Low) X(TEXT, Open)  \
    X(TEXT, IntradaySettlePrice) X(TEXT, Close) X(TEXT, Time) X(TEXT, FilledNum) X(TEXT, HoldNum)         \
    X(TEXT, BuyPrice2) X(TEXT, BuyPrice3) X(TEXT, BuyPrice4) X(TEXT, BuyPrice5) X(TEXT, BuyNumber2)       \
    X(TEXT, BuyNumber3) X(TEXT, BuyNumber4) X(TEXT, BuyNumber5) X(TEXT, SalePrice2) X(TEXT, SalePrice3)   \
    X(TEXT, SalePrice4) X(TEXT, SalePrice5) X(TEXT, SaleNumber2) X(TEXT, SaleNumber3)                     \
    X(TEXT, SaleNumber4) X(TEXT, SaleNumber5) X(TEXT, HideBuyPrice) X(TEXT, HideBuyNumber)                \
    X(TEXT, HideSalePrice) X(TEXT, HideSaleNumber) X(TEXT, LimitDownPrice) X(TEXT, LimitUpPrice)          \
    X(TEXT, TradeDay) X(TEXT, BuyPrice6) X(TEXT, BuyPrice7) X(TEXT, BuyPrice8) X(TEXT, BuyPrice9)         \
    X(TEXT, BuyPrice10) X(TEXT, BuyNumber6) X(TEXT, BuyNumber7) X(TEXT, BuyNumber8) X(TEXT, BuyNumber9)  \
    X(TEXT, BuyNumber10) X(TEXT, SalePrice6) X(TEXT, SalePrice7) X(TEXT, SalePrice8) X(TEXT, SalePrice9) \
    X(TEXT, SalePrice10) X(TEXT, SaleNumber6) X(TEXT, SaleNumber7) X(TEXT, SaleNumber8)                   \
    X(TEXT, SaleNumber9) X(TEXT, SaleNumber10) X(TEXT, TradeFlag) X(TEXT, DataTimestamp)                  \
    X(TEXT, DataSourceId) X(TEXT, CanSellVol) X(TEXT, QuoteType) X(TEXT, AggressorSide)                   \
    X(TEXT, PreSettlementPrice)

// The kinds follow the snapshot's typed fields: DBL for prices, I64 for 64-bit volumes, U64 for
// the date-time Time and U32 for TradeDay.
#define QXREF_SNAP(X)                                                                                      \
    X(TEXT, ExchangeCode) X(TEXT, TreatyCode) X(DBL, BuyPrice) X(I64, BuyNumber) X(DBL, SalePrice)        \
    X(I64, SaleNumber) X(DBL, CurrPrice) X(I64, CurrNumber) X(U64, Time) X(I64, FilledNum) X(I64, HoldNum) \
    X(DBL, BuyPrice2) X(DBL, BuyPrice3) X(DBL, BuyPrice4) X(DBL, BuyPrice5) X(I64, BuyNumber2)            \
    X(I64, BuyNumber3) X(I64, BuyNumber4) X(I64, BuyNumber5) X(DBL, SalePrice2) X(DBL, SalePrice3)        \
    X(DBL, SalePrice4) X(DBL, SalePrice5) X(I64, SaleNumber2) X(I64, SaleNumber3) X(I64, SaleNumber4)     \
    X(I64, SaleNumber5) X(DBL, HideBuyPrice) X(I64, HideBuyNumber) X(DBL, HideSalePrice)                  \
    X(I64, HideSaleNumber) X(U32, TradeDay) X(DBL, BuyPrice6) X(DBL, BuyPrice7) X(DBL, BuyPrice8)         \
    X(DBL, BuyPrice9) X(DBL, BuyPrice10) X(I64, BuyNumber6) X(I64, BuyNumber7) X(I64, BuyNumber8)         \
    X(I64, BuyNumber9) X(I64, BuyNumber10) X(DBL, SalePrice6) X(DBL, SalePrice7) X(DBL, SalePrice8)       \
    X(DBL, SalePrice9) X(DBL, SalePrice10) X(I64, SaleNumber6) X(I64, SaleNumber7) X(I64, SaleNumber8)    \
    X(I64, SaleNumber9) X(I64, SaleNumber10) X(TEXT, DataSourceId) X(DBL, Turnover)

// The subscription's fields read by key; the code list is read on its own.
#define QXREF_SUBSCRIBE(X) X(CHAR, MarketType) X(CHAR, SubscMode) X(TEXT, ExchangeCode) X(TEXT, ErrorDescription)
#endif

// Stringizing the field name makes each dict key exactly the C field name, for example "OrderQty".
#define QXREF_NAME(kind, name) #name,
// With the leading `true`, the expansion becomes `true && put(...) && put(...)`. It runs field by
// field in list order, and k advances one interned key per field, so it stays in step with the
// names array.
#define QXREF_PUT(kind, name) &&put(d, *k++, kind(r->name))
// Same chain as QXREF_PUT, stopping at the first get_kind that returns false and leaving later
// fields as they were.
#define QXREF_GET(kind, name) &&get_##kind(d, *k++, r->name)

// Pairs a names table with its key array so one loop in module init can intern every table.
struct Keys {
    const char* const* names;
    std::size_t count;
    // make_keys fills this array with interned strings. That must happen before any dict is built
    // or filled, since the conversions index it directly.
    PyObject** keys;
};

// Record to a new dict, straight-line code per field; `fn(nullptr)` gives the empty dict.
#define QXREF_TO_DICT(fn, Type, LIST)                                   \
    const char* const fn##_names[] = {LIST(QXREF_NAME)};                \
    PyObject* fn##_keys[std::size(fn##_names)];                         \
    PyObject* fn(const Type* r) {                                       \
        PyObject* d = PyDict_New();                                     \
        if (!d || !r) return d;                                         \
        PyObject* const* k = fn##_keys;                                 \
        if (true LIST(QXREF_PUT)) return d;                             \
        Py_DECREF(d);                                                   \
        return nullptr;                                                 \
    }

// Dict to a zeroed record; false with a Python error at the first value that does not convert.
#define QXREF_FILL(fn, Type, LIST)                                      \
    const char* const fn##_names[] = {LIST(QXREF_NAME)};                \
    PyObject* fn##_keys[std::size(fn##_names)];                         \
    bool fn(PyObject* d, Type* r) {                                     \
        PyObject* const* k = fn##_keys;                                 \
        return true LIST(QXREF_GET);                                    \
    }

// Each expansion defines a names array, a key array of the same length and the function. Because
// error_dict(nullptr) returns an empty dict, a hook gets {} when the library passes no error
// record.
QXREF_TO_DICT(error_dict, Quexlink::CFutureRspInfoField, QXREF_ERROR)
QXREF_TO_DICT(account_dict, Quexlink::CFutureRspAccountField, QXREF_ACCOUNT)
QXREF_TO_DICT(order_dict, Quexlink::CFutureRtnOrderField, QXREF_ORDER)
QXREF_FILL(fill_order_insert, Quexlink::CFutureReqOrderInsertField, QXREF_ORDER_INSERT)

#if defined(QXREF_MARKET)
QXREF_TO_DICT(quote_dict, QXMARKET::CMarketRtnMarketDataField, QXREF_QUOTE)
QXREF_TO_DICT(snap_dict, QXMARKET::CMarketRtnSnapDataField, QXREF_SNAP)
QXREF_FILL(fill_subscribe, QXMARKET::CMarketReqMarketDataField, QXREF_SUBSCRIBE)
#endif

#define QXREF_KEYS(fn) Keys{fn##_names, std::size(fn##_names), fn##_keys}

bool make_keys(const Keys& k) {
    // Interns names in order and stops at the first failure with the Python error set. Module init
    // then returns null.
    for (std::size_t i = 0; i < k.count; ++i)
        if (!(k.keys[i] = PyUnicode_InternFromString(k.names[i]))) return false;
    return true;
}

// ---- hook calls -----------------------------------------------------------------------------------

PyObject* name_onRspAccount;
// The interned hook names are created once in PyInit_qxref. PyObject_VectorcallMethod can then
// look them up on each callback without building a new string.
PyObject* name_onRtnOrder;

// Calls self.<name>(data, error, reqid, last); steals both dicts.
void call_hook(PyObject* self, PyObject* name, PyObject* data, PyObject* error, int reqid, bool last) {
    // A missing dict means a conversion failed with an error set. Both are released, since
    // Py_XDECREF accepts null, and the error is printed because a library callback has no way to
    // raise it.
    if (!data || !error) {
        Py_XDECREF(data);
        Py_XDECREF(error);
        PyErr_Print();
        return;
    }
    PyObject* id = PyLong_FromLong(reqid);
    if (id) {
        // PyObject_VectorcallMethod looks up `name` on args[0] and calls it with the other four,
        // so nargs counts self. The call is self.name(data, error, reqid, last).
        PyObject* args[] = {self, data, error, id, last ? Py_True : Py_False};
        PyObject* r = PyObject_VectorcallMethod(name, args, 5, nullptr);
        // The hook's return value is ignored. A null result leaves its exception pending for the
        // print below.
        Py_XDECREF(r);
        Py_DECREF(id);
    }
    // Prints and clears a failure of PyLong_FromLong or of the hook, so no exception stays pending
    // when control returns to the library.
    if (PyErr_Occurred()) PyErr_Print();
    Py_DECREF(data);
    Py_DECREF(error);
}

// ---- an object holding one library object and its sink, for either library ---------------------

// `make` is the library's factory as the benchmark calls it.
template <class Lib, class Sink, Lib* (*make)()>
struct Ref {
    // The header must come first so a Ref* and the PyObject* Python passes around point at the
    // same place.
    PyObject_HEAD
    Sink* sink;
    // Null when no library object is held. create sets it, and detach clears it.
    Lib* api;

    // api is cleared before any library call, so a second detach returns at once. The sink is
    // unregistered before Release, so it stops receiving callbacks. Both calls run without the
    // GIL, so library threads that take it inside callbacks are not held up meanwhile.
    static void detach(Ref* self) {
        if (!self->api) return;
        Lib* api = self->api;
        self->api = nullptr;
        Py_BEGIN_ALLOW_THREADS
        api->RegisterSpi(nullptr);
        api->Release();
        Py_END_ALLOW_THREADS
    }

    // The sink gets a borrowed pointer to the new object and lives exactly as long as it. tp_alloc
    // zero-fills the object, so api is already null before it is set.
    static PyObject* tp_new(PyTypeObject* type, PyObject*, PyObject*) {
        auto* self = reinterpret_cast<Ref*>(type->tp_alloc(type, 0));
        if (!self) return nullptr;
        self->sink = new (std::nothrow) Sink(reinterpret_cast<PyObject*>(self));
        self->api = nullptr;
        if (!self->sink) {
            // Py_DECREF runs tp_dealloc on the half-built object. With api null and sink null,
            // detach returns at once and deleting the null sink does nothing.
            Py_DECREF(self);
            return PyErr_NoMemory();
        }
        return reinterpret_cast<PyObject*>(self);
    }

    static void tp_dealloc(PyObject* o) {
        auto* self = reinterpret_cast<Ref*>(o);
        // detach runs first, so the library no longer holds the sink when it is deleted.
        detach(self);
        delete self->sink;
        Py_TYPE(o)->tp_free(o);
    }

    // Any earlier library object is released before a new one is made. If the factory returns
    // null, RuntimeError is raised and the object is left with no library object. The sink is
    // registered only after api is stored.
    static PyObject* create(PyObject* o, PyObject*) {
        auto* self = reinterpret_cast<Ref*>(o);
        detach(self);
        Lib* api = make();
        if (!api) return PyErr_Format(PyExc_RuntimeError, "no library object");
        self->api = api;
        Py_BEGIN_ALLOW_THREADS
        api->RegisterSpi(self->sink);
        Py_END_ALLOW_THREADS
        Py_RETURN_NONE;
    }

    // Safe to call repeatedly or before create, since detach returns at once when api is null.
    static PyObject* exit(PyObject* o, PyObject*) {
        detach(reinterpret_cast<Ref*>(o));
        Py_RETURN_NONE;
    }

    // The Python type: create, exit and the one request `name`.
    static PyTypeObject type(const char* type_name, const char* name, _PyCFunctionFast request) {
        // Static storage gives one method table per Ref instantiation, which the type object keeps
        // pointing at. The request function has the METH_FASTCALL signature, so it is cast through
        // a plain function pointer to PyCFunction, and the flag tells CPython how to call it.
        static PyMethodDef methods[] = {
            {"create", create, METH_NOARGS, nullptr},
            {"exit", exit, METH_NOARGS, nullptr},
            {name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(request)), METH_FASTCALL, nullptr},
            {nullptr, nullptr, 0, nullptr},
        };
        // Fields not set here stay zero, and PyType_Ready fills them in. The base type defines no
        // hook methods, so hooks called by name such as onRtnOrder must come from a Python
        // subclass, which Py_TPFLAGS_BASETYPE allows.
        PyTypeObject t{PyVarObject_HEAD_INIT(nullptr, 0)};
        t.tp_name = type_name;
        t.tp_basicsize = sizeof(Ref);
        t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
        t.tp_new = tp_new;
        t.tp_dealloc = tp_dealloc;
        t.tp_methods = methods;
        return t;
    }
};

// ---- the futures sink and its Python type ----------------------------------------------------------

class FutureSink final : public Quexlink::IFutureEvent {
public:
    explicit FutureSink(PyObject* self) : self_(self) {}

    void OnRspAccount(Quexlink::CFutureRspAccountField* p, Quexlink::CFutureRspInfoField* e, int id,
                      bool last) override {
        // Library threads hold no GIL. PyGILState_Ensure takes it, creating a thread state for a
        // thread Python has not seen, and the matching Release must follow.
        PyGILState_STATE g = PyGILState_Ensure();
        PyObject* data = account_dict(p);
        // The error dict is built only if the data dict succeeded. A failed data conversion
        // therefore reaches call_hook with its own error intact, and call_hook prints it without
        // calling the hook.
        call_hook(self_, name_onRspAccount, data, data ? error_dict(e) : nullptr, id, last);
        PyGILState_Release(g);
    }

    void OnRtnOrder(Quexlink::CFutureRtnOrderField* p, Quexlink::CFutureRspInfoField* e, int id,
                    bool last) override {
        PyGILState_STATE g = PyGILState_Ensure();
        PyObject* data = order_dict(p);
        call_hook(self_, name_onRtnOrder, data, data ? error_dict(e) : nullptr, id, last);
        PyGILState_Release(g);
    }

private:
    PyObject* self_;  // borrowed: the object unregisters the sink before it goes
};

// Called by Ref::create each time create() runs.
Quexlink::CFutureApi* make_future_api() {
    return Quexlink::CFutureApi::CreateFutureApi(false, "", "");
}

using FutureRef = Ref<Quexlink::CFutureApi, FutureSink, make_future_api>;

// Returns the reqid, or -1 with TypeError when the arguments are not (dict, 32-bit int).
bool request_args(PyObject* const* args, Py_ssize_t nargs, int& reqid) {
    // PyDict_Check and PyLong_Check both accept subclasses, so a dict subclass or True (as reqid
    // 1) passes.
    if (nargs != 2 || !PyDict_Check(args[0]) || !PyLong_Check(args[1])) {
        PyErr_SetString(PyExc_TypeError, "incompatible function arguments");
        return false;
    }
    long id = PyLong_AsLong(args[1]);
    // An overflow from PyLong_AsLong is cleared and replaced, so wrong types and out-of-range ids
    // raise the same TypeError. For example, 2**31 fails the range check where long is 64 bits.
    if ((id == -1 && PyErr_Occurred()) || id < INT_MIN || id > INT_MAX) {
        PyErr_Clear();
        PyErr_SetString(PyExc_TypeError, "incompatible function arguments");
        return false;
    }
    reqid = static_cast<int>(id);
    return true;
}

PyObject* FutureRef_reqOrderInsert(PyObject* o, PyObject* const* args, Py_ssize_t nargs) {
    auto* self = reinterpret_cast<FutureRef*>(o);
    int reqid;
    if (!request_args(args, nargs, reqid)) return nullptr;
    // Arguments are checked before the library object, so bad arguments raise TypeError even after
    // exit().
    if (!self->api) return PyErr_Format(PyExc_RuntimeError, "no library object");
    Quexlink::CFutureReqOrderInsertField rec;
    // The record is zeroed because fill_order_insert skips absent keys. Fields the dict omits are
    // then zero and their text empty.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    if (!fill_order_insert(args[0], &rec)) return nullptr;
    // The library's bool result comes back as a Python bool.
    return PyBool_FromLong(self->api->ReqOrderInsert(&rec, reqid));
}

// Built during static initialization. add_type runs PyType_Ready on it when the module loads.
PyTypeObject FutureRefType = FutureRef::type("qxref.FutureRef", "reqOrderInsert", FutureRef_reqOrderInsert);

#if defined(QXREF_MARKET)
// ---- the market-data sink and its Python type ------------------------------------------------------

PyObject* name_onRtnMarketData;
PyObject* name_onRtnSnapData;
// The code list is not in QXREF_SUBSCRIBE, so its key is interned on its own and read by
// fill_codes.
PyObject* key_MarketTrcode;

// Calls self.<name>(data); steals the dict.
void call_push(PyObject* self, PyObject* name, PyObject* data) {
    // A null dict means the conversion failed with an error set. The check below prints it, so the
    // hook is not called. The hook's return value is ignored.
    if (data) {
        PyObject* args[] = {self, data};
        PyObject* r = PyObject_VectorcallMethod(name, args, 2, nullptr);
        Py_XDECREF(r);
        Py_DECREF(data);
    }
    if (PyErr_Occurred()) PyErr_Print();
}

class MarketSink final : public QXMARKET::CQXMarketDataSpi {
public:
    explicit MarketSink(PyObject* self) : self_(self) {}

    // quote_dict(nullptr) gives an empty dict, so a null record reaches the hook as {}.
    void OnRtnMarketData(QXMARKET::CMarketRtnMarketDataField* p) override {
        PyGILState_STATE g = PyGILState_Ensure();
        call_push(self_, name_onRtnMarketData, quote_dict(p));
        PyGILState_Release(g);
    }

    void OnRtnSnapData(QXMARKET::CMarketRtnSnapDataField* p) override {
        PyGILState_STATE g = PyGILState_Ensure();
        call_push(self_, name_onRtnSnapData, snap_dict(p));
        PyGILState_Release(g);
    }

private:
    // Borrowed, as in FutureSink. The owning object unregisters the sink before freeing it.
    PyObject* self_;
};

// Called by Ref::create each time create() runs.
QXMARKET::CQXMarketDataApi* make_market_api() {
    return QXMARKET::CQXMarketDataApi::CreateMarketApi(false, "", 'Y');
}

using MarketRef = Ref<QXMARKET::CQXMarketDataApi, MarketSink, make_market_api>;

// The code list: a sequence that is not text, every item str, bytes or bytearray; the first 50
// go into the record, each cut at its first zero byte and to 255 bytes.
bool fill_codes(PyObject* d, QXMARKET::CMarketReqMarketDataField* r) {
    bool failed = false;
    PyObject* v = lookup(d, key_MarketTrcode, failed);
    // An absent key returns true and leaves MarketCount at the zero the caller stored.
    if (!v) return !failed;
    PyObject* seq = nullptr;
    // str and bytes are sequences, but they are excluded so "ABC" is not read as three codes.
    // PySequence_Fast yields a list or tuple whose items can be read directly.
    if (!PyUnicode_Check(v) && !PyBytes_Check(v) && PySequence_Check(v)) seq = PySequence_Fast(v, "");
    Py_DECREF(v);
    // Any failure, including one raised inside PySequence_Fast, is replaced by a single
    // RuntimeError.
    if (!seq) {
        PyErr_Clear();
        PyErr_SetString(PyExc_RuntimeError, "Unable to cast Python instance");
        return false;
    }
    // From the record type: 50 slots of 256 bytes each.
    constexpr Py_ssize_t slots = sizeof r->MarketTrcode / sizeof r->MarketTrcode[0];
    constexpr std::size_t width = sizeof r->MarketTrcode[0];
    Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    PyObject** items = PySequence_Fast_ITEMS(seq);
    // Every item is type-checked, even past the 50th. A bad 60th item fails the whole request,
    // although only the first 50 would be stored.
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        const char* p;
        Py_ssize_t len;
        if (PyUnicode_Check(item)) {
            p = PyUnicode_AsUTF8AndSize(item, &len);
        } else if (PyBytes_Check(item)) {
            p = PyBytes_AS_STRING(item);
            len = PyBytes_GET_SIZE(item);
        } else if (PyByteArray_Check(item)) {
            p = PyByteArray_AS_STRING(item);
            len = PyByteArray_GET_SIZE(item);
        } else {
            p = nullptr;
        }
        if (!p) {
            Py_DECREF(seq);
            PyErr_Clear();
            PyErr_SetString(PyExc_RuntimeError, "Unable to cast Python instance");
            return false;
        }
        if (i < slots) {
            // strnlen within the item's length stops at an embedded zero byte, so b"AB\0C" stores
            // "AB".
            std::size_t m = strnlen(p, static_cast<std::size_t>(len));
            // At most 255 bytes are kept, so the terminator fits in the 256-byte slot.
            if (m > width - 1) m = width - 1;
            std::memcpy(r->MarketTrcode[i], p, m);
            r->MarketTrcode[i][m] = 0;
        }
    }
    // For example, 70 codes give MarketCount 50, while 3 codes give 3 and leave slots 3 to 49
    // zeroed.
    r->MarketCount = static_cast<int>(n < slots ? n : slots);
    Py_DECREF(seq);
    return true;
}

PyObject* MarketRef_reqMarketData(PyObject* o, PyObject* const* args, Py_ssize_t nargs) {
    auto* self = reinterpret_cast<MarketRef*>(o);
    int reqid;
    if (!request_args(args, nargs, reqid)) return nullptr;
    if (!self->api) return PyErr_Format(PyExc_RuntimeError, "no library object");
    QXMARKET::CMarketReqMarketDataField rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    // The subscription fields are filled before the code list. Either one failing returns its
    // Python error, and the library is not called.
    if (!fill_subscribe(args[0], &rec) || !fill_codes(args[0], &rec)) return nullptr;
    // The library's int result is returned as a Python int.
    return PyLong_FromLong(self->api->ReqMarketData(&rec, reqid));
}

PyTypeObject MarketRefType = MarketRef::type("qxref.MarketRef", "reqMarketData", MarketRef_reqMarketData);
#endif

// m_size -1 marks a module whose state lives in process globals (the interned keys and names),
// with no per-module state.
PyModuleDef module_def = {PyModuleDef_HEAD_INIT, "qxref", "C API reference for the benchmark", -1,
                          nullptr, nullptr, nullptr, nullptr, nullptr};

// Steals `m` on failure.
bool add_type(PyObject* m, PyTypeObject* t, const char* name) {
    // PyModule_AddObject steals the type reference only on success. On failure the module is
    // released here, so callers just return null.
    if (PyType_Ready(t) < 0 || PyModule_AddObject(m, name, reinterpret_cast<PyObject*>(t)) < 0) {
        Py_DECREF(m);
        return false;
    }
    Py_INCREF(t);  // the module's reference, taken by PyModule_AddObject
    return true;
}

}  // namespace

// Keys and hook names are interned before the module or types exist, because every conversion and
// hook call uses them. Any failure returns null with the Python error set, and strings interned so
// far stay alive.
PyMODINIT_FUNC PyInit_qxref() {
    const Keys all[] = {QXREF_KEYS(error_dict), QXREF_KEYS(account_dict), QXREF_KEYS(order_dict),
                        QXREF_KEYS(fill_order_insert)};
    for (const Keys& k : all)
        if (!make_keys(k)) return nullptr;
    if (!(name_onRspAccount = PyUnicode_InternFromString("onRspAccount"))) return nullptr;
    if (!(name_onRtnOrder = PyUnicode_InternFromString("onRtnOrder"))) return nullptr;
#if defined(QXREF_MARKET)
    const Keys market[] = {QXREF_KEYS(quote_dict), QXREF_KEYS(snap_dict), QXREF_KEYS(fill_subscribe)};
    for (const Keys& k : market)
        if (!make_keys(k)) return nullptr;
    if (!(name_onRtnMarketData = PyUnicode_InternFromString("onRtnMarketData"))) return nullptr;
    if (!(name_onRtnSnapData = PyUnicode_InternFromString("onRtnSnapData"))) return nullptr;
    if (!(key_MarketTrcode = PyUnicode_InternFromString("MarketTrcode"))) return nullptr;
#endif
    PyObject* m = PyModule_Create(&module_def);
    if (!m) return nullptr;
    // add_type has already released m on failure, so returning null is all that is left to do.
    if (!add_type(m, &FutureRefType, "FutureRef")) return nullptr;
#if defined(QXREF_MARKET)
    if (!add_type(m, &MarketRefType, "MarketRef")) return nullptr;
#endif
    return m;
}
