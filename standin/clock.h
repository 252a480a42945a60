// The local time, for the dates and times the stand-ins write into answers and logs.
#pragma once

#include <ctime>
#include <string>

namespace standin {

// The local time now, and formatted with strftime (thread-safe on every platform).
std::tm local_now();
std::string now_text(const char* format);

}  // namespace standin
