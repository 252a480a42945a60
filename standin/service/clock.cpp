// The local time, read thread-safely on every platform.
#include "standin/service/clock.h"

namespace standin {

// Converts the calendar time into a zeroed tm with the platform's reentrant call; localtime_s and
// localtime_r take the same two pointers in opposite order.
std::tm local_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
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

std::string today() {
    return now_text("%Y-%m-%d");
}

std::string now() {
    return now_text("%H:%M:%S");
}

// tm_year counts from 1900 and tm_mon from 0: tm_year 126, tm_mon 0, tm_mday 5 gives 2026*10000 +
// 1*100 + 5 = 20260105.
std::uint32_t trade_day() {
    std::tm tm = local_now();
    return static_cast<std::uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

}  // namespace standin
