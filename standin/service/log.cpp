// The library's log file: time-stamped lines, flushed as they are written.
#include "standin/service/log.h"

#include "standin/service/clock.h"

namespace standin {

void Log::open(bool enabled, const std::string& dir, const std::string& name) {
    if (!enabled || name.empty()) return;
    std::string path = dir.empty() ? name : dir + "/" + name;
    std::lock_guard<std::mutex> lock(m_);
    f_ = std::fopen(path.c_str(), "a");
}

void Log::line(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_);
    if (!f_) return;
    std::fprintf(f_, "%s %s\n", now_text("%Y-%m-%d %H:%M:%S").c_str(), text.c_str());
    std::fflush(f_);
}

Log::~Log() {
    if (f_) std::fclose(f_);
}

}  // namespace standin
