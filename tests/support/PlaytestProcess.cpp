/*
 * Starts another program with its standard input and output tied to two pipes, and talks with it a
 * line at a time. The constructor forks and execs it, send() writes a command, and answer() blocks
 * until a line or the end of the output comes. The destructor kills what still runs before it
 * closes the streams.
 */
#include "support/PlaytestProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace support {

PlaytestProcess::PlaytestProcess(const std::vector<std::string>& arguments) {
    // Beside the test program, as the build puts it.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "taffyton-playtest";
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // execv wants writable, null-terminated pointers. They point into `words`, which must not
    // change from here on.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int in[2];
    int out[2];
    if (::pipe(in) != 0) throw std::runtime_error("no pipe for the playtest");
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error("no pipe for the playtest");
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(in[1]);
        ::close(out[0]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // Only the parent gets here, as the child either becomes the program or leaves with 127.
    if (pid_ < 0) {
        ::close(in[1]);
        ::close(out[0]);
        throw std::runtime_error("cannot start the playtest");
    }
    commands_ = ::fdopen(in[1], "w");
    answers_ = ::fdopen(out[0], "r");
}

PlaytestProcess::~PlaytestProcess() {
    if (pid_ > 0) kill();
    std::fclose(commands_);
    std::fclose(answers_);
}

void PlaytestProcess::send(const std::string& command) {
    // A stream over a pipe is buffered in full: without the flush the command would stay here
    // while answer() waits for its reply.
    std::fputs((command + "\n").c_str(), commands_);
    std::fflush(commands_);
}

nlohmann::json PlaytestProcess::answer() {
    std::string line;
    for (int c = 0; (c = std::fgetc(answers_)) != EOF && c != '\n';) line += static_cast<char>(c);
    // An empty line counts as the end too.
    if (line.empty()) throw std::runtime_error("the playtest ended");
    return nlohmann::json::parse(line);
}

void PlaytestProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Makes a second call, or the destructor's, do nothing, so that no signal goes to a pid that
    // the system has given away again.
    pid_ = -1;
}

}  // namespace support
