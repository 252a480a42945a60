// The threads a stand-in delivers callbacks on: one delivery thread per library object for the
// answers, and a steady thread for a library's own pushes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace standin {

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

}  // namespace standin
