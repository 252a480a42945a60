// Library text decoded, all of it here: a record's text field to UTF-8 (toUtf, the one rule for the
// library's text) and to a Python str by that rule (text_str). The library writes GBK (its own
// encoding) and, on Linux, also UTF-8.
//
// text_str needs Python, which every module build has; built without it (the native test of the
// conversion, for Linux and for Windows) this file gives the conversion alone.
#pragma once

#if __has_include(<pybind11/pybind11.h>) && __has_include(<Python.h>)
#include <pybind11/pybind11.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(_WIN32)
// The least of windows.h: every module also includes the library headers, whose names its macros
// must not reach.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace qx {

namespace text {

inline void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one GBK character of `n` bytes (1 or 2) through the system's conversion, with invalid
// characters refused. Returns the code point, or `kReplacement` when the system refuses it. Both
// systems take the single byte 0x80 as the euro sign and refuse 0xFF; code page 936 gives its
// user-defined pairs private-use characters where iconv refuses them.
#if defined(_WIN32)
inline std::uint32_t gbk_char(const char* p, int n) {
    wchar_t w[2];
    int got = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, p, n, w, 2);
    if (got != 1) return kReplacement;
    return static_cast<std::uint16_t>(w[0]);
}
#else
inline std::uint32_t gbk_char(const char* p, int n) {
    // One conversion descriptor per thread: callbacks may run on several library threads.
    struct Converter {
        iconv_t cd = iconv_open("UTF-32LE", "GBK");
        ~Converter() {
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    };
    thread_local Converter conv;
    if (conv.cd == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {p[0], n > 1 ? p[1] : '\0'};
    unsigned char out[8];
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inleft = static_cast<std::size_t>(n), outleft = sizeof out;
    if (iconv(conv.cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0 ||
        outleft != 4)
        return kReplacement;
    return static_cast<std::uint32_t>(out[0]) | static_cast<std::uint32_t>(out[1]) << 8 |
           static_cast<std::uint32_t>(out[2]) << 16 | static_cast<std::uint32_t>(out[3]) << 24;
}
#endif

// GBK to UTF-8 that keeps what it can: each character the system refuses (an undefined pair, a
// lone lead byte, a trailing lead byte) becomes U+FFFD and the rest of the text is kept. A zero
// byte is a character like any other (U+0000). Bytes below 0x80 are the same in GBK and ASCII.
inline std::string gbk_to_utf8(const char* p, std::size_t n) {
    std::string out;
    out.reserve(n * 3 / 2 + 1);
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x81 && c <= 0xFE && i + 1 < n) {
            std::uint32_t cp = gbk_char(p + i, 2);
            if (cp == kReplacement) {
                append_utf8(out, kReplacement);
                ++i;  // the next byte may start a character of its own
            } else {
                append_utf8(out, cp);
                i += 2;
            }
        } else {
            append_utf8(out, gbk_char(p + i, 1));
            ++i;
        }
    }
    return out;
}

// True when `p` holds well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
inline bool is_utf8(const char* p, std::size_t n) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// True when `p` is UTF-8 up to a last character cut short: a lead byte and fewer of the continuation
// bytes it announces, none of them one that no character has there. `before` is then the length
// of the text before that character.
inline bool utf8_cut_short(const char* p, std::size_t n, std::size_t& before) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    // A character cut short is its lead byte and at most two continuation bytes.
    std::size_t start = n;
    while (start > 0 && n - start < 2 && (s[start - 1] & 0xC0) == 0x80) --start;
    if (start == 0) return false;
    --start;
    unsigned char c = s[start];
    std::size_t have = n - start;
    std::size_t len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (have >= len) return false;  // not a lead byte, or the character is whole
    if (have >= 2) {
        // The second byte's range narrows after these leads (no overlong forms, no surrogates,
        // nothing above U+10FFFF); the third is any continuation byte.
        unsigned char d = s[start + 1];
        unsigned char lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (d < lo || d > hi) return false;
    }
    if (!is_utf8(p, start)) return false;
    before = start;
    return true;
}

}  // namespace text

// A text field of `width` bytes as UTF-8, by the one rule for the library's text. The text is the
// field's bytes before its first zero byte, all `width` of them when it has none. On Windows the
// library writes GBK. On Linux it normally writes UTF-8, which passes unchanged. A text that fills
// its field (no zero byte ended it: the width did, and may have cut its last character) and is
// UTF-8 up to a last character cut short stays UTF-8, that character becoming U+FFFD: taking it
// all as GBK would garble the whole text. Any other text that is not UTF-8 is GBK rather than lost:
// a text a zero byte ends inside its field was not cut, so its last two bytes are a GBK character
// even when they could start a UTF-8 one (E4 B8 is U+6D93).
inline std::string toUtf(const char* field, std::size_t width) {
    std::size_t n = strnlen(field, width);
#if defined(_WIN32)
    return text::gbk_to_utf8(field, n);
#else
    if (text::is_utf8(field, n)) return std::string(field, n);
    std::size_t before = 0;
    if (n == width && text::utf8_cut_short(field, n, before)) {
        std::string out(field, before);
        text::append_utf8(out, text::kReplacement);
        return out;
    }
    return text::gbk_to_utf8(field, n);
#endif
}

#if defined(PY_VERSION_HEX)
#if !defined(_WIN32)
namespace text {

// The rest of text_str, for a field that is not UTF-8 up to its end: toUtf's rule, after CPython's
// UTF-8 decoding failed with the error set. Kept out of the way of the text that decodes (a
// callback's record holds dozens of text fields).
[[gnu::noinline, gnu::cold]] inline PyObject* undecoded_str(const char* field, std::size_t width) {
    if (!PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) return nullptr;
    PyErr_Clear();
    std::string u = toUtf(field, width);
    return PyUnicode_DecodeUTF8(u.data(), static_cast<Py_ssize_t>(u.size()), "replace");
}

}  // namespace text
#endif

// A record's text field as a str, by toUtf's rule. On Linux the common field, UTF-8, is decoded
// straight from the field in one call (CPython's UTF-8 is as strict as toUtf's check, so this is
// the rule's first step); a field that fails it goes the whole rule. Null with a Python error on
// failure (no memory).
inline PyObject* text_str(const char* field, std::size_t width) {
#if defined(_WIN32)
    std::string u = toUtf(field, width);
    return PyUnicode_DecodeUTF8(u.data(), static_cast<Py_ssize_t>(u.size()), nullptr);
#else
    std::size_t n = strnlen(field, width);
    PyObject* s = PyUnicode_DecodeUTF8(field, static_cast<Py_ssize_t>(n), nullptr);
    if (s) return s;
    return text::undecoded_str(field, width);
#endif
}
#endif

}  // namespace qx
