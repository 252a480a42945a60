// The library object an instance holds: which calls may reach it, who gives it back and where.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qx/ends_in_callbacks.h"
#include "qx/forced_unwind.h"
#include "qx/interpreter_lock.h"
#include "qx/line_output.h"
#include "qx/main_interpreter.h"
#include "qx/thread_frames.h"

namespace qx {

// Holds the library object of one instance. The library keeps a pointer to the instance from its
// registration until it is unregistered, so the handle remembers every object the instance is still
// registered with, until each has been given back: destruction gives back what is left, so no
// callback can reach freed memory. An object given back leaves nothing behind.
//
// Every method is entered with the interpreter lock held, which orders the handle's own changes.
// No lock is held across a library call: a call may wait for the library's callbacks, whose hooks
// may make lifecycle calls of their own. Instead each object counts its calls in progress; exit and
// release end it at once (later calls raise RuntimeError) and give it back once no call is in
// progress on it.
//
// Where the object is given back matters: a library's unregistration and Release may wait for the
// object's callbacks in flight, join the thread delivering them, or refuse there. An end made
// outside every callback waits for the calls in progress and gives the object back itself, before
// it returns. An end made on a thread inside a callback (a hook, or a finalizer or signal handler
// that runs there) may be inside one of the object's own, or inside a call that waits for it: it
// returns at once and hands the give-back to a thread of the module's own (handover.h), which waits
// for the calls in progress. Meanwhile the instance's callbacks are held back (ends_in_callbacks.h).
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
        Finish finish{begin()};
        return call(*finish.held.lib);
    }

    // `call(lib)` without the interpreter lock (Init: it may wait for the library's callbacks).
    template <class F>
    auto call_letting_callbacks_run(F&& call) const -> decltype(call(std::declval<Lib&>())) {
        Held& held = begin();
        Unlocked unlocked;
        Finish finish{held};  // before the lock is taken back
        return call(*held.lib);
    }

    // Registers `sink` with the factory's result, then makes it the held object. Until then no other
    // thread can reach it: no request is sent to an object the instance is not registered with, and
    // no other thread's exit or release can give it back before its registration. An earlier object
    // stays registered with the instance (callbacks from both arrive) until the instance is destroyed.
    // A factory that gives no object, or one the instance cannot take, leaves the session as it was;
    // the object taken from the factory is then released. Outside every callback, waits first for
    // the give-backs handed to the module's threads, so that the ended objects' callbacks let
    // through from now on are those of objects the library refused to let go.
    QX_FORCED_UNWIND_CATCH void adopt(Lib* created, Sink* sink) {
        if (!created) throw std::runtime_error("the library's factory returned no object");
        bool inside = inside_any_callback();
        Held* fresh = nullptr;
        try {
            if (!inside) ends_.wait_for_handed();
            // Known before it is registered: nothing below may fail once it is.
            earlier_.push_back(std::make_unique<Held>(created));
            fresh = earlier_.back().get();
            Unlocked unlocked;  // registration may wait for the library's threads
            created->RegisterSpi(sink);
        }
        QX_ON_FORCED_UNWIND(throw)  // CPython ends the thread: nothing of Python may be touched
        catch (...) {
            if (fresh) drop(fresh);
            discard(created);
            throw;
        }
        fresh->registered = true;
        if (!inside) ends_.wait_for_handed();  // one a hook handed over while it registered
        for (auto it = earlier_.begin(); it != earlier_.end(); ++it)
            if (it->get() == fresh) {
                it->swap(held_);  // the object held until now, if any, stays registered
                if (!*it) earlier_.erase(it);
                break;
            }
        exited_ = false;
        ends_.made();
    }

    // Release alone: the instance stays registered with the given-back object (and the object held,
    // so that later calls say it was released). `owner` is the instance's Python object.
    void release(PyObject* owner) { end(current(), false, owner); }

    // Unregister and release; the instance holds no object afterwards. The object stays known to the
    // handle until it has been given back.
    int exit(PyObject* owner) {
        current();
        earlier_.push_back(std::move(held_));
        exited_ = true;
        end(*earlier_.back(), true, owner);
        return 1;
    }

    // True while the instance's callbacks must return without reaching a hook.
    bool holding_back() const { return ends_.holding_back(); }

    // Unregisters from and releases every object not yet given back. Called by the instance's
    // destructor, with the interpreter lock held (or without Python); idempotent. No method of the
    // instance runs meanwhile (each holds a reference to it), and no give-back handed to a thread
    // (which holds one too), so no call is in progress. While the interpreter finalizes, the lock is
    // still let go: a callback in flight holds the library's sink and may be waiting for it, and
    // CPython then ends that thread, which lets the sink go. A give-back that fails is printed; the
    // instance is then kept from being freed (the library may still call it).
    bool detach_all() noexcept {
        std::vector<std::unique_ptr<Held>> all;
        all.swap(earlier_);
        if (held_) all.push_back(std::move(held_));
        bool given_back = true;
        if (all.empty()) return given_back;
        // Not Py_IsInitialized(): it is already false while finalization destroys the instances.
        bool locked = internals::thread_state_or_null() != nullptr && PyGILState_Check();
        // A destructor cannot pass the unwind with which CPython ends a thread other than the
        // finalizing one when it takes the lock back: such a thread parks instead.
        or_park([&] {
            PyThreadState* saved = locked ? PyEval_SaveThread() : nullptr;
            for (const auto& held : all) {
                held->state.fetch_or(kEnded);
                if (!give_back_reporting(*held, !held->released)) given_back = false;
            }
            if (saved) PyEval_RestoreThread(saved);
        });
        return given_back;
    }

