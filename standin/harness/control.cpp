// The stand-ins' C control interface for tests (ctypes): read back what the module sent, set what
// the library answers, inject any callback. Compiled into each stand-in with its own name prefix
// (QX_CONTROL_PREFIX: qxtd_ for the trading library, qxmd_ for the market-data library).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "standin/harness/delivery.h"
#include "standin/harness/fire_tables.h"
#include "standin/harness/payload.h"
#include "standin/harness/recorder.h"
#include "standin/harness/settings.h"
#include "standin/harness/target.h"

#if defined(_WIN32)
#define QX_STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define QX_STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#define QX_CAT2(a, b) a##b
#define QX_CAT(a, b) QX_CAT2(a, b)
#define QX_CTL(name) QX_CAT(QX_CONTROL_PREFIX, name)

using namespace standin;

namespace {

Payload payload(const void* rec, int rec_len, const void* err, int err_len, int reqid, int last) {
    Payload p;
    p.rec_null = rec == nullptr;
    if (rec) p.rec.assign(static_cast<const char*>(rec), static_cast<const char*>(rec) + std::max(rec_len, 0));
    p.err_null = err == nullptr;
    if (err) p.err.assign(static_cast<const char*>(err), static_cast<const char*>(err) + std::max(err_len, 0));
    p.reqid = reqid;
    p.last = last != 0;
    return p;
}

// "IFutureEvent::OnRspAccount" -> the object `api` of that interface (`target`) and the callback's
// name. 0 when found; -1 when the library has no such callback, whatever the number, so that a
// misspelt name is told apart from an object not made yet; -2 when it has no object of that number.
int find_callback(const char* callback, int api, Target*& target, std::string& name) {
    std::string full = callback ? callback : "";
    auto sep = full.find("::");
    if (sep == std::string::npos) return -1;
    std::string family = full.substr(0, sep);
    name = full.substr(sep + 2);
    if (!knows_callback(family, name)) return -1;
    target = find_target(family, api);
    return target ? 0 : -2;
}

struct FloodHandle {
    std::shared_ptr<Flood> state;
};

}  // namespace

// Number of calls of a qualified method ("CFutureApi::ReqUserLogin") since the last reset.
QX_STANDIN_EXPORT int QX_CTL(calls)(const char* method) {
    Call c;
    return recorder().last(method, c) ? c.count : 0;
}

// Copies the record of the method's last call into buf; returns the record's size, -1 if none.
QX_STANDIN_EXPORT int QX_CTL(last_record)(const char* method, void* buf, int size) {
    Call c;
    if (!recorder().last(method, c)) return -1;
    std::memcpy(buf, c.record.data(), std::min<std::size_t>(c.record.size(), static_cast<std::size_t>(std::max(size, 0))));
    return static_cast<int>(c.record.size());
}

QX_STANDIN_EXPORT int QX_CTL(last_reqid)(const char* method) {
    Call c;
    return recorder().last(method, c) ? c.reqid : 0;
}

// Text argument `index` of the last call (factory: 0 log file name, 1 log directory; name server: 0).
QX_STANDIN_EXPORT int QX_CTL(last_text)(const char* method, int index, char* buf, int size) {
    Call c;
    if (!recorder().last(method, c) || index < 0 || static_cast<std::size_t>(index) >= c.texts.size()) return -1;
    const std::string& t = c.texts[static_cast<std::size_t>(index)];
    std::memcpy(buf, t.data(), std::min<std::size_t>(t.size(), static_cast<std::size_t>(std::max(size, 0))));
    return static_cast<int>(t.size());
}

// Number argument `index` of the last call (factory: 0 log switch, 1 mode character; heartbeat:
// 0 timeout, 1 strict check; RegisterSpi: 0 whether a sink was given).
QX_STANDIN_EXPORT long long QX_CTL(last_int)(const char* method, int index) {
    Call c;
    if (!recorder().last(method, c) || index < 0 || static_cast<std::size_t>(index) >= c.ints.size()) return -1;
    return c.ints[static_cast<std::size_t>(index)];
}

// What the next call of `method` returns (requests, Init).
QX_STANDIN_EXPORT void QX_CTL(set_result)(const char* method, int value) {
    recorder().set_result(method, value);
}

// The next `count` calls of `method` ("CFutureApi::Release", "CFutureApi::RegisterSpi") throw
// std::runtime_error having done nothing, as a library that refuses a call.
QX_STANDIN_EXPORT void QX_CTL(refuse)(const char* method, int count) {
    recorder().refuse(method, count);
}

QX_STANDIN_EXPORT void QX_CTL(set_version)(const char* text, int len) {
    std::lock_guard<std::mutex> lock(settings().m);
    settings().version.assign(text, static_cast<std::size_t>(std::max(len, 0)));
}

