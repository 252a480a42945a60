// The library object an instance holds: which calls may reach it, who gives it back and when.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qx/forced_unwind.h"
#include "qx/internals.h"
#include "qx/main_interpreter.h"

namespace qx {

// Holds the library object of one instance. The library keeps a pointer to the instance from its
// registration until it is unregistered, so the handle remembers every object the instance is still
// registered with: destruction gives each back, so no callback can reach freed memory.
//
// Every method is entered with the interpreter lock held, which orders the handle's own changes.
// No lock is held across a library call: a call may wait for the library's callbacks, whose hooks
// may make lifecycle calls of their own, and a thread inside a callback must never wait for
// something the library may hold for that callback. Instead each object counts its calls in
// progress; exit and release end it at once (later calls raise RuntimeError), and whichever of the
// end and the calls in progress finishes last gives it back.
template <class Lib, class Sink>
class LibraryHandle {
public:
    // Made with the instance: refused in a sub-interpreter, so nothing done there reaches the library.
    explicit LibraryHandle(const char* create_name) : create_name_(create_name) { require_main_interpreter(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // Raises unless an object is held and not ended: the one rule of every method that needs one.
    void require() const { current(); }

    // `call(lib)` with the interpreter lock held throughout (requests and the like).
    template <class F>
    auto call(F&& call) const -> decltype(call(std::declval<Lib&>())) {
        Held& held = begin();
        Finish finish{held, true};
        return call(*held.lib);
    }

    // `call(lib)` without the interpreter lock (Init: it may wait for the library's callbacks).
    template <class F>
    auto call_letting_callbacks_run(F&& call) const -> decltype(call(std::declval<Lib&>())) {
        Held& held = begin();
        Unlocked unlocked;
        Finish finish{held, false};  // before the lock is taken back
        return call(*held.lib);
    }

    // Registers `sink` with the factory's result, then makes it the held object. Until then no other
    // thread can reach it: no request is sent to an object the instance is not registered with, and
    // no other thread's exit or release can give it back before its registration. An earlier object
    // stays registered with the instance (callbacks from both arrive) until the instance is destroyed.
    void adopt(Lib* created, Sink* sink) {
        if (!created) {
            retire();
            throw std::runtime_error("the library's factory returned no object");
        }
        {
            Unlocked unlocked;  // registration may wait for the library's threads
            created->RegisterSpi(sink);
        }
        retire();
        held_ = std::make_unique<Held>(created);
    }

    // Release alone: the instance stays registered with the given-back object (and the object held,
    // so that later calls say it was released).
    void release() { end(current(), false); }

    // Unregister and release; the instance holds no object afterwards.
    int exit() {
        current();
        std::unique_ptr<Held> held = std::move(held_);
        // Kept while calls are in progress on it: the last of them gives it back.
        if (!end(*held, true)) earlier_.push_back(std::move(held));
        return 1;
    }

    // Unregisters from and releases every object still registered with the instance and not ended.
    // Called with the interpreter lock held (or without Python); idempotent. No method of the
    // instance runs meanwhile (each holds a reference to it), so no call is in progress. While the
    // interpreter finalizes, the lock is still let go: a callback in flight holds the library's
    // sink and may be waiting for it, and CPython then ends that thread, which lets the sink go.
    void detach_all() noexcept {
        std::vector<std::unique_ptr<Held>> all;
        all.swap(earlier_);
        if (held_) all.push_back(std::move(held_));
        held_.reset();
        if (all.empty()) return;
        // Not Py_IsInitialized(): it is already false while finalization destroys the instances.
        bool locked = internals::thread_state_or_null() != nullptr && PyGILState_Check();
        // A destructor cannot pass the unwind with which CPython ends a thread other than the
        // finalizing one when it takes the lock back: such a thread parks instead.
        or_park([&] {
            PyThreadState* saved = locked ? PyEval_SaveThread() : nullptr;
            for (const auto& held : all)
                if (!(held->state.fetch_or(kEnded) & kEnded)) give_back(*held, true);
            if (saved) PyEval_RestoreThread(saved);
        });
    }

private:
    // `state`: kEnded once exit or release has ended the object, plus kCall per call in progress.
    // A call's start and an end happen under the interpreter lock; a call may finish without it.
    static constexpr unsigned kEnded = 1;
    static constexpr unsigned kCall = 2;

    struct Held {
        explicit Held(Lib* l) : lib(l) {}
        Lib* const lib;
        std::atomic<unsigned> state{0};
        std::atomic<bool> unregister{false};  // how it was ended: by exit, not release
    };

    // A call begins under the interpreter lock, so that it is ordered with exit and release: either
    // it raises, or the end sees it in progress.
    Held& begin() const {
        Held& held = current();
        held.state.fetch_add(kCall);
        return held;
    }

    // The end of a call: the last call of an ended object gives it back.
    struct Finish {
        Held& held;
        bool locked;  // the interpreter lock is held: let it go while giving back
        ~Finish() noexcept(false) {
            if (held.state.fetch_sub(kCall) != (kCall | kEnded)) return;
            if (!locked) {
                give_back(held, held.unregister.load());
                return;
            }
            Unlocked unlocked;  // giving back may wait for callbacks, which need the lock
            give_back(held, held.unregister.load());
        }
    };

    Held& current() const {
        if (!held_) throw std::runtime_error(std::string("no library object is held: call ") + create_name_ + " first");
        if (held_->state.load() & kEnded)
            throw std::runtime_error(std::string("the library object was released: call ") + create_name_ +
                                     " to make a new one");
        return *held_;
    }

    // Ends `held`: no call may begin on it from now on. Gives it back at once unless calls are in
    // progress; the last of them gives it back then (a hook's exit never waits for an Init that
    // waits for that hook).
    static bool end(Held& held, bool unregister) {
        held.unregister.store(unregister);
        if (held.state.fetch_or(kEnded) != 0) return false;
        Unlocked unlocked;  // giving back may wait for callbacks, which need the lock
        give_back(held, unregister);
        return true;
    }

    static void give_back(Held& held, bool unregister) {
        if (unregister) held.lib->RegisterSpi(nullptr);
        held.lib->Release();
    }

    // The held object, if any, stays registered with the instance (released or not) until the
    // instance is destroyed.
    void retire() {
        if (held_) earlier_.push_back(std::move(held_));
        held_.reset();
    }

    const char* create_name_;
    // The held object, and the earlier ones the instance is still registered with (or that calls
    // in progress still use). Each lives as long as the instance: no call can outlive it.
    std::unique_ptr<Held> held_;
    std::vector<std::unique_ptr<Held>> earlier_;
};

}  // namespace qx
