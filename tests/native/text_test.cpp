// A library text field to UTF-8 (qx/text.h, toUtf), checked on the branch it is built for: natively
// on Linux, and cross-built with mingw-w64 and run under Wine for Windows. Prints one line per case
// and a summary.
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
const std::string juan = b("\xE6\xB6\x93");   // U+6D93, GBK E4 B8: its bytes could start a UTF-8 character
const std::string hao = b("\xE7\x81\x8F");    // U+704F, GBK E5 B0: likewise
const std::string gan = b("\xE9\xA6\x83");    // U+9983, GBK F0 9F: likewise, a 4-byte lead

// A field holding `text` and a zero byte ending it, with bytes after the zero that must not be read.
std::string ended(const std::string& text) {
    return text + b("\x00\xD6\xD0" "x\xFF");
}

// A field that `text` fills to its last byte: no zero byte, the width ends it.
std::string full(const std::string& text) {
    return text;
}

struct Case {
    const char* name;
    std::string field;         // the field's bytes: its width is their number
    std::string want;          // both branches, unless `linux_differs` says otherwise
    const char* linux_differs; // why the Linux branch differs, or null
    std::string linux_want;
};

Case same(const char* name, std::string field, std::string want) {
    return {name, std::move(field), std::move(want), nullptr, {}};
}

Case differs(const char* name, std::string field, std::string windows_want, const char* why, std::string linux_want) {
    return {name, std::move(field), std::move(windows_want), why, std::move(linux_want)};
}

std::vector<Case> cases() {
    return {
        same("empty text", ended(""), ""),
        same("empty field", full(""), ""),
        same("ASCII unchanged", ended(b("Hello, 0123 ~!@#$%^&*()_+{}|:<>?")), b("Hello, 0123 ~!@#$%^&*()_+{}|:<>?")),
        same("D6 D0 CE C4 is the word for Chinese", ended(b("\xD6\xD0\xCE\xC4")), zhong + wen),
        same("GBK between ASCII", ended(b("ab\xD6\xD0" "cd\xCE\xC4" "ef")), "ab" + zhong + "cd" + wen + "ef"),
        same("trailing lead byte: the text before it is kept", ended(b("abc\xD6")), "abc" + fffd),
        same("lone lead byte alone", ended(b("\xD6")), fffd),
        same("undefined pair (trail byte 0x7F): the 0x7F is kept", ended(b("a\x81\x7F" "b")), "a" + fffd + b("\x7F") + "b"),
        same("undefined pair (trail byte 0xFF): each byte refused", ended(b("\xD6\xFF" "z")), fffd + fffd + "z"),
        same("lead byte before an ASCII byte: the ASCII byte is kept", ended(b("\x81" "0x")), fffd + "0x"),
        same("refused pair then a valid pair", ended(b("\xD6\xFF\xD6\xD0")), fffd + fffd + zhong),
        same("the first zero byte ends the text", full(b("\xD6\xD0\x00\xCE\xC4")), zhong),
        same("single byte 0x80 is the euro sign", ended(b("\x80")), b("\xE2\x82\xAC")),
        same("single byte 0xFF is refused", ended(b("x\xFF" "y")), "x" + fffd + "y"),
        same("full 256-byte field of 128 characters", full(repeat(b("\xD6\xD0"), 128)), repeat(zhong, 128)),
        same("full 256-byte field cut inside its last character", full(repeat("x", 255) + b("\xD6")), repeat("x", 255) + fffd),
        same("full 256-byte field, pairs shifted by one byte", full("x" + repeat(b("\xCE\xC4"), 127) + b("\xD6")),
             "x" + repeat(wen, 127) + fffd),
        // Ended by a zero byte, nothing cut these: not UTF-8, so GBK on both branches.
        same("ended text whose last GBK character could start UTF-8", ended(b("ID-\xE4\xB8")), "ID-" + juan),
        same("ended text of one GBK character that could start UTF-8", ended(b("\xE5\xB0")), hao),
        same("ended text, the field's last byte its zero", repeat("x", 254) + b("\xE4\xB8\x00"), repeat("x", 254) + juan),
        same("ended text whose last bytes could start a 4-byte UTF-8 character", ended(b("ab\xF0\x9F\x98")),
             "ab" + gan + fffd),
        // Filling the field, the width may have cut a UTF-8 character: on Linux only, and only after
        // UTF-8 and when the bytes could start one.
        differs("full field of UTF-8 cut inside a 3-byte character", full(repeat("x", 254) + b("\xE4\xB8")),
                repeat("x", 254) + juan, "Linux reads UTF-8 cut by the width; Windows reads E4 B8 as GBK",
                repeat("x", 254) + fffd),
        differs("full field of UTF-8 cut after a lead byte", full(b("\xC3\xA9\xE5")), b("\xE8\x8C\x85") + fffd,
                "Linux reads the UTF-8 of U+00E9 and a cut character; Windows reads C3 A9 as GBK (U+8305) and E5 as a "
                "trailing lead byte",
                b("\xC3\xA9") + fffd),
        differs("full field of UTF-8 cut inside a 4-byte character", full(b("ab\xF0\x9F\x98")), "ab" + gan + fffd,
                "Linux reads UTF-8 cut by the width; Windows reads F0 9F as GBK and 98 as a trailing lead byte",
                "ab" + fffd),
        same("full field of GBK ending in bytes that could start UTF-8", full(b("\xD6\xD0\xE4\xB8")), zhong + juan),
        same("full field whose last bytes no UTF-8 character starts with (E0 80)", full(b("ab\xE0\x80")),
             "ab" + b("\xE9\x84\x9D")),
        same("full field whose last bytes no UTF-8 character starts with (ED A0, a surrogate)", full(b("ab\xED\xA0")),
             "ab" + b("\xE9\xA0\x8E")),
        differs("user-defined pair AA A1", ended(b("\xAA\xA1")), b("\xEE\x80\x80"),
                "code page 936 maps the user-defined area to private use (U+E000); iconv's GBK refuses the pair, "
                "then A1 as a trailing lead byte",
                fffd + fffd),
        differs("valid UTF-8 of U+4E2D", ended(zhong), juan + fffd,
                "Linux passes valid UTF-8 unchanged; Windows reads E4 B8 as GBK (U+6D93) and AD as a trailing lead byte",
                zhong),
        differs("valid UTF-8 of U+1F600 filling its field", full(b("\xF0\x9F\x98\x80")), b("\xE9\xA6\x83\xE6\xA6\xBE"),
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
    std::printf("text field to UTF-8, %s branch\n", windows ? "Windows (code page 936)" : "Linux (UTF-8, else iconv GBK)");
    int passed = 0, failed = 0;
    for (const Case& c : cases()) {
        const std::string& want = (!windows && c.linux_differs) ? c.linux_want : c.want;
        std::string got = qx::toUtf(c.field.data(), c.field.size());
        // Whatever comes in, what goes to Python must decode as UTF-8.
        bool utf8 = qx::text::is_utf8(got.data(), got.size());
        if (got == want && utf8) {
            ++passed;
            std::printf("ok   %s%s%s\n", c.name, c.linux_differs ? "  [branches differ: " : "",
                        c.linux_differs ? (std::string(c.linux_differs) + "]").c_str() : "");
        } else {
            ++failed;
            std::printf("FAIL %s\n     field: %s\n     got:   %s%s\n     want:  %s\n", c.name, hex(c.field).c_str(),
                        hex(got).c_str(), utf8 ? "" : " (not UTF-8)", hex(want).c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed ? 1 : 0;
}
