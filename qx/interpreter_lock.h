// The interpreter-lock guards of the lifecycle and callback paths: letting go of the lock around a
// call that may wait, and taking it on any thread. Either may meet the forced unwind by which
// CPython ends a thread once finalization has begun (forced_unwind.h).
#pragma once

#include <pybind11/pybind11.h>

#include <exception>

#include "qx/forced_unwind.h"

namespace qx {

// Lets go of the interpreter lock for a library call that may wait for the library's threads, or
// a write that may block. Unlike the binding layer's scoped release, taking the lock back may end
// the thread (a thread other than the finalizing one), so the destructor lets that unwind pass.
class Unlocked {
public:
    Unlocked() : saved_(PyEval_SaveThread()), unwinding_(std::uncaught_exceptions()) {}
    ~Unlocked() noexcept(false) {
        if (std::uncaught_exceptions() == unwinding_)
            PyEval_RestoreThread(saved_);
        else
            or_park([this] { PyEval_RestoreThread(saved_); });
    }
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;

private:
    PyThreadState* saved_;
    int unwinding_;
};

// Takes the interpreter lock on any thread, as the interpreter's own API for threads it has not
// made does: on a thread Python has never seen it makes a thread state, deleted as the lock is let
// go; on a thread that holds the lock already it only counts. Taking it may end the thread (see
// above), so a frame holds it in an Abandonable.
class Locked {
public:
    Locked() : state_(PyGILState_Ensure()) {}
    ~Locked() { PyGILState_Release(state_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    PyGILState_STATE state_;
};

}  // namespace qx
