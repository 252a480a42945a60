// The rule for sessions ended inside callbacks: their give-back handed to a thread of the module's
// own, and the hold on the instance's callbacks until the ended object can call no more.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "qx/handover.h"
#include "qx/interpreter_lock.h"

namespace qx {

// One per instance. An end made inside a callback cannot give the object back there (the library's
// unregistration and Release may wait for that very callback), so it hands the give-back over and
// returns at once. A callback does not say which of the instance's objects sends it, so until the
// ended object can call no more (it is unregistered, or released after release), the instance's
// callbacks return without reaching a hook: once exit or release has returned, no hook of that
// object is called. The same holds for an object the library refused to let go, wherever it was
// ended, until the instance's destruction gives it back.
//
// A new object lifts the hold: its callbacks cannot be told from those of one still to go, and a
// program that makes one expects them. Ending it puts the hold back on. So that a create lifts it
// only for objects the library has had its go at, a create made outside every callback first waits
// for the give-backs handed over (as an end there waits for the calls in progress); one made inside
// a callback cannot wait (the give-back may wait for the very callback it is in), which leaves the
// one case where an ended object's callbacks still reach the hooks.
//
// Entered with the interpreter lock, except where a give-back handed over ends.
class EndsInCallbacks {
public:
    EndsInCallbacks() = default;
    EndsInCallbacks(const EndsInCallbacks&) = delete;
    EndsInCallbacks& operator=(const EndsInCallbacks&) = delete;

    // True while the instance's callbacks must return before their hook.
    bool holding_back() const {
        return unsettled_.load(std::memory_order_relaxed) > 0 && !let_through_.load(std::memory_order_relaxed);
    }

    // An end, wherever it is made: a new object's callbacks are let through no more.
    void ended() { let_through_.store(false); }

    // An ended object left registered and not released (the library refused): held back for good.
    void left() { unsettled_.fetch_add(1); }

    // Hands `give_back` to a thread of the module's own, which holds `owner` (the instance's Python
    // object) until it is done; `give_back()` tells whether the object can still call. With no
    // thread to be had, the object is left, for the instance's destruction to give back.
    template <class GiveBack>
    void hand_over(PyObject* owner, GiveBack give_back) {
        left();
        {
            std::lock_guard<std::mutex> lock(m_);
            ++running_;
        }
        Py_INCREF(owner);
        if (qx::hand_over(owner, [this, give_back = std::move(give_back)]() mutable { settle(give_back()); })) return;
        Py_DECREF(owner);
        settle(true);
    }

    // A create made outside every callback, before and after it registers: returns (with the
    // interpreter lock) once no give-back handed over is running.
    void wait_for_handed() {
        while (running()) {
            Unlocked unlocked;  // the give-backs take the lock as they end
            std::unique_lock<std::mutex> lock(m_);  // let go before the interpreter lock is taken back
            idle_.wait(lock, [&] { return running_ == 0; });
        }
    }

    // A create's object is held: the hold is lifted.
    void made() { let_through_.store(true); }

private:
    bool running() {
        std::lock_guard<std::mutex> lock(m_);
        return running_ > 0;
    }

    // The end of a give-back handed over; `still_calls` when the object was left registered.
    void settle(bool still_calls) {
        std::lock_guard<std::mutex> lock(m_);
        if (!still_calls) unsettled_.fetch_sub(1);
        if (--running_ == 0) idle_.notify_all();
    }

    // Ended objects that may still call: handed over and not done, or left.
    std::atomic<int> unsettled_{0};
    // A create since the last end.
    std::atomic<bool> let_through_{false};
    std::mutex m_;
    std::condition_variable idle_;
    int running_ = 0;  // give-backs handed over and not done
};

}  // namespace qx
