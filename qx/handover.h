// Lifecycle work that must not run on a library thread inside a callback, handed to a thread of the
// module's own: giving back a library object that was ended there, dropping the last reference of
// an instance that a callback held, and deleting an instance destroyed inside another's callback
// (their destruction gives their library objects back). A library's
// unregistration and Release may wait for the object's callbacks in flight, join the thread that
// delivers them, or refuse on it; on a thread of its own the work waits for nothing of the
// library's, and happens whatever the main thread is doing.
//
// A thread each: a Release that never returns (a library waiting for a hook that never does) holds
// up its own work alone, not every other session's end or every later instance's destruction. Such
// work is rare (a session ended from a hook, an instance dropped by one), so a thread each costs
// nothing that matters.
#pragma once

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "qx/forced_unwind.h"
#include "qx/internals.h"
#include "qx/interpreter_lock.h"

namespace qx {

// The handed-over work still running, per module. Never destroyed: its threads may outlive static
// destruction.
struct Handovers {
    std::mutex m;
    std::condition_variable done;
    int running = 0;
};

inline Handovers& handovers() {
    static Handovers* h = new Handovers;
    return *h;
}

// Whether this thread runs handed-over work: a child forked on it goes on with that work.
inline bool& on_handover_thread() {
    thread_local bool on = false;
    return on;
}

// In a child just forked: the parent's handed-over work runs on threads the child does not have, so
// the child would wait for it at its end, for ever if one of them held the lock at the fork. The
// child starts with a new record of its own (the old one is left as it is: destroying a condition
// variable waits for its waiters, who are gone), holding the work of the thread that forked, if any.
inline void forget_handovers_after_fork() noexcept {
    Handovers* h = &handovers();
    new (h) Handovers;
    h->running = on_handover_thread() ? 1 : 0;
}

// Runs `f` with the interpreter lock on a thread of the module's own, unless the interpreter is
// ending: then not at all, as what `f` tidies (a reference to drop, a record to forget) goes with
// the process. CPython ends a thread that asks for the lock once finalization has begun by
// unwinding it: this one parks instead, as nothing may pass that unwind here.
template <class F>
QX_FORCED_UNWIND_CATCH void with_lock(F&& f) {
    if (internals::interpreter_finalizing()) return;
    Abandonable<Locked> gil;
    try {
        gil.emplace();
        f();
    }
    QX_ON_FORCED_UNWIND(gil.abandon(); park())
}

// On a new thread: `work()` (which must not throw; the interpreter lock is not held), then `obj`
// (a reference handed over, or null) dropped. False when no thread can be started: nothing was done
// and the reference is still the caller's.
template <class Work>
bool hand_over(PyObject* obj, Work work) noexcept {
    Handovers& h = handovers();
    {
        std::lock_guard<std::mutex> lock(h.m);
        ++h.running;
    }
    try {
        std::thread([obj, work = std::move(work)]() mutable {
            on_handover_thread() = true;
            work();
            if (obj) with_lock([obj] { Py_DECREF(obj); });
            Handovers& h = handovers();
            std::lock_guard<std::mutex> lock(h.m);
            if (--h.running == 0) h.done.notify_all();
        }).detach();
        return true;
    } catch (std::exception&) {  // no thread (system_error), or no memory for it
        std::lock_guard<std::mutex> lock(h.m);
        if (--h.running == 0) h.done.notify_all();
        return false;
    }
}

// Waits, for `limit` at the most, until no handed-over work is left. Called without the interpreter
// lock (the work may need it). True when none is left.
inline bool wait_for_handovers(std::chrono::milliseconds limit) {
    Handovers& h = handovers();
    std::unique_lock<std::mutex> lock(h.m);
    return h.done.wait_for(lock, limit, [&] { return h.running == 0; });
}

}  // namespace qx
