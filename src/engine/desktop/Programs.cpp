/*
 * Starts a program directly from its words and polls for its end until the caller's patience runs
 * out. Children that outlast it stay in `leftRunning_`, and the next `run` collects those that
 * have ended since. Uncollected, they would remain as zombies while the game runs.
 */
#include "engine/desktop/Programs.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// The argument pointers lead into `command`, whose first word names the program, so it must not be
// empty.
std::optional<pid_t> spawn(std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // On the null device, the child also holds no end of a pipe that stands in for the game's
    // output.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
    // In a group of its own, a browser outlives the Ctrl+C that ends the game.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A child inherits the blocked signals, and `QuitSignals` blocks SIGINT and SIGTERM: without
    // an empty mask they could not end it.
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments.front(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

}  // namespace

bool Programs::isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

Programs::Outcome Programs::run(std::vector<std::string> command, std::chrono::milliseconds patience) {
    std::erase_if(leftRunning_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });

    const auto child = spawn(command);
    if (!child) return Outcome::Failed;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    do {
        int status = 0;
        if (const pid_t ended = ::waitpid(*child, &status, WNOHANG); ended != 0) {
            // A zero status is a normal exit with code 0; another code, a death by signal or a
            // failed wait counts as `Failed`.
            return ended == *child && status == 0 ? Outcome::Succeeded : Outcome::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    leftRunning_.push_back(*child);
    return Outcome::StillRunning;
}

}  // namespace engine
