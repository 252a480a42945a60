// The library object an instance holds, the requests made on it, and what destruction gives back.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "qx/ending.h"
#include "qx/fast_request.h"
#include "qx/record.h"

namespace qx {

namespace py = pybind11;

// Holds the library object of one instance. The library keeps a pointer to the instance from its
// registration until it is unregistered, so the handle remembers every object the instance is still
// registered with: destruction gives each back, so no callback can reach freed memory.
template <class Lib, class Sink>
class LibraryHandle {
public:
    // Made with the instance: refused in a sub-interpreter, so nothing done there reaches the library.
    explicit LibraryHandle(const char* create_name) : create_name_(create_name) { require_main_interpreter(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // The held object, for every method that needs one; one rule for all of them.
    Lib& get() const {
        if (!api_) throw std::runtime_error(std::string("no library object is held: call ") + create_name_ + " first");
        if (released_)
            throw std::runtime_error(std::string("the library object was released: call ") + create_name_ +
                                     " to make a new one");
        return *api_;
    }

    // Takes the factory's result and registers `sink` with it. An earlier object stays registered
    // with the instance (callbacks from both arrive) until the instance is destroyed.
    void adopt(Lib* created, Sink* sink) {
        if (api_) earlier_.push_back({api_, released_});
        api_ = nullptr;
        released_ = false;
        usable_ = 0;
        if (!created) throw std::runtime_error("the library's factory returned no object");
        api_ = created;
        usable_ = ++generation_;
        in_turn([&] { created->RegisterSpi(sink); });
    }

    // Library calls that may wait for the library's callback threads run without the interpreter
    // lock: a callback in flight needs it to finish.
    template <class F>
    auto unlocked(F&& call) const -> decltype(call(get())) {
        Lib& lib = get();
        return in_turn([&] { return call(lib); }, usable_.load());
    }

    void release() {
        Lib& lib = get();
        usable_ = 0;
        released_ = true;  // before the lock is let go: no request reaches the object meanwhile
        in_turn([&] { lib.Release(); });
    }

    int exit() {
        Lib& lib = get();
        usable_ = 0;
        api_ = nullptr;  // before the lock is let go: no request reaches the object meanwhile
        in_turn([&] {
            lib.RegisterSpi(nullptr);
            lib.Release();
        });
        return 1;
    }

    // Unregisters from and releases every object still registered with the instance. Called with
    // the interpreter lock held (or without Python); idempotent. While the interpreter finalizes,
    // the lock is still let go: a callback in flight holds the library's sink and may be waiting
    // for it, and CPython then ends that thread, which lets the sink go.
    void detach_all() noexcept {
        std::vector<Entry> all;
        all.swap(earlier_);
        if (api_) all.push_back({api_, released_});
        api_ = nullptr;
        if (all.empty()) return;
        // Not Py_IsInitialized(): it is already false while finalization destroys the instances.
        bool locked = _PyThreadState_UncheckedGet() != nullptr && PyGILState_Check();
        // A destructor cannot pass the unwind with which CPython ends a thread other than the
        // finalizing one when it takes the lock back: such a thread parks instead.
        or_park([&] {
            PyThreadState* saved = locked ? PyEval_SaveThread() : nullptr;
            for (const Entry& e : all) {
                if (e.released) continue;  // given back already: nothing may be called on it
                e.lib->RegisterSpi(nullptr);
                e.lib->Release();
            }
            if (saved) PyEval_RestoreThread(saved);
        });
    }

private:
    struct Entry {
        Lib* lib;
        bool released;
    };

    // Runs `call` without the interpreter lock. Nothing else keeps such calls of two threads apart
    // then, so they take turns per instance; one that waited for its turn while another thread
    // gave the object back (`expected` is no longer the usable generation) calls nothing.
    template <class F>
    auto in_turn(F&& call, std::uint64_t expected = 0) const -> decltype(call()) {
        Unlocked unlocked;
        std::lock_guard<std::recursive_mutex> turn(calls_);
        if (expected != 0 && usable_.load() != expected)
            throw std::runtime_error(std::string("the library object was given back meanwhile: call ") +
                                     create_name_ + " to make a new one");
        return call();
    }

    const char* create_name_;
    Lib* api_ = nullptr;
    bool released_ = false;
    std::vector<Entry> earlier_;
    mutable std::recursive_mutex calls_;
    std::uint64_t generation_ = 0;
    std::atomic<std::uint64_t> usable_{0};  // generation of the held object while usable; 0: none
};

template <auto Method>
struct request_traits;

template <class Lib, class Rec, class Res, Res (Lib::*Method)(Rec*, int)>
struct request_traits<Method> {
    using record = Rec;
    using result = Res;
};

// A request: zero the whole record (padding included), fill it from the dict in record order,
// call the library with it. Nothing is sent when no object is held or a value does not convert.
template <class Self, auto Method>
typename request_traits<Method>::result request(Self& self, const py::dict& req, int reqid) {
    using Rec = typename request_traits<Method>::record;
    self.api.get();
    Rec rec;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    fill(record<Rec>(), &rec, req);
    // Fetched again: a value's conversion may run Python code, and another thread may have ended
    // the session meanwhile.
    return (self.api.get().*Method)(&rec, reqid);
}

}  // namespace qx

namespace qx {

// Registers the lifecycle methods of a trading module (futures, stock), in the class table's order:
// __init__, getVersion, the create method, init, release, exit, setHeartBeatTimeout,
// registerNameServer. Only the create method takes keyword arguments.
template <class Self, class Lib, class Cls>
void def_trading_lifecycle(Cls& cls, Lib* (*factory)(bool, const char*, const char*), const char* create_name,
                           const char* default_log_name) {
    cls.def(py::init<>())
        .def("getVersion", [](Self&) { return std::string(Lib::GetVersion()); })
        .def(
            create_name,
            [factory](Self& self, bool recordLog, std::string logFileName, std::string logFileDir) {
                self.api.adopt(factory(recordLog, logFileName.c_str(), logFileDir.c_str()), &self);
            },
            py::arg("recordLog"), py::arg("logFileName") = std::string(default_log_name),
            py::arg("logFileDir") = std::string())
        .def("init", [](Self& self) { self.api.unlocked([](Lib& lib) { lib.Init(); }); })
        .def("release", [](Self& self) { self.api.release(); })
        .def("exit", [](Self& self) { return self.api.exit(); })
        .def("setHeartBeatTimeout", [](Self& self, int timeout) { self.api.get().SetHeartBeatTimeout(timeout); })
        .def("registerNameServer",
             [](Self& self, std::string address) { self.api.get().RegisterNameServer(address.c_str()); });
}

}  // namespace qx
