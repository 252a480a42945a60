// A hook failure's line on standard output (qx/line_output.h), checked on the branch it is built
// for: natively on Linux, and cross-built with mingw-w64 and run under Wine for Windows. Descriptor
// 1 is pointed at a file or a pipe for each case and given back before the case's line is printed.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "qx/line_output.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
constexpr bool windows = true;
int dup_fd(int fd) { return _dup(fd); }
int dup2_fd(int from, int to) { return _dup2(from, to); }
int close_fd(int fd) { return _close(fd); }
int create_file(const char* path) { return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE); }
#else
constexpr bool windows = false;
int dup_fd(int fd) { return ::dup(fd); }
int dup2_fd(int from, int to) { return ::dup2(from, to); }
int close_fd(int fd) { return ::close(fd); }
int create_file(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600); }
#endif

const char* const kPath = "line_test.out";
int saved_out = -1;

// Descriptor 1 on a new empty file, the C stream's buffer left as it is.
void out_to_file() {
    std::fflush(stdout);
    int fd = create_file(kPath);
    if (fd != 1) {  // 1 itself when it was closed
        dup2_fd(fd, 1);
        close_fd(fd);
    }
}

// Descriptor 1 the test's own again; what the file got.
std::string back_from_file() {
    std::fflush(stdout);
    dup2_fd(saved_out, 1);
    std::ifstream in(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void print(const std::string& text) { qx::print_line(text.data(), text.size()); }

int passed = 0, failed = 0;

void check(const char* name, bool ok, const std::string& detail = "") {
    if (ok) {
        ++passed;
        std::printf("ok   %s\n", name);
    } else {
        ++failed;
        std::printf("FAIL %s%s%s\n", name, detail.empty() ? "" : ": ", detail.c_str());
    }
}

std::string shown(const std::string& s) {
    std::string r = s.size() > 80 ? s.substr(0, 40) + "..." + s.substr(s.size() - 40) : s;
    return "\"" + r + "\" (" + std::to_string(s.size()) + " bytes)";
}

void text_after_what_the_runtime_streams_hold() {
    out_to_file();
    std::printf("from printf\n");
    std::cout << "from cout\n";
    print("a hook failed");
    std::string got = back_from_file();
    std::string want = "from printf\nfrom cout\na hook failed\n";
    check("the text and its line end come after what the C and C++ streams held", got == want, shown(got));
}

void long_text_whole() {
    std::string text(200000, 'x');
    out_to_file();
    print(text);
    std::string got = back_from_file();
    check("a long text goes out whole with its line end", got == text + "\n", shown(got));
}

void closed_output_loses_that_text_alone() {
    std::fflush(stdout);
    close_fd(1);
    print("lost");
    out_to_file();
    print("kept");
    std::string got = back_from_file();
    check("a closed output loses that text alone", got == "kept\n", shown(got));
}

#if !defined(_WIN32)
// Descriptor 1 on a non-blocking pipe filled to its last byte; the pipe's read end.
int out_to_full_pipe() {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    std::fflush(stdout);
    dup2_fd(ends[1], 1);
    close_fd(ends[1]);
    ::fcntl(1, F_SETFL, ::fcntl(1, F_GETFL) | O_NONBLOCK);
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    std::string filler(1 << 16, '-');
    for (std::size_t size : {filler.size(), std::size_t{1}}) {
        while (::write(1, filler.data(), size) > 0) {
        }
    }
    return ends[0];
}

std::string drain(int fd) {
    std::string got;
    char buf[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    return got;
}

void full_pipe_is_waited_for_about_a_second() {
    int in = out_to_full_pipe();
    auto start = std::chrono::steady_clock::now();
    print("lost");
    auto waited = std::chrono::steady_clock::now() - start;
    std::string held = drain(in);
    print("kept");
    std::string later = drain(in);
    std::fflush(stdout);
    dup2_fd(saved_out, 1);
    close_fd(in);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    check("a full non-blocking pipe is waited for about a second", ms >= 900 && ms < 30000,
          std::to_string(ms) + " ms");
    check("then its text is lost whole", held.find_first_not_of('-') == std::string::npos, shown(held));
    check("and the next text goes out", later == "kept\n", shown(later));
}
#endif

}  // namespace

int main() {
#if defined(_WIN32)
    // Plain line ends, so the summary line reads the same as the Linux build's.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::printf("standard output lines, %s branch\n", windows ? "Windows" : "Linux");
    std::fflush(stdout);
    saved_out = dup_fd(1);
    text_after_what_the_runtime_streams_hold();
    long_text_whole();
    closed_output_loses_that_text_alone();
#if !defined(_WIN32)
    full_pipe_is_waited_for_about_a_second();
#endif
    std::remove(kPath);
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed ? 1 : 0;
}
