// Every call the modules make into a stand-in, kept for the control interface to read back, with
// the results a test sets for the next calls and the misuses it counts.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

// The last call of one method, by qualified method name ("CFutureApi::Init").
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
    // The next `count` calls of `method` are refused (the stand-in throws, as a library that cannot
    // serve a call may); refused() says whether this call is one of them.
    void refuse(const std::string& method, int count);
    bool refused(const std::string& method);
    // Runs `job` inside the next call of `method`, on the calling thread, once that call is noted.
    void inside_next(const std::string& method, std::function<void()> job);
    bool last(const std::string& method, Call& out);
    void violation(const std::string& what);
    int violations();
    void reset();

private:
    std::mutex m_;
    std::map<std::string, Call> calls_;
    std::map<std::string, int> results_;
    std::map<std::string, int> refusals_;
    std::map<std::string, std::function<void()>> inside_;
    int violations_ = 0;
};

Recorder& recorder();

}  // namespace standin
