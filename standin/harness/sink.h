// The callback sink a module registers with a library object.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace standin {

// Delivering and RegisterSpi exclude each other, so unregistering (and Release) waits for a
// callback in flight; the same thread may re-enter from inside a callback.
template <class Spi>
class Sink {
public:
    void set(Spi* spi) {
        std::lock_guard<std::recursive_mutex> lock(m_);
        spi_ = spi;
    }
    template <class F>
    bool with(F&& f) {
        std::lock_guard<std::recursive_mutex> lock(m_);
        if (!spi_) return false;
        std::thread::id outer = owner_.exchange(std::this_thread::get_id());
        struct Restore {
            std::atomic<std::thread::id>& owner;
            std::thread::id outer;
            ~Restore() { owner = outer; }
        } restore{owner_, outer};
        f(spi_);
        return true;
    }
    // True on the thread that is inside a callback right now: it must not wait for another
    // delivering thread, which may be waiting for this one to leave the sink.
    bool delivering() const { return owner_.load() == std::this_thread::get_id(); }

private:
    std::recursive_mutex m_;
    Spi* spi_ = nullptr;
    std::atomic<std::thread::id> owner_{};
};

}  // namespace standin
