// A library object as the control interface sees it: callbacks fired by name, one at a time or in
// floods from threads of their own, and the objects listed by callback interface.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "standin/harness/delivery.h"
#include "standin/harness/payload.h"
#include "standin/harness/settings.h"
#include "standin/harness/sink.h"

namespace standin {

// A run of callbacks fired as fast as possible from threads of their own.
struct Flood {
    std::atomic<long long> delivered{0};
    std::atomic<int> running{0};
    std::atomic<bool> stop{false};
};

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

}  // namespace standin
