// Shared parts of the stand-in libraries (compiled into each of them).
#include "standin/common.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "qx/unwind.h"

namespace standin {

// Keeps only the latest call per method. The count grows, while the record bytes, request id,
// texts and ints are replaced. A null rec stores an empty record whatever size says.
void Recorder::note(const std::string& method, const void* rec, std::size_t size, int reqid,
                    std::vector<std::string> texts, std::vector<long long> ints) {
    std::lock_guard<std::mutex> lock(m_);
    Call& c = calls_[method];
    c.count++;
    c.record.assign(static_cast<const char*>(rec), static_cast<const char*>(rec) + (rec ? size : 0));
    c.reqid = reqid;
    c.texts = std::move(texts);
    c.ints = std::move(ints);
}

// A result set with set_result answers one call only, because it is erased on use. For example,
// set_result(m, -2) followed by result(m, 0) twice gives -2 and then 0.
int Recorder::result(const std::string& method, int otherwise) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = results_.find(method);
    if (it == results_.end()) return otherwise;
    int v = it->second;
    results_.erase(it);
    return v;
}

void Recorder::set_result(const std::string& method, int value) {
    std::lock_guard<std::mutex> lock(m_);
    results_[method] = value;
}

// Copies the call out under the lock, so the caller never reads the shared map.
bool Recorder::last(const std::string& method, Call& out) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = calls_.find(method);
    if (it == calls_.end()) return false;
    out = it->second;
    return true;
}

void Recorder::violation(const std::string& what) {
    std::lock_guard<std::mutex> lock(m_);
    violations_++;
    std::fprintf(stderr, "stand-in: %s\n", what.c_str());
}

int Recorder::violations() {
    std::lock_guard<std::mutex> lock(m_);
    return violations_;
}

// Clears recorded calls, pending results and the violation count. Settings and registered targets
// are left as they are.
void Recorder::reset() {
    std::lock_guard<std::mutex> lock(m_);
    calls_.clear();
    results_.clear();
    violations_ = 0;
}

Recorder& recorder() {
    static Recorder* r = new Recorder;  // never destroyed: library threads may outlive static teardown
    return *r;
}

Settings& settings() {
    static Settings* s = new Settings;
    return *s;
}

namespace {

// Counts the jobs posted to every Dispatcher that have not finished yet; wait_idle waits for this
// count to reach zero.
struct Pending {
    std::mutex m;
    std::condition_variable cv;
    long long jobs = 0;
};

Pending& pending() {
    static Pending* p = new Pending;
    return *p;
}

struct Registry {
    std::mutex m;
    std::map<std::string, std::vector<Target*>> targets;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

void job_added() {
    std::lock_guard<std::mutex> lock(pending().m);
    pending().jobs++;
}

void job_done() {
    std::lock_guard<std::mutex> lock(pending().m);
    // Waiters are woken only when the last job finishes.
    if (--pending().jobs == 0) pending().cv.notify_all();
}

// Returns true at once if nothing is pending. It returns false when the timeout passes with jobs
// still counted.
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
        // A post after stop is dropped without being counted, so the pending count never waits on
        // a job that will not run.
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
        // Queued jobs are discarded and counted as done, so wait_idle does not wait for them.
        for (std::size_t i = 0; i < jobs_.size(); ++i) job_done();
        jobs_.clear();
    }
    cv_.notify_one();
    if (!thread_.joinable()) return;
    // Joining from the dispatcher's own thread would throw resource_deadlock_would_occur. That
    // case, and any stop with wait false, detaches the thread instead.
    if (!wait || thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // Release from inside a callback
    else
        thread_.join();
}

QX_FORCED_UNWIND_CATCH void Dispatcher::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over queued work: the loop ends even if jobs remain queued.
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
            // Any other exception is recorded as a violation, and the thread goes on to the next
            // job.
            recorder().violation("a callback let an exception escape into the library's thread");
        }
    }
}

Periodic::~Periodic() {
    stop();
}

// A start while a run is active is ignored. Each run has its own Run, shared by the thread and
// run_, so a later start gets a fresh flag while an old thread still sees its own.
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
                // The period is re-read each round and is at least 1 ms: a setting of 0 or below
                // waits 1 ms.
                auto period = std::chrono::milliseconds(std::max(1, settings().push_interval_ms.load()));
                // The wait returns true once stop is set, and the thread then ends without running
                // the job again.
                if (run->cv.wait_for(lock, period, [&] { return run->stop; })) return;
            }
            // The job runs without the run's lock and can call stopped() to quit partway through.
            job(stopped);
        }
    }).detach();
}

void Periodic::stop() {
    std::shared_ptr<Run> run;
    {
        std::lock_guard<std::mutex> lock(m_);
        // Takes run_ and leaves it empty, so start can begin a new run.
        run.swap(run_);
    }
    // Stop does not wait: a job in progress finishes, and the detached thread ends at its next
    // wait.
    if (!run) return;
    {
        std::lock_guard<std::mutex> lock(run->m);
        run->stop = true;
    }
    run->cv.notify_all();
}

void add_target(const std::string& family, Target* t) {
    std::lock_guard<std::mutex> lock(registry().m);
    registry().targets[family].push_back(t);
}

// An index of 0 or below gives the newest target, and 1..size counts from the first added. With
// three targets, 2 gives the second and 4 gives null. An unknown family gets an empty entry.
Target* find_target(const std::string& family, int index) {
    std::lock_guard<std::mutex> lock(registry().m);
    auto& list = registry().targets[family];
    if (list.empty()) return nullptr;
    if (index <= 0) return list.back();
    if (static_cast<std::size_t>(index) > list.size()) return nullptr;
    return list[static_cast<std::size_t>(index) - 1];
}

int target_count(const std::string& family) {
    std::lock_guard<std::mutex> lock(registry().m);
    return static_cast<int>(registry().targets[family].size());
}

std::tm local_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    // Fills the caller's tm rather than a shared static, so threads do not overwrite each other's
    // time.
    localtime_r(&t, &tm);
#endif
    return tm;
}

std::string now_text(const char* format) {
    std::tm tm = local_now();
    char b[64];
    std::strftime(b, sizeof b, format, &tm);
    return b;
}

void Log::open(bool enabled, const std::string& dir, const std::string& name) {
    // Nothing is opened when logging is off or the name is empty. An empty dir puts the file in
    // the working directory, and append mode keeps earlier lines.
    if (!enabled || name.empty()) return;
    std::string path = dir.empty() ? name : dir + "/" + name;
    std::lock_guard<std::mutex> lock(m_);
    f_ = std::fopen(path.c_str(), "a");
}

void Log::line(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_);
    // Lines are dropped while no file is open. Each written line is stamped and flushed at once.
    if (!f_) return;
    std::fprintf(f_, "%s %s\n", now_text("%Y-%m-%d %H:%M:%S").c_str(), text.c_str());
    std::fflush(f_);
}

Log::~Log() {
    if (f_) std::fclose(f_);
}

}  // namespace standin
