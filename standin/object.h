// What every library object of the stand-ins shares: fire-table entries, the factory's and
// GetVersion's work, and the lifecycle calls every library class answers the same way.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include "standin/log.h"
#include "standin/payload.h"
#include "standin/recorder.h"
#include "standin/settings.h"
#include "standin/target.h"

// Fire-table entries (see TargetOf): how a test's payload becomes the arguments of each kind of
// callback in a module's callback list, QX_CB(kind, Name, record). `E` is the interface's error
// record. A module's table defines QX_CB(kind, N, R) as QX_FIRE_ENTRY(<interface>, <error>, kind, N, R).
#define QX_FIRE_NONE(N, R, E) s->On##N();
#define QX_FIRE_INT(N, R, E) s->On##N(p.reqid);
#define QX_FIRE_TWO_BOOLS(N, R, E) s->On##N(p.reqid != 0, p.last);
#define QX_FIRE_ERROR(N, R, E) s->On##N(p.error<E>(), p.reqid, p.last);
#define QX_FIRE_DATA(N, R, E) s->On##N(p.record<R>(), p.error<E>(), p.reqid, p.last);
#define QX_FIRE_PUSH(N, R, E) s->On##N(p.record<R>());
#define QX_FIRE_ENTRY(Spi, E, kind, N, R) \
    {"On" #N, [](Spi* s, [[maybe_unused]] Payload& p) { QX_FIRE_##kind(N, R, E) }},

namespace standin {

// The end of a factory, once it has recorded its call: no object when a test asked the factory to
// fail, else a new one, registered for the control interface under its callback interface's name.
template <class Obj, class... Args>
Obj* make_object(const char* family, Args&&... args) {
    if (settings().null_factory.exchange(false)) return nullptr;
    auto* obj = new Obj(std::forward<Args>(args)...);
    add_target(family, obj);
    return obj;
}

// GetVersion of library class `Api`: the version a test set, in a copy per class and thread that
// stays valid until the thread asks that class again.
template <class Api>
const char* version_text(const char* method) {
    recorder().note(method, nullptr, 0, 0);
    std::lock_guard<std::mutex> lock(settings().m);
    static thread_local std::string copy;
    copy = settings().version;
    return copy.c_str();
}

// One library object (`Api` its library class, `Spi` its callback interface): records every call
// as "<class>::<Method>", refuses calls after Release and requests before its session is connected,
// and answers Init, Release, RegisterSpi and RegisterNameServer.
template <class Api, class Spi>
class LibraryObject : public Api, public TargetOf<Spi> {
public:
    bool Init() override {
        recorder().note(name("Init"), nullptr, 0, 0);
        if (!usable("Init")) return false;
        log_.line("Init");
        bool ok = recorder().result(name("Init"), 1) != 0;
        if (ok && settings().answers && !name_server_.empty()) {
            // Connected once OnFrontConnected is queued, marked after posting it so that a request
            // another thread sees connected is answered after it on the same delivery thread; the
            // job marks it too, for a hook that requests inside OnFrontConnected before Init's
            // thread has marked it (or while the answer is delivered inside Init).
            this->post([this](Spi* s) {
                connected_ = true;
                s->OnFrontConnected();
            });
            connected_ = true;
        }
        return ok;
    }

    void Release() override {
        recorder().note(name("Release"), nullptr, 0, 0);
        if (!usable("Release")) return;
        log_.line("Release");
        released_ = true;
        this->sink.set(nullptr);  // waits for a callback in flight
        stop_delivering();
    }

    void RegisterSpi(Spi* spi) override {
        recorder().note(name("RegisterSpi"), nullptr, 0, 0, {}, {spi ? 1 : 0});
        if (!usable("RegisterSpi")) return;
        this->sink.set(spi);  // waits for a callback in flight
    }

    void RegisterNameServer(const char* address) override {
        recorder().note(name("RegisterNameServer"), nullptr, 0, 0, {address ? address : ""});
        if (!usable("RegisterNameServer")) return;
        name_server_ = address ? address : "";
        log_.line("RegisterNameServer " + name_server_);
    }

protected:
    // `cls` is the library class ("CFutureApi").
    LibraryObject(const char* cls, const typename TargetOf<Spi>::Table& table) : TargetOf<Spi>(table), cls_(cls) {}

    // The end of Release, after the sink is gone: no further delivery. Released from inside a
    // callback on any thread, the delivery thread may be waiting for this thread's sink: do not
    // wait for it (it finds the sink gone and ends).
    virtual void stop_delivering() { this->dispatcher.stop(!this->sink.delivering()); }

    std::string name(const char* method) const { return cls_ + "::" + method; }

    // False until Init has queued OnFrontConnected, as a library that has not reached its service
    // refuses requests. With answers off the library sends nothing, OnFrontConnected included,
    // and takes every request unchecked: the tests that fire callbacks themselves need no session.
    bool connected(const char* method) {
        if (connected_ || !settings().answers) return true;
        log_.line(std::string(method) + " refused: not connected");
        return false;
    }

    // False (and a recorded violation) once the object has been released.
    bool usable(const char* method) {
        if (released_) {
            recorder().violation(name(method) + " called after Release");
            return false;
        }
        return true;
    }

    // Records a request; true when it succeeds: the object is not released, the session is
    // connected and no test set a failure for it (a refused request leaves that failure for the
    // next one).
    template <class R>
    bool accepted(const char* method, R* rec, int reqid) {
        std::string full = name(method);
        recorder().note(full, rec, sizeof(R), reqid);
        return usable(method) && connected(method) && recorder().result(full, 1) != 0;
    }

    Log log_;
    std::string cls_;
    std::string name_server_;
    bool released_ = false;
    std::atomic<bool> connected_{settings().start_connected.load()};
};

}  // namespace standin
