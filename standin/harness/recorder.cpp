// The record of calls into a stand-in.
#include "standin/harness/recorder.h"

#include <cstdio>

namespace standin {

// The call is stored before any job is looked up, so a job queued with inside_next sees this call
// when it reads the record back with last().
void Recorder::note(const std::string& method, const void* rec, std::size_t size, int reqid,
                    std::vector<std::string> texts, std::vector<long long> ints) {
    // The job is moved out under the lock and run only after the lock is released, so a job that
    // calls back into the recorder does not block on m_.
    std::function<void()> inside;
    {
        std::lock_guard<std::mutex> lock(m_);
        Call& c = calls_[method];
        c.count++;
        // Only the last call's bytes are kept, replacing the previous record; a null rec copies
        // nothing, whatever size says.
        c.record.assign(static_cast<const char*>(rec), static_cast<const char*>(rec) + (rec ? size : 0));
        c.reqid = reqid;
        c.texts = std::move(texts);
        c.ints = std::move(ints);
        auto it = inside_.find(method);
        if (it != inside_.end()) {
            // Erasing the job makes it run once: the following call of the same method finds
            // nothing queued.
            inside = std::move(it->second);
            inside_.erase(it);
        }
    }
    if (inside) inside();
}

void Recorder::inside_next(const std::string& method, std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_);
    inside_[method] = std::move(job);
}

// A set result serves one call only: after set_result("X", -3), result("X", 0) gives -3 and then
// 0.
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

// A new count replaces any count still left from an earlier refuse instead of adding to it.
void Recorder::refuse(const std::string& method, int count) {
    std::lock_guard<std::mutex> lock(m_);
    refusals_[method] = count;
}

bool Recorder::refused(const std::string& method) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = refusals_.find(method);
    // After refuse("X", 2), the next two refused("X") calls give true and the third gives false.
    if (it == refusals_.end() || it->second <= 0) return false;
    it->second--;
    return true;
}

bool Recorder::last(const std::string& method, Call& out) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = calls_.find(method);
    if (it == calls_.end()) return false;
    // The Call is copied out, so the caller reads it without holding the lock.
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

void Recorder::reset() {
    std::lock_guard<std::mutex> lock(m_);
    calls_.clear();
    results_.clear();
    refusals_.clear();
    // Reset also drops queued jobs, so none of them runs inside a later call.
    inside_.clear();
    violations_ = 0;
}

Recorder& recorder() {
    static Recorder* r = new Recorder;  // never destroyed: library threads may outlive static teardown
    return *r;
}

}  // namespace standin
