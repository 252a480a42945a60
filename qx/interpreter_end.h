// What the modules do when the interpreter ends while the library is still delivering callbacks.
//
// CPython 3.10 ends every thread but the finalizing one that asks for the interpreter lock once
// finalization has begun: pthread_exit from inside the lock acquisition, i.e. a forced unwind
// through whatever C++ frames the thread is in. Three rules follow:
// - callbacks stop entering Python before finalization begins (an atexit hook closes the door and
//   waits, for a while, for the callbacks already inside);
// - a frame holding Python objects or a thread state drops them on a forced unwind without touching
//   them: by then the interpreter may have freed the thread state and no longer gives the lock;
// - a forced unwind that cannot pass (inside a destructor) parks the thread for good instead.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "qx/internals.h"
#include "qx/unwind.h"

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
        if (!admitted_) door().inside.fetch_sub(1);
    }
    ~CallbackEntry() {
        if (admitted_) door().inside.fetch_sub(1);
    }
    CallbackEntry(const CallbackEntry&) = delete;
    CallbackEntry& operator=(const CallbackEntry&) = delete;
    explicit operator bool() const { return admitted_; }

private:
    bool admitted_ = false;
};

// The exit hook: no callback enters Python from now on; those inside may finish (they need the
// lock, so it is let go while waiting).
inline void close_callbacks() {
    door().closed.store(true);
    if (door().inside.load() == 0) return;
    PyThreadState* saved = PyEval_SaveThread();
    auto until = std::chrono::steady_clock::now() + kCallbackDrain;
    while (door().inside.load() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PyEval_RestoreThread(saved);  // not finalizing yet: exit hooks run before
}

// Registers the exit hook once per module, when the module is imported; needs the interpreter
// lock. Python's exit hooks run last-registered first, so every exit handler the program registers
// after its import still gets callbacks.
inline void watch_interpreter_end() {
    if (door().hooked || !PyGILState_Check()) return;
    door().hooked = true;
    try {
        py::module_::import("atexit").attr("register")(py::cpp_function([] { close_callbacks(); }));
    } catch (py::error_already_set&) {
        // No exit hook: the callbacks still check whether the interpreter is finalizing.
    }
}

// The modules serve the main interpreter only: the binding layer's thread-state handling does not
// know sub-interpreters, and the door above and the library are one per process.
inline bool in_main_interpreter() {
    return PyInterpreterState_Get() == PyInterpreterState_Main();
}

// For anything that would reach the library or the door: refused in a sub-interpreter, which gets
// the module's classes without importing it when the main interpreter has imported it already.
inline void require_main_interpreter() {
    if (!in_main_interpreter())
        throw std::runtime_error("instances can be made in the main interpreter only, not in a sub-interpreter");
}

// Room for one object that is destroyed as usual, unless abandoned: then it is left as it is.
template <class T>
class Abandonable {
public:
    Abandonable() = default;
    Abandonable(const Abandonable&) = delete;
    Abandonable& operator=(const Abandonable&) = delete;
    ~Abandonable() { reset(); }

    template <class... A>
    T& emplace(A&&... a) {
        new (buf_) T(std::forward<A>(a)...);
        live_ = true;
        return **this;
    }
    // Built from a callable's result, for braced initialisation in a fixed order.
    template <class F>
    T& make(F&& f) {
        new (buf_) T(f());
        live_ = true;
        return **this;
    }
    T& operator*() { return *std::launder(reinterpret_cast<T*>(buf_)); }
    T* operator->() { return &**this; }
    void reset() {
        if (live_) (**this).~T();
        live_ = false;
    }
    void abandon() { live_ = false; }

private:
    alignas(T) unsigned char buf_[sizeof(T)];
    bool live_ = false;
};

// Keeps the thread alive but idle until the process ends: for a thread that CPython is ending
// where the unwind cannot pass.
[[noreturn]] inline void park() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Runs `f` where the unwind that ends the thread cannot pass (a destructor, or an unwind already
// under way): if CPython ends the thread inside, it parks instead.
template <class F>
QX_FORCED_UNWIND_CATCH void or_park(F&& f) {
#if defined(__GLIBCXX__)
    try {
        f();
    } catch (abi::__forced_unwind&) {
        park();
    }
#else
    f();
#endif
}

// Lets go of the interpreter lock for a library call that may wait for the library's threads.
// Unlike the binding layer's scoped release, taking the lock back may end the thread (a Python
// thread other than the finalizing one), so the destructor lets that unwind pass.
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

}  // namespace qx
