// What every library object of the stand-ins shares: the factory's and GetVersion's work, the
// lifecycle calls every library class answers the same way, and the ways answers go out.
#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "standin/harness/recorder.h"
#include "standin/harness/settings.h"
#include "standin/harness/target.h"
#include "standin/service/log.h"
#include "standin/service/outbox.h"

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
        refuse_if_asked("Release");
        outside_own_callbacks("Release");
        log_.line("Release");
        released_ = true;
        this->sink.set(nullptr);  // waits for a callback in flight
        stop_delivering();
    }

    void RegisterSpi(Spi* spi) override {
        recorder().note(name("RegisterSpi"), nullptr, 0, 0, {}, {spi ? 1 : 0});
        if (!usable("RegisterSpi")) return;
        refuse_if_asked("RegisterSpi");
        outside_own_callbacks("RegisterSpi");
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

    // A violation when called on a thread inside one of this object's callbacks: a library whose
    // unregistration and Release wait for the object's callbacks in flight would wait for itself
    // there, and one that joins its threads would fail. Served all the same, as the re-entrant sink
    // lets it, so that the test sees the violation rather than a hang.
    void outside_own_callbacks(const char* method) {
        if (this->sink.delivering())
            recorder().violation(name(method) + " called inside one of the object's own callbacks");
    }

    // Throws, having done nothing, when a test asked for this call to be refused.
    void refuse_if_asked(const char* method) {
        if (recorder().refused(name(method))) throw std::runtime_error(name(method) + " refused");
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

    // Records a request (logged with `detail`, never a password); true when it is to be answered.
    // `result` is what the call returns.
    template <class R>
    bool answer(const char* method, R* rec, int reqid, bool& result, const std::string& detail = "") {
        result = accepted(method, rec, reqid);
        if (result)
            log_.line(std::string(method) + (detail.empty() ? "" : " " + detail) + " reqid=" + std::to_string(reqid));
        return result && settings().answers;
    }

    // Posts the queued answers in order.
    void send(Outbox<Spi>& out) {
        for (auto& job : out) this->post(std::move(job));
        out.clear();
    }

    // Posts one answer with the last flag: an error record alone, or a record (null: none) and an
    // error record.
    template <class E>
    void reply(void (Spi::*callback)(E*, int, bool), const E& err, int reqid) {
        Outbox<Spi> out;
        add(out, callback, err, reqid, true);
        send(out);
    }
    template <class R, class E>
    void reply(void (Spi::*callback)(R*, E*, int, bool), const R* rec, const E& err, int reqid) {
        Outbox<Spi> out;
        add(out, callback, rec, err, reqid, true);
        send(out);
    }

    // Posts a query's answer, one callback per row (see add_rows).
    template <class R, class E>
    void answer_rows(void (Spi::*callback)(R*, E*, int, bool), const std::vector<R>& rows, int reqid) {
        Outbox<Spi> out;
        add_rows(out, callback, rows, reqid);
        send(out);
    }

    Log log_;
    std::string cls_;
    std::string name_server_;
    bool released_ = false;
    std::atomic<bool> connected_{settings().start_connected.load()};
};

}  // namespace standin