private:
    // `state`: kEnded once exit or release has ended the object, plus kCall per call in progress. A
    // call's start and an end happen under the interpreter lock; a call may finish without it.
    static constexpr unsigned kEnded = 1;
    static constexpr unsigned kCall = 2;

    struct Held {
        explicit Held(Lib* l) : lib(l) {}
        Lib* const lib;
        std::atomic<unsigned> state{0};
        // What has been done of its give-back, by whoever gives it back (one at a time: an end, its
        // thread, or the instance's destruction).
        bool registered = false;  // the instance is registered with it
        bool released = false;
        // Wakes the end waiting to give it back when the last call in progress returns.
        std::mutex m;
        std::condition_variable idle;
        bool idle_now = false;  // under `m`: that call is done with the object
    };

    // A call begins under the interpreter lock, so that it is ordered with exit and release: either
    // it raises, or the end sees it in progress.
    Held& begin() const {
        Held& held = current();
        held.state.fetch_add(kCall);
        return held;
    }

    // A call in progress, from begin() until it returns: the last call of an ended object wakes the
    // end that waits to give it back. The end goes on only once that call has let go of the mutex,
    // so the object, given back, may be forgotten at once.
    struct Finish {
        explicit Finish(Held& h) : held(h) {}
        Finish(const Finish&) = delete;
        Finish& operator=(const Finish&) = delete;
        ~Finish() {
            if (held.state.fetch_sub(kCall) != (kEnded | kCall)) return;
            std::lock_guard<std::mutex> lock(held.m);
            held.idle_now = true;
            held.idle.notify_all();
        }
        Held& held;
    };

    Held& current() const {
        if (!held_ && exited_)
            throw std::runtime_error(std::string("no library object is held, the last one was given back by exit: ") +
                                     "call " + create_name_ + " to make a new one");
        if (!held_) throw std::runtime_error(std::string("no library object is held: call ") + create_name_ + " first");
        if (held_->state.load() & kEnded)
            throw std::runtime_error(std::string("the library object was released: call ") + create_name_ +
                                     " to make a new one");
        return *held_;
    }

    // Ends `held`: no call may begin on it from now on. Outside every callback, waits for the calls
    // in progress and gives it back here (raising what the library raises; the object then stays
    // known, for the instance's destruction to try again). Inside one, hands that to a thread of the
    // module's own, which holds `owner` meanwhile, so the instance outlives it. `owner`, the
    // instance's Python object, is never null: the method that ends holds a reference to it.
    void end(Held& held, bool unregister, PyObject* owner) {
        bool calls = (held.state.fetch_or(kEnded) & ~kEnded) != 0;
        ends_.ended();
        if (!inside_any_callback()) {
            try {
                Unlocked unlocked;  // the calls and giving back may wait for callbacks, which need the lock
                wait_idle(held, calls);
                give_back(held, unregister);
            } catch (...) {
                if (still_calls(held)) ends_.left();
                throw;
            }
            forget(held);
            return;
        }
        ends_.hand_over(owner, [this, &held, unregister, calls] {
            wait_idle(held, calls);
            bool calling = !give_back_reporting(held, unregister);
            if (!held.registered && held.released) with_lock([&] { forget(held); });
            return calling;
        });
    }

    // Waits until the calls in progress when the object was ended (`calls`: any) have returned.
    static void wait_idle(Held& held, bool calls) {
        if (!calls) return;
        std::unique_lock<std::mutex> lock(held.m);
        held.idle.wait(lock, [&] { return held.idle_now; });
    }

    // Whether the object may still call the instance: registered with it and not released.
    static bool still_calls(const Held& held) { return held.registered && !held.released; }

    // Drops the record of an object given back (unregistered and released): nothing is left to do
    // with it. A released object still registered is kept, for the instance's destruction.
    void forget(const Held& held) {
        if (!held.registered && held.released) drop(&held);
    }

    void drop(const Held* held) {
        for (auto it = earlier_.begin(); it != earlier_.end(); ++it)
            if (it->get() == held) {
                earlier_.erase(it);
                return;
            }
    }

    // Releases an object taken from the factory that the instance could not take. Here, even inside
    // a callback: it was never registered, so no callback of its own can be in flight.
    static void discard(Lib* created) {
        Unlocked unlocked;
        try {
            created->Release();
        } catch (std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown failure");
        }
    }

    // Unregisters (when `unregister`, unless done) and releases (unless done). Raises what the
    // library raises, with what is done so far recorded.
    static void give_back(Held& held, bool unregister) {
        if (unregister && held.registered) {
            held.lib->RegisterSpi(nullptr);
            held.registered = false;
        }
        if (!held.released) {
            held.lib->Release();
            held.released = true;
        }
    }

    // give_back, where nothing may leave: a failure is printed. False when the object is left
    // registered with the instance.
    static bool give_back_reporting(Held& held, bool unregister) noexcept {
        try {
            give_back(held, unregister);
        } catch (std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown failure");
        }
        return !still_calls(held);
    }

    [[gnu::cold]] static void report(const char* what) noexcept {
        try {
            std::string text = std::string("giving the library object back failed: ") + what;
            print_line(text.data(), text.size());
        } catch (...) {
        }
    }

    const char* create_name_;
    // The held object, and the earlier ones not yet given back: replaced by a second create, or
    // ended and still to be given back (or whose give-back failed). Each lives as long as it may be
    // given back or a call on it may still be finishing, and never longer than the instance.
    std::unique_ptr<Held> held_;
    std::vector<std::unique_ptr<Held>> earlier_;
    bool exited_ = false;  // no object is held since exit
    EndsInCallbacks ends_;
};

}  // namespace qx
