// The local time, for the dates and times the stand-ins write into answers and logs.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace standin {

// The local time now, and formatted with strftime (thread-safe on every platform).
std::tm local_now();
std::string now_text(const char* format);

// Today's date ("2026-01-05") and the time now ("09:30:00"), as answers write them.
std::string today();
std::string now();
// Today as a number: 20260105.
std::uint32_t trade_day();

}  // namespace standin
