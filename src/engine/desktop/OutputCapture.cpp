/*
 * Puts a pipe in the place of standard output and reads it back on a second thread, which cuts the
 * bytes into lines. `replaced_` keeps the former output for the echo and for the destructor; below
 * zero, it says that nothing was taken over and no thread runs. The sink must not print to
 * standard output itself, since its text would come back to it through the pipe.
 */
#include "engine/desktop/OutputCapture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

void writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

OutputCapture::OutputCapture(Sink sink, bool echo) : sink_(std::move(sink)), echo_(echo) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return;
    std::fflush(stdout);
    replaced_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (replaced_ < 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) {
        if (replaced_ >= 0) ::close(replaced_);
        replaced_ = -1;
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    ::close(ends[1]);
    // A pipe would otherwise hold the lines back until its buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    pump_ = std::thread([this, reading = ends[0]] { pump(reading); });
}

OutputCapture::~OutputCapture() {
    if (replaced_ < 0) return;
    // The last buffered text must enter the pipe while that is still standard output.
    std::fflush(stdout);
    // The pump sees the end of its pipe once no copy of the writing end is left.
    ::dup2(replaced_, STDOUT_FILENO);
    // Joined before `replaced_` is closed, because the pump may still be echoing to it.
    pump_.join();
    ::close(replaced_);
}

void OutputCapture::pump(int reading) const {
    std::string pending;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = ::read(reading, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
        if (echo_) writeAll(replaced_, bytes);
        pending.append(bytes);
        std::size_t start = 0;
        // Read as "ab\ncd" and then "ef\n", the bytes give the lines "ab" and "cdef": "cd" waits
        // in `pending`.
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            sink_(std::string_view(pending).substr(start, end - start));
        pending.erase(0, start);
    }
    if (!pending.empty()) sink_(pending);
    ::close(reading);
}

}  // namespace engine
