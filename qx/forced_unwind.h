// Living with the forced unwind by which CPython 3.10 ends a thread: every thread but the finalizing
// one that asks for the interpreter lock once finalization has begun is ended with pthread_exit from
// inside the lock acquisition, which unwinds whatever C++ frames the thread is in. A frame on that
// way must let the unwind pass (a swallowed one aborts the process) and must not touch Python while
// it passes: by then the thread state may be freed and the lock is never given again.
#pragma once

#include <chrono>
#include <new>
#include <thread>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
// A catch clause for the forced unwind alone, running `...` (which ends with `throw;` to let it pass).
#define QX_ON_FORCED_UNWIND(...) \
    catch (abi::__forced_unwind&) { __VA_ARGS__; }
#else
#define QX_ON_FORCED_UNWIND(...)
#endif

// Marks a function with such a catch clause. The forced unwind has no exception object, so the
// clause binds a null reference by design; UndefinedBehaviorSanitizer's null check would report it.
#if defined(__GNUC__) || defined(__clang__)
#define QX_FORCED_UNWIND_CATCH __attribute__((no_sanitize("null")))
#else
#define QX_FORCED_UNWIND_CATCH
#endif

namespace qx {

// Room for one object that is destroyed as usual, unless abandoned: then it is left as it is (a
// Python object or lock that the unwind must not touch).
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
    try {
        f();
    }
    QX_ON_FORCED_UNWIND(park())
}

}  // namespace qx
