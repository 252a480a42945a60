// The library object an instance holds: which calls may reach it, who gives it back and when.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qx/forced_unwind.h"
#include "qx/instance.h"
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
// progress; exit and release end it at once (later calls raise RuntimeError) and give it back once
// no call is in progress on it.
//
// Where the object is given back matters: a library's unregistration and Release may wait for the
// object's callbacks in flight, so they must not run inside one of them. An end made outside the
// instance's callbacks waits for the calls in progress (a hook's init, say) and gives the object
// back itself, on its own thread. An end made inside one of them (a hook ending its own session)
// must not wait for a call that may wait for that very hook: the last call in progress gives the
// object back as it returns. So does a call in progress on the ending thread itself, further up its
// stack (a library calling another instance's hook inside it), which no thread may wait for.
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
        // Kept if calls were in progress on it: the last of them still touches it as it returns.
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
    // `state`: kEnded once exit or release has ended the object, kWaiting when that end waits to
    // give it back itself, plus kCall per call in progress. A call's start and an end happen under
    // the interpreter lock; a call may finish without it.
    static constexpr unsigned kEnded = 1;
    static constexpr unsigned kWaiting = 2;
    static constexpr unsigned kCall = 4;
    static constexpr unsigned kFlags = kEnded | kWaiting;

    struct Held {
        explicit Held(Lib* l) : lib(l) {}
        Lib* const lib;
        std::atomic<unsigned> state{0};
        std::atomic<bool> unregister{false};  // how it was ended: by exit, not release
        // Wakes a waiting end when the last call in progress returns.
        std::mutex m;
        std::condition_variable idle;
    };

    // The calls in progress on this thread, innermost first: a thread never waits for one of them.
    struct CallOnThread {
        const Held* held;
        const CallOnThread* outer;
    };
    static const CallOnThread*& calls_on_this_thread() {
        thread_local const CallOnThread* innermost = nullptr;
        return innermost;
    }
    static bool calling_on_this_thread(const Held& held) {
        for (const CallOnThread* c = calls_on_this_thread(); c; c = c->outer)
            if (c->held == &held) return true;
        return false;
    }

    // A call begins under the interpreter lock, so that it is ordered with exit and release: either
    // it raises, or the end sees it in progress.
    Held& begin() const {
        Held& held = current();
        held.state.fetch_add(kCall);
        return held;
    }

    // A call in progress, from begin() until it returns: the last call of an ended object gives it
    // back, or wakes the end that waits to.
    struct Finish {
        Finish(Held& h, bool l) : held(h), locked(l), on_thread{&h, calls_on_this_thread()} {
            calls_on_this_thread() = &on_thread;
        }
        Finish(const Finish&) = delete;
        Finish& operator=(const Finish&) = delete;
        ~Finish() noexcept(false) {
            calls_on_this_thread() = on_thread.outer;
            unsigned before = held.state.fetch_sub(kCall);
            if ((before & ~kFlags) != kCall || !(before & kEnded)) return;
            if (before & kWaiting) {
                std::lock_guard<std::mutex> lock(held.m);
                held.idle.notify_all();
                return;
            }
            if (!locked) {
                give_back(held, held.unregister.load());
                return;
            }
            Unlocked unlocked;  // giving back may wait for callbacks, which need the lock
            give_back(held, held.unregister.load());
        }

        Held& held;
        bool locked;  // the interpreter lock is held: let it go while giving back
        CallOnThread on_thread;
    };

    Held& current() const {
        if (!held_) throw std::runtime_error(std::string("no library object is held: call ") + create_name_ + " first");
        if (held_->state.load() & kEnded)
            throw std::runtime_error(std::string("the library object was released: call ") + create_name_ +
                                     " to make a new one");
        return *held_;
    }

    // Ends `held`: no call may begin on it from now on. Gives it back here, once no call is in
    // progress on it, unless this thread is inside one of the instance's callbacks or one of the
    // calls in progress: then the last of those calls gives it back (a hook's exit never waits for
    // an init that waits for that hook). True when no call was in progress: nothing touches `held`
    // any more.
    bool end(Held& held, bool unregister) const {
        held.unregister.store(unregister);
        bool wait = !delivering_to(this) && !calling_on_this_thread(held);
        unsigned before = held.state.fetch_or(wait ? kEnded | kWaiting : kEnded);
        if (before != 0 && !wait) return false;
        Unlocked unlocked;  // the calls and giving back may wait for callbacks, which need the lock
        if (before != 0) {
            std::unique_lock<std::mutex> lock(held.m);
            held.idle.wait(lock, [&] { return (held.state.load() & ~kFlags) == 0; });
        }
        give_back(held, unregister);
        return before == 0;
    }

    static void give_back(Held& held, bool unregister) {
        if (unregister) held.lib->RegisterSpi(nullptr);
        held.lib->Release();
    }

    // The held object, if any, stays registered with the instance (released or not) until the
    // instance is destroyed.
    void retire() {
        if (held_) earlier_.push_back(std::move(held_));
    }

    const char* create_name_;
    // The held object, and the earlier ones the instance is still registered with (or that calls
    // in progress still use). Each lives as long as the instance: no call can outlive it.
    std::unique_ptr<Held> held_;
    std::vector<std::unique_ptr<Held>> earlier_;
};

}  // namespace qx
