// The local time, read thread-safely on every platform.
#include "standin/clock.h"

namespace standin {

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

}  // namespace standin
