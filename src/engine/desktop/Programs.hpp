#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace engine {

/// Runs other programs, found on the PATH. Arguments reach them as they stand: no shell is involved.
class Programs {
public:
    enum class Outcome { Succeeded, Failed, StillRunning };

    [[nodiscard]] static bool isInstalled(const std::string& program);

    /// Waits for the program no longer than `patience`, and then leaves it to itself. Its output is
    /// discarded.
    Outcome run(std::vector<std::string> command, std::chrono::milliseconds patience);

private:
    std::vector<pid_t> leftRunning_;
};

}  // namespace engine
