// Shared parts of the stand-in libraries: delivery threads, the sink guard, call recording, floods.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#define QX_STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define QX_STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace standin {

// What a test hands to a callback: record bytes (or none, for a null pointer), error bytes (or
// none), the request id and the last flag. The int and two-bool callbacks take reqid and last.
struct Payload {
    std::vector<char> rec;
    bool rec_null = true;
    std::vector<char> err;
    bool err_null = true;
    int reqid = 0;
    bool last = false;

    // The bytes as a record of type R, zero-padded to its size; null when the test gave none.
    template <class R>
    R* record() {
        return as<R>(rec, rec_null);
    }
    template <class R>
    R* error() {
        return as<R>(err, err_null);
    }

private:
    template <class R>
    static R* as(std::vector<char>& bytes, bool null) {
        if (null) return nullptr;
        if (bytes.size() < sizeof(R)) bytes.resize(sizeof(R), 0);
        return reinterpret_cast<R*>(bytes.data());
    }
};

// Text into a library field: well-formed UTF-8 (a byte that is not becomes '?'), cut at a
// character boundary to leave room for the zero byte.
inline void put(char* field, std::size_t width, const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0, w = 0;
    while (i < n && w + 1 < width) {
        unsigned char c = s[i];
        std::size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                         : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        // Overlong forms, surrogates and code points above U+10FFFF are not UTF-8 either.
        if (ok && len == 3) ok = !(c == 0xE0 && s[i + 1] < 0xA0) && !(c == 0xED && s[i + 1] >= 0xA0);
        if (ok && len == 4) ok = !(c == 0xF0 && s[i + 1] < 0x90) && !(c == 0xF4 && s[i + 1] >= 0x90);
        if (!ok) {
            field[w++] = '?';
            ++i;
            continue;
        }
        if (w + len + 1 > width) break;  // the character does not fit whole
        std::memcpy(field + w, s + i, len);
        w += len;
        i += len;
    }
    field[w] = 0;
}

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
    put(field, N, text);
}

