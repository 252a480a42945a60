// The stand-ins' delivery threads and the count of jobs still to deliver.
#include "standin/harness/delivery.h"

#include <algorithm>
#include <chrono>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "standin/harness/recorder.h"
#include "standin/harness/settings.h"

namespace standin {

namespace {

struct Pending {
    std::mutex m;
    std::condition_variable cv;
    long long jobs = 0;
};

Pending& pending() {
    static Pending* p = new Pending;  // never destroyed: library threads may outlive static teardown
    return *p;
}

}  // namespace

void job_added() {
    std::lock_guard<std::mutex> lock(pending().m);
    pending().jobs++;
}

void job_done() {
    std::lock_guard<std::mutex> lock(pending().m);
    if (--pending().jobs == 0) pending().cv.notify_all();
}

bool wait_idle(int timeout_ms) {
    std::unique_lock<std::mutex> lock(pending().m);
    return pending().cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), [] { return pending().jobs == 0; });
}

Dispatcher::Dispatcher() : thread_([this] { run(); }) {}

Dispatcher::~Dispatcher() {
    stop();
}

void Dispatcher::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        job_added();
    }
    cv_.notify_one();
}

void Dispatcher::stop(bool wait) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        for (std::size_t i = 0; i < jobs_.size(); ++i) job_done();
        jobs_.clear();
    }
    cv_.notify_one();
    if (!thread_.joinable()) return;
    if (!wait || thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // Release from inside a callback
    else
        thread_.join();
}

// The forced unwind's catch clause binds a null reference by design: not UndefinedBehaviorSanitizer's
// business.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("null")))
#endif
void Dispatcher::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Counted done even when the thread is unwound from inside the callback (CPython ends a
        // thread that asks for the interpreter lock while the interpreter is finalizing).
        struct Done {
            ~Done() { job_done(); }
        } done;
        try {
            job();
#if defined(__GLIBCXX__)
        } catch (abi::__forced_unwind&) {
            throw;
#endif
        } catch (...) {
            recorder().violation("a callback let an exception escape into the library's thread");
        }
    }
}

Periodic::~Periodic() {
    stop();
}

void Periodic::start(Job job) {
    std::lock_guard<std::mutex> lock(m_);
    if (run_) return;
    auto run = std::make_shared<Run>();
    run_ = run;
    std::thread([run, job = std::move(job)] {
        auto stopped = [&run] {
            std::lock_guard<std::mutex> lock(run->m);
            return run->stop;
        };
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(run->m);
                auto period = std::chrono::milliseconds(std::max(1, settings().push_interval_ms.load()));
                if (run->cv.wait_for(lock, period, [&] { return run->stop; })) return;
            }
            job(stopped);
        }
    }).detach();
}

void Periodic::stop() {
    std::shared_ptr<Run> run;
    {
        std::lock_guard<std::mutex> lock(m_);
        run.swap(run_);
    }
    if (!run) return;
    {
        std::lock_guard<std::mutex> lock(run->m);
        run->stop = true;
    }
    run->cv.notify_all();
}

}  // namespace standin
