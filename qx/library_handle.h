// The library object an instance holds: who may call it when, and what destruction gives back.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qx/interpreter_end.h"
#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

// Holds the library object of one instance. The library keeps a pointer to the instance from its
// registration until it is unregistered, so the handle remembers every object the instance is still
// registered with: destruction gives each back, so no callback can reach freed memory.
//
// Every method is entered with the interpreter lock held; the lock keeps the handle's own state
// consistent. Library calls that may wait for the library's callback threads (registration, Init,
// Release) run without it, so that a callback in flight can finish.
template <class Lib, class Sink>
class LibraryHandle {
public:
    // Made with the instance: refused in a sub-interpreter, so nothing done there reaches the library.
    explicit LibraryHandle(const char* create_name) : create_name_(create_name) { require_main_interpreter(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // The held object, for every method that needs one; one rule for all of them.
    Lib& get() const { return *current()->lib; }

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
            Unlocked unlocked;  // nothing to take turns with: no other thread knows the object yet
            created->RegisterSpi(sink);
        }
        retire();
        held_ = std::make_shared<Held>(created);
    }

    // Init and the like: run in the object's turn, unless it was given back meanwhile.
    template <class F>
    auto unlocked(F&& call) const -> decltype(call(get())) {
        std::shared_ptr<Held> held = current();
        return in_turn(*held, [&] {
            if (!held->usable)
                throw std::runtime_error(std::string("the library object was given back meanwhile: call ") +
                                         create_name_ + " to make a new one");
            return call(*held->lib);
        });
    }

    void release() {
        std::shared_ptr<Held> held = current();
        held->usable = false;  // before the lock is let go: no request or Init reaches it meanwhile
        held->released = true;
        in_turn(*held, [&] { held->lib->Release(); });
    }

    int exit() {
        std::shared_ptr<Held> held = current();
        held->usable = false;  // before the lock is let go: no request or Init reaches it meanwhile
        held_.reset();
        in_turn(*held, [&] {
            held->lib->RegisterSpi(nullptr);
            held->lib->Release();
        });
        return 1;
    }

    // Unregisters from and releases every object still registered with the instance. Called with
    // the interpreter lock held (or without Python); idempotent. No method of the instance runs
    // meanwhile (each holds a reference to it), so no turns are needed. While the interpreter
    // finalizes, the lock is still let go: a callback in flight holds the library's sink and may
    // be waiting for it, and CPython then ends that thread, which lets the sink go.
    void detach_all() noexcept {
        std::vector<std::shared_ptr<Held>> all;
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
            for (const auto& held : all) {
                if (held->released) continue;  // given back already: nothing may be called on it
                held->lib->RegisterSpi(nullptr);
                held->lib->Release();
            }
            if (saved) PyEval_RestoreThread(saved);
        });
    }

private:
    // One library object and its turn. The turn is the object's own, so that a lifecycle call on a
    // new object (a reconnecting hook's Init) never waits for the end of an earlier one, which may
    // itself be waiting for that hook to return.
    struct Held {
        explicit Held(Lib* l) : lib(l) {}
        Lib* const lib;
        std::atomic<bool> usable{true};  // false from the start of its exit or release
        bool released = false;           // changed with the interpreter lock held
        std::recursive_mutex turn;       // recursive: a callback inside Init may end the session
    };

    std::shared_ptr<Held> current() const {
        if (!held_) throw std::runtime_error(std::string("no library object is held: call ") + create_name_ + " first");
        if (held_->released)
            throw std::runtime_error(std::string("the library object was released: call ") + create_name_ +
                                     " to make a new one");
        return held_;
    }

    // The held object, if any, stays registered with the instance (released or not) until the
    // instance is destroyed.
    void retire() {
        if (held_) earlier_.push_back(std::move(held_));
        held_.reset();
    }

    // Runs `call` without the interpreter lock. Nothing else keeps such calls of two threads on one
    // object apart then, so they take turns.
    template <class F>
    static auto in_turn(Held& held, F&& call) -> decltype(call()) {
        Unlocked unlocked;
        std::lock_guard<std::recursive_mutex> turn(held.turn);
        return call();
    }

    const char* create_name_;
    std::shared_ptr<Held> held_;
    std::vector<std::shared_ptr<Held>> earlier_;
};

}  // namespace qx