template <std::size_t N>
std::string get(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

template <class R>
R zeroed() {
    R r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

// Every call the module makes into a library, by qualified method name ("CFutureApi::Init").
struct Call {
    int count = 0;
    std::vector<char> record;
    int reqid = 0;
    std::vector<std::string> texts;
    std::vector<long long> ints;
};

class Recorder {
public:
    void note(const std::string& method, const void* rec, std::size_t size, int reqid,
              std::vector<std::string> texts = {}, std::vector<long long> ints = {});
    // The result a test set for the next call of `method`, else `otherwise`.
    int result(const std::string& method, int otherwise);
    void set_result(const std::string& method, int value);
    bool last(const std::string& method, Call& out);
    void violation(const std::string& what);
    int violations();
    void reset();

private:
    std::mutex m_;
    std::map<std::string, Call> calls_;
    std::map<std::string, int> results_;
    int violations_ = 0;
};

Recorder& recorder();

// The local time now, and formatted with strftime (thread-safe on every platform).
std::tm local_now();
std::string now_text(const char* format);

// Process-wide switches a test sets.
struct Settings {
    std::atomic<bool> sync{false};        // answers delivered on the requesting thread, inside the call
    std::atomic<bool> answers{true};      // plausible answers to requests; off: only injected callbacks
    std::atomic<bool> null_factory{false};
    std::atomic<int> push_interval_ms{250};  // period of a library's own pushes (quotes)
    std::mutex m;
    std::string version = "QX stand-in 1.0";
};
Settings& settings();

// Jobs queued on any delivery thread and not yet finished, for wait_idle().
void job_added();
void job_done();
bool wait_idle(int timeout_ms);

// One delivery thread per library object: callbacks in order, never inside the caller's request.
class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    void post(std::function<void()> job);
    // Drops pending jobs and ends the thread, waiting for the job in flight unless called from
    // that job itself or `wait` is false.
    void stop(bool wait = true);

private:
    void run();
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

// A job run at a steady interval on a thread of its own until it is stopped. stop() only signals
// and lets the thread go: joining could deadlock (the caller may hold the sink the job waits for,
// or the thread may be the caller). Deliveries made through a Sink are what a caller may rely on
// being over once it has unregistered; the thread itself ends at its next wake-up.
class Periodic {
public:
    // `job` gets a test of whether this run was stopped, to end early between deliveries.
    using Job = std::function<void(const std::function<bool()>& stopped)>;
    ~Periodic();
    // Starts the thread unless one is running; the first run comes one interval after the start.
    void start(Job job);
    void stop();

private:
    struct Run {
        std::mutex m;
        std::condition_variable cv;
        bool stop = false;
    };
    std::mutex m_;
    std::shared_ptr<Run> run_;
};

// The registered callback sink. Delivering and RegisterSpi exclude each other, so unregistering
// (and Release) waits for a callback in flight; the same thread may re-enter from inside a callback.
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

// A run of callbacks fired as fast as possible from threads of their own.
struct Flood {
    std::atomic<long long> delivered{0};
    std::atomic<int> running{0};
    std::atomic<bool> stop{false};
};

// A library object as the control interface sees it.
class Target {
public:
    virtual ~Target() = default;
    // -1: no such callback.
    virtual int fire(const std::string& callback, Payload payload, bool sync) = 0;
    // Starts `threads` threads, each firing `count` callbacks (count < 0: until stopped or
    // unregistered); the request id of each is its sequence number within its thread.
    virtual std::shared_ptr<Flood> flood(const std::string& callback, const Payload& payload, long long count,
                                         int threads) = 0;
};

// Library objects by callback interface ("IFutureEvent"), in creation order.
void add_target(const std::string& family, Target* t);
Target* find_target(const std::string& family, int index);
int target_count(const std::string& family);

template <class Spi>
class TargetOf : public Target {
public:
    using FireFn = void (*)(Spi*, Payload&);
    using Table = std::map<std::string, FireFn>;

    explicit TargetOf(const Table& table) : table_(table) {}

    // Runs an answer on the delivery thread, or at once when a test asked for synchronous answers.
    void post(std::function<void(Spi*)> f) {
        if (settings().sync) {
            sink.with(f);
            return;
        }
        dispatcher.post([this, f] { sink.with(f); });
    }

    int fire(const std::string& callback, Payload payload, bool sync) override {
        auto it = table_.find(callback);
        if (it == table_.end()) return -1;
        FireFn fn = it->second;
        if (sync) {
            sink.with([&](Spi* s) { fn(s, payload); });
        } else {
            auto shared = std::make_shared<Payload>(std::move(payload));
            dispatcher.post([this, fn, shared] { sink.with([&](Spi* s) { fn(s, *shared); }); });
        }
        return 0;
    }

    std::shared_ptr<Flood> flood(const std::string& callback, const Payload& payload, long long count,
                                 int threads) override {
        auto it = table_.find(callback);
        if (it == table_.end()) return nullptr;
        FireFn fn = it->second;
        auto state = std::make_shared<Flood>();
        for (int t = 0; t < threads; ++t) {
            state->running++;
            // Detached: a flood may still be running when the process ends, as a real library's
            // threads may be.
            std::thread([this, fn, payload, count, state] {
                struct Done {
                    Flood& f;
                    ~Done() { f.running--; }
                } done{*state};
                Payload p = payload;
                for (long long i = 0; (count < 0 || i < count) && !state->stop; ++i) {
                    p.reqid = static_cast<int>(i);
                    if (!sink.with([&](Spi* s) { fn(s, p); })) break;
                    state->delivered++;
                }
            }).detach();
        }
        return state;
    }

    Sink<Spi> sink;
    Dispatcher dispatcher;

private:
    const Table& table_;
};

// The library's log: one line per call, never a password, answer or verification code.
class Log {
public:
    void open(bool enabled, const std::string& dir, const std::string& name);
    void line(const std::string& text);
    ~Log();

private:
    std::mutex m_;
    std::FILE* f_ = nullptr;
};

}  // namespace standin
