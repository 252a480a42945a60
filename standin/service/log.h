// The library's log file.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace standin {

// One line per call, never a password, answer or verification code.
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
