#pragma once

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace support {

/// The playtest program, started beside the test program and fed one command at a time, so that a test can
/// kill the real game at a moment of its choosing. Killed, if it still runs, when this goes.
class PlaytestProcess {
public:
    /// `arguments` follow the program's name, such as "--data-dir" and a directory.
    explicit PlaytestProcess(const std::vector<std::string>& arguments);
    PlaytestProcess(const PlaytestProcess&) = delete;
    PlaytestProcess& operator=(const PlaytestProcess&) = delete;
    ~PlaytestProcess();

    void send(const std::string& command);
    /// The next line of answer. Throws when the program has ended.
    nlohmann::json answer();
    nlohmann::json ask(const std::string& command) {
        send(command);
        return answer();
    }
    /// Ends the program at once, as a power cut would, and waits for it to be gone.
    void kill();

private:
    pid_t pid_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

}  // namespace support
