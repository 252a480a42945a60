// A line on the process's standard output (descriptor 1), written past the C and C++ runtimes'
// buffers but in order with them, as one whole: the way the modules print a hook's failure. No
// Python here, so the Windows branch compiles (and runs, under Wine) in the native checks.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include <io.h>

#include <climits>
#include <cstdlib>
#include <thread>
#else
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace qx {

namespace line_output {

using Clock = std::chrono::steady_clock;

// How long one text waits in all for a non-blocking output that takes nothing (a full pipe). The
// writer holds the runtime's output lock meanwhile, and the pipe's reader may be the very thread
// that waits for this callback (or for the lock): past this the text is given up, never the
// program. A blocking output is waited for as long as it takes, in the write itself.
constexpr std::chrono::milliseconds kFullWait{1000};

enum class Sent { all, refused, timed_out };

#if defined(_WIN32)
#if defined(_MSC_VER)
inline void __cdecl ignore_invalid_parameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {}
#endif

// One write to descriptor 1. The Microsoft runtime's check of a closed descriptor ends the process
// by default: here it fails the write instead (EBADF), as on Linux.
inline int write_some(const char* p, std::size_t n) {
    unsigned size = static_cast<unsigned>(n < INT_MAX ? n : INT_MAX);
#if defined(_MSC_VER)
    _invalid_parameter_handler saved = _set_thread_local_invalid_parameter_handler(ignore_invalid_parameter);
    int done = _write(1, p, size);
    _set_thread_local_invalid_parameter_handler(saved);
    return done;
#else
    return _write(1, p, size);
#endif
}

// The `n` bytes at `p` on descriptor 1, through partial, interrupted and refused-for-now writes
// (these until `end`); `p` and `n` are left at what did not go out.
inline Sent write_out(const char*& p, std::size_t& n, Clock::time_point end) {
    while (n > 0) {
        int done = write_some(p, n);
        if (done > 0) {
            p += done;
            n -= static_cast<std::size_t>(done);
        } else if (done < 0 && errno == EAGAIN) {
            if (Clock::now() >= end) return Sent::timed_out;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (!(done < 0 && errno == EINTR)) {
            return Sent::refused;
        }
    }
    return Sent::all;
}

// A text and its line end on standard output, a full output waited for until `end`. `begun` tells
// whether any of the text went out.
inline Sent send(const char* text, std::size_t n, Clock::time_point end, bool& begun) {
    const char* p = text;
    std::size_t left = n;
    Sent sent = write_out(p, left, end);
    begun = left < n;
    if (sent != Sent::all) return sent;
    const char* line_end = "\n";
    std::size_t one = 1;
    return write_out(line_end, one, end);
}
#else
// A text and its line end on descriptor 1 in one write where the output takes it whole (a pipe
// takes up to 4096 bytes at once, which no other writer can cut), else in as few as it takes,
// through interrupted writes and, until `end`, a full non-blocking output. `begun` tells whether
// any of the text went out.
inline Sent send(const char* text, std::size_t n, Clock::time_point end, bool& begun) {
    iovec parts[2] = {{const_cast<char*>(text), n}, {const_cast<char*>("\n"), 1}};
    iovec* part = parts;
    int left = 2;
    Sent sent = Sent::all;
    while (left > 0) {
        ssize_t done = ::writev(STDOUT_FILENO, part, left);
        if (done < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
                if (wait <= 0) {
                    sent = Sent::timed_out;
                    break;
                }
                pollfd out{STDOUT_FILENO, POLLOUT, 0};
                ::poll(&out, 1, static_cast<int>(wait));
            } else if (errno != EINTR) {
                sent = Sent::refused;
                break;
            }
            continue;
        }
        if (done == 0) {  // nothing taken, not even the line end: give up, not spin
            sent = Sent::refused;
            break;
        }
        std::size_t gone = static_cast<std::size_t>(done);
        while (left > 0 && gone >= part->iov_len) {
            gone -= part->iov_len;
            ++part;
            --left;
        }
        if (left > 0) {
            part->iov_base = static_cast<char*>(part->iov_base) + gone;
            part->iov_len -= gone;
        }
    }
    begun = part != parts || parts[0].iov_len < n;
    return sent;
}
#endif

// A text and its line end on standard output; false when the output refuses them (closed, its
// reader gone) or stays full for kFullWait, and the text is lost. A text cut short by the wait
// still gets its line end, waited for as long again, so that the next line starts on a line of its
// own. Nothing is kept from one text to the next.
inline bool write_line(const char* text, std::size_t n) {
    bool begun = false;
    Sent sent = send(text, n, Clock::now() + kFullWait, begun);
    if (sent == Sent::timed_out && begun) {
        bool ignored = false;
        send("", 0, Clock::now() + kFullWait, ignored);
    }
    return sent == Sent::all;
}

// The C runtime's lock of its standard output, one for the whole process: the three modules and
// every interpreter hold it for their texts, and the runtime's own writes to standard output
// (std::cout's among them) take it too.
class OutputLock {
public:
#if defined(_WIN32)
    OutputLock() { _lock_file(stdout); }
    ~OutputLock() { _unlock_file(stdout); }
#else
    OutputLock() { flockfile(stdout); }
    ~OutputLock() { funlockfile(stdout); }
#endif
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;
};

}  // namespace line_output

// Writes `text` and a line end on the process's standard output as one whole: nothing written
// through the C or C++ runtime, and no other hook's text, comes inside the text or between it and
// its line end. What the runtime's standard output streams hold goes out first, so the text keeps
// its place after what was written through them. A text the output refuses, or that a full
// non-blocking output does not take within about a second, is lost alone: no state is left that
// would stop the next one.
inline void print_line(const char* text, std::size_t n) {
    line_output::OutputLock lock;
    if (std::streambuf* buffer = std::cout.rdbuf()) buffer->pubsync();
    std::fflush(stdout);
    line_output::write_line(text, n);
}

}  // namespace qx
