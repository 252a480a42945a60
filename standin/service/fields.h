// Library records as the stand-ins fill and read them: zeroed records, text into and out of their
// fixed-width fields.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace standin {

// Text into a library field: well-formed UTF-8 (a byte that is not becomes '?'), cut at a
// character boundary to leave room for the zero byte.
inline void put(char* field, std::size_t width, const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0, w = 0;
    while (i < n && w + 1 < width) {
        unsigned char c = s[i];
        std::size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                         : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        // Overlong forms, surrogates and code points above U+10FFFF are not UTF-8 either.
        if (ok && len == 3) ok = !(c == 0xE0 && s[i + 1] < 0xA0) && !(c == 0xED && s[i + 1] >= 0xA0);
        if (ok && len == 4) ok = !(c == 0xF0 && s[i + 1] < 0x90) && !(c == 0xF4 && s[i + 1] >= 0x90);
        if (!ok) {
            field[w++] = '?';
            ++i;
            continue;
        }
        if (w + len + 1 > width) break;  // the character does not fit whole
        std::memcpy(field + w, s + i, len);
        w += len;
        i += len;
    }
    field[w] = 0;
}

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
    put(field, N, text);
}

template <std::size_t N>
std::string get(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

template <class R>
R zeroed() {
    R r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

}  // namespace standin
