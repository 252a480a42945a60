// Library text to UTF-8 (qx/text.h), checked on the branch it is built for: natively on Linux, and
// cross-built with mingw-w64 and run under Wine for Windows. Prints one line per case and a summary.
#include <cstdio>
#include <string>
#include <vector>

#include "qx/text.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

#if defined(_WIN32)
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// A byte string from a literal, embedded zero bytes included.
template <std::size_t N>
std::string b(const char (&s)[N]) {
    return std::string(s, N - 1);
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
}

const std::string fffd = b("\xEF\xBF\xBD");
const std::string zhong = b("\xE4\xB8\xAD");  // U+4E2D, GBK D6 D0
const std::string wen = b("\xE6\x96\x87");    // U+6587, GBK CE C4

struct Case {
    const char* name;
    std::string in;
    std::string want;          // both branches, unless `linux_differs` says otherwise
    const char* linux_differs; // why the Linux branch differs, or null
    std::string linux_want;
};

Case same(const char* name, std::string in, std::string want) {
    return {name, std::move(in), std::move(want), nullptr, {}};
}

Case differs(const char* name, std::string in, std::string windows_want, const char* why, std::string linux_want) {
    return {name, std::move(in), std::move(windows_want), why, std::move(linux_want)};
}

std::vector<Case> cases() {
    return {
        same("empty text", "", ""),
        same("ASCII unchanged", b("Hello, 0123 ~!@#$%^&*()_+{}|:<>?"), b("Hello, 0123 ~!@#$%^&*()_+{}|:<>?")),
        same("D6 D0 CE C4 is the word for Chinese", b("\xD6\xD0\xCE\xC4"), zhong + wen),
        same("GBK between ASCII", b("ab\xD6\xD0" "cd\xCE\xC4" "ef"), "ab" + zhong + "cd" + wen + "ef"),
        same("trailing lead byte: the text before it is kept", b("abc\xD6"), "abc" + fffd),
        same("lone lead byte alone", b("\xD6"), fffd),
        same("undefined pair (trail byte 0x7F): the 0x7F is kept", b("a\x81\x7F" "b"), "a" + fffd + b("\x7F") + "b"),
        same("undefined pair (trail byte 0xFF): each byte refused", b("\xD6\xFF" "z"), fffd + fffd + "z"),
        same("lead byte before an ASCII byte: the ASCII byte is kept", b("\x81" "0x"), fffd + "0x"),
        same("lead byte before a zero byte", b("\xD6\x00" "A"), fffd + b("\x00") + "A"),
        same("refused pair then a valid pair", b("\xD6\xFF\xD6\xD0"), fffd + fffd + zhong),
        same("embedded zero byte gives U+0000 and carries on", b("\xD6\xD0\x00\xCE\xC4"), zhong + b("\x00") + wen),
        same("embedded zero byte in ASCII", b("a\x00" "b"), b("a\x00" "b")),
        same("single byte 0x80 is the euro sign", b("\x80"), b("\xE2\x82\xAC")),
        same("single byte 0xFF is refused", b("x\xFF" "y"), "x" + fffd + "y"),
        same("full 256-byte field of 128 characters", repeat(b("\xD6\xD0"), 128), repeat(zhong, 128)),
        same("full 256-byte field cut inside its last character", repeat("x", 255) + b("\xD6"), repeat("x", 255) + fffd),
        same("full 256-byte field, pairs shifted by one byte", "x" + repeat(b("\xCE\xC4"), 127) + b("\xD6"),
             "x" + repeat(wen, 127) + fffd),
        differs("user-defined pair AA A1", b("\xAA\xA1"), b("\xEE\x80\x80"),
                "code page 936 maps the user-defined area to private use (U+E000); iconv's GBK refuses the pair, "
                "then A1 as a trailing lead byte",
                fffd + fffd),
        differs("valid UTF-8 of U+4E2D", zhong, b("\xE6\xB6\x93") + fffd,
                "Linux passes valid UTF-8 unchanged; Windows reads E4 B8 as GBK (U+6D93) and AD as a trailing lead byte",
                zhong),
        differs("valid UTF-8 of U+1F600", b("\xF0\x9F\x98\x80"), b("\xE9\xA6\x83\xE6\xA6\xBE"),
                "Linux passes valid UTF-8 unchanged; Windows reads two GBK pairs (U+9983 U+69BE)",
                b("\xF0\x9F\x98\x80")),
    };
}

std::string hex(const std::string& s) {
    if (s.empty()) return "(empty)";
    std::string r;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        r += buf;
    }
    r.pop_back();
    return r;
}

}  // namespace

int main() {
#if defined(_WIN32)
    // Plain line ends, so the summary line reads the same as the Linux build's.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::printf("text to UTF-8, %s branch\n", windows ? "Windows (code page 936)" : "Linux (UTF-8, else iconv GBK)");
    int passed = 0, failed = 0;
    for (const Case& c : cases()) {
        const std::string& want = (!windows && c.linux_differs) ? c.linux_want : c.want;
        std::string got = qx::toUtf(c.in);
        // Whatever comes in, what goes to Python must decode as UTF-8.
        bool utf8 = qx::text::is_utf8(got.data(), got.size());
        if (got == want && utf8) {
            ++passed;
            std::printf("ok   %s%s%s\n", c.name, c.linux_differs ? "  [branches differ: " : "",
                        c.linux_differs ? (std::string(c.linux_differs) + "]").c_str() : "");
        } else {
            ++failed;
            std::printf("FAIL %s\n     in:   %s\n     got:  %s%s\n     want: %s\n", c.name, hex(c.in).c_str(),
                        hex(got).c_str(), utf8 ? "" : " (not UTF-8)", hex(want).c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed ? 1 : 0;
}
