// Process-wide switches a test sets through the control interface.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace standin {

struct Settings {
    std::atomic<bool> sync{false};        // answers delivered on the requesting thread, inside the call
    std::atomic<bool> answers{true};      // plausible answers to requests; off: only injected callbacks
    std::atomic<bool> null_factory{false};
    std::atomic<bool> start_connected{false};  // new objects take requests without Init
    std::atomic<int> push_interval_ms{250};  // period of a library's own pushes (quotes)
    std::mutex m;
    std::string version = "QX stand-in 1.0";
};
Settings& settings();

}  // namespace standin
