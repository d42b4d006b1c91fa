#pragma once

#include <functional>
#include <string_view>
#include <thread>

namespace engine {

/// Takes over the process's standard output while it lives: every line written there goes to `sink`, and
/// to the output that it replaced as well when `echo` is set. Lines reach the sink on a thread of the
/// capture's own. When no pipe can be had, standard output stays as it was.
class OutputCapture {
public:
    using Sink = std::function<void(std::string_view line)>;

    OutputCapture(Sink sink, bool echo);
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
    /// Gives the output back once everything written to it has reached the sink.
    ~OutputCapture();

private:
    void pump(int reading) const;

    Sink sink_;
    bool echo_;
    int replaced_ = -1;
    std::thread pump_;
};

}  // namespace engine
