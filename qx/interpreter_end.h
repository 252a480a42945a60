// The door between the library's callbacks and Python at the interpreter's end: callbacks stop
// entering Python before finalization begins (CPython would end their threads, see forced_unwind.h),
// and the exit hook that closes it waits, for a while, for those already inside.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <thread>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "qx/handover.h"
#include "qx/internals.h"

namespace qx {

namespace py = pybind11;

// How long the exit hook waits for callbacks already inside Python; a hook still running after
// that is left to the interpreter, which ends its thread.
constexpr std::chrono::milliseconds kCallbackDrain{1000};

// Per module; trivially destructible, so a library thread may still read it while the process
// runs its static destructors.
struct CallbackDoor {
    std::atomic<bool> closed{false};
    std::atomic<int> inside{0};
    bool hooked = false;  // the exit hook is registered (changed under the interpreter lock)
};

inline CallbackDoor& door() {
    static CallbackDoor d;
    return d;
}

// The callbacks this thread has inside Python, nested ones included: a child forked on it goes on
// with them.
inline int& own_callbacks_inside() {
    thread_local int inside = 0;
    return inside;
}

// Admits one library callback into Python, or refuses it once the interpreter has begun to end.
// Counting in before looking at the door pairs with close_callbacks(): either the callback sees the
// door closed, or the closing thread sees it inside and waits for it. The first look keeps the
// refused callbacks of a flood from counting in and out while the closing thread waits.
class CallbackEntry {
public:
    CallbackEntry() {
        if (door().closed.load()) return;
        door().inside.fetch_add(1);
        admitted_ = !door().closed.load() && !internals::interpreter_finalizing();
        if (!admitted_)
            door().inside.fetch_sub(1);
        else
            ++own_callbacks_inside();
    }
    ~CallbackEntry() {
        if (!admitted_) return;
        --own_callbacks_inside();
        door().inside.fetch_sub(1);
    }
    CallbackEntry(const CallbackEntry&) = delete;
    CallbackEntry& operator=(const CallbackEntry&) = delete;
    explicit operator bool() const { return admitted_; }

private:
    bool admitted_ = false;
};

// The exit hook: no callback enters Python from now on; those inside may finish (they need the
// lock, so it is let go while waiting). Then, for as long again at the most, the work those
// callbacks and earlier hooks handed to the module's threads (library objects to give back,
// instances to destroy) may finish too: some of it needs the lock.
inline void close_callbacks() {
    door().closed.store(true);
    PyThreadState* saved = PyEval_SaveThread();
    auto until = std::chrono::steady_clock::now() + kCallbackDrain;
    while (door().inside.load() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    wait_for_handovers(kCallbackDrain);
    PyEval_RestoreThread(saved);  // not finalizing yet: exit hooks run before
}

// In a child just forked, which has only the thread that forked: the parent's callbacks in progress
// and its handed-over work run on threads the child does not have, and its end would wait for them.
// The child keeps what the forking thread itself is inside (it goes on there).
inline void forget_parent_work() noexcept {
    door().inside.store(own_callbacks_inside());
    forget_handovers_after_fork();
}

// Registers the exit hook once per module, when the module is imported; needs the interpreter
// lock. Python's exit hooks run last-registered first, so every exit handler the program registers
// after its import still gets callbacks. With it, the fork handler: each module keeps counts of its
// own.
inline void watch_interpreter_end() {
    if (door().hooked || !PyGILState_Check()) return;
    door().hooked = true;
#if !defined(_WIN32)
    handovers();  // made now: a fork while another thread makes it would leave the child waiting for it
    pthread_atfork(nullptr, nullptr, &forget_parent_work);
#endif
    try {
        py::module_::import("atexit").attr("register")(py::cpp_function([] { close_callbacks(); }));
    } catch (py::error_already_set&) {
        // No exit hook: the callbacks still check whether the interpreter is finalizing.
    }
}

}  // namespace qx