QX_STANDIN_EXPORT void QX_CTL(set_null_factory)(int on) {
    settings().null_factory = on != 0;
}

// Period of the library's own pushes (the market-data library's quotes), in milliseconds.
QX_STANDIN_EXPORT void QX_CTL(set_push_interval)(int ms) {
    settings().push_interval_ms = ms;
}

// Answers delivered synchronously on the requesting thread, inside the request call.
QX_STANDIN_EXPORT void QX_CTL(set_sync)(int on) {
    settings().sync = on != 0;
}

// Plausible answers to requests on (default) or off (only injected callbacks arrive).
QX_STANDIN_EXPORT void QX_CTL(set_answers)(int on) {
    settings().answers = on != 0;
}

// Library objects made from now on count as connected from their creation, without Init: for
// tests of a request racing the object's creation, which must not be refused for that alone.
QX_STANDIN_EXPORT void QX_CTL(set_start_connected)(int on) {
    settings().start_connected = on != 0;
}

// Fires `callback` ("IFutureEvent::OnRtnOrder") on library object `api` (the objects of each
// callback interface numbered from 1 in creation order, released ones included; 0 the newest): on
// its delivery thread, or on the caller's thread when `sync`. A null rec or err is passed as a null
// pointer. Returns 0, -1 when the library has no such callback, -2 when it has no such object.
QX_STANDIN_EXPORT int QX_CTL(fire)(const char* callback, int api, const void* rec, int rec_len, const void* err,
                                   int err_len, int reqid, int last, int sync) {
    std::string name;
    Target* t = nullptr;
    if (int found = find_callback(callback, api, t, name)) return found;
    return t->fire(name, payload(rec, rec_len, err, err_len, reqid, last), sync != 0);
}

// Fires `callback` on library object `api` synchronously inside the next call of `method`
// ("CFutureApi::Init"), on the thread that makes that call, as a library may call one object's
// callback inside a call on another. Returns 0, -1 for an unknown callback, -2 for no such object.
QX_STANDIN_EXPORT int QX_CTL(fire_inside)(const char* method, const char* callback, int api, const void* rec,
                                          int rec_len, const void* err, int err_len, int reqid, int last) {
    std::string name;
    Target* t = nullptr;
    if (int found = find_callback(callback, api, t, name)) return found;
    Payload p = payload(rec, rec_len, err, err_len, reqid, last);
    recorder().inside_next(method ? method : "", [t, name, p] { t->fire(name, p, true); });
    return 0;
}

// Fires `count` callbacks from each of `threads` threads of their own as fast as they can
// (count < 0: until stopped or unregistered). Returns a handle, or null.
QX_STANDIN_EXPORT void* QX_CTL(flood)(const char* callback, int api, const void* rec, int rec_len, const void* err,
                                      int err_len, int last, long long count, int threads) {
    std::string name;
    Target* t = nullptr;
    if (find_callback(callback, api, t, name) != 0) return nullptr;
    auto state = t->flood(name, payload(rec, rec_len, err, err_len, 0, last), count, threads);
    return state ? new FloodHandle{state} : nullptr;
}

QX_STANDIN_EXPORT void QX_CTL(flood_stop)(void* flood) {
    static_cast<FloodHandle*>(flood)->state->stop = true;
}

// Waits until the flood's threads have ended; returns the callbacks delivered, -1 on time-out.
QX_STANDIN_EXPORT long long QX_CTL(flood_wait)(void* flood, int timeout_ms) {
    auto& f = *static_cast<FloodHandle*>(flood)->state;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (f.running > 0) {
        if (std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return f.delivered;
}

QX_STANDIN_EXPORT void QX_CTL(flood_free)(void* flood) {
    delete static_cast<FloodHandle*>(flood);
}

// 1 when every queued callback has been delivered within the time-out.
QX_STANDIN_EXPORT int QX_CTL(wait_idle)(int timeout_ms) {
    return wait_idle(timeout_ms) ? 1 : 0;
}

// Library objects created for a callback interface ("IFutureEvent").
QX_STANDIN_EXPORT int QX_CTL(objects)(const char* family) {
    return target_count(family);
}

// Calls the module made on a released object, and callbacks that let an exception escape.
QX_STANDIN_EXPORT int QX_CTL(violations)(void) {
    return recorder().violations();
}

QX_STANDIN_EXPORT void QX_CTL(reset)(void) {
    recorder().reset();
    settings().sync = false;
    settings().answers = true;
    settings().null_factory = false;
    settings().start_connected = false;
    settings().push_interval_ms = 250;
    std::lock_guard<std::mutex> lock(settings().m);
    settings().version = "QX stand-in 1.0";
}
