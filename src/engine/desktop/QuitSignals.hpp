#pragma once

#include <csignal>

namespace engine {

/// Holds back SIGINT, SIGTERM and SIGHUP for the rest of the process, so that the loop can end in good order
/// between two frames, and SIGPIPE, so that a closed output ends nothing. Make it before any thread starts.
class QuitSignals {
public:
    QuitSignals();

    /// Whether one has come since the last call.
    [[nodiscard]] bool arrived() const;

private:
    sigset_t signals_{};
};

}  // namespace engine
