#include "engine/desktop/DirectoryLock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

namespace engine {
namespace {

FileDescriptor openLockFile(const std::filesystem::path& directory) {
    std::error_code error;
    // The saves and the link socket are the player's alone, whatever the umask would leave.
    auto folder = directory.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
    if (!error && ::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        error.assign(errno, std::generic_category());
    if (!error && ::access(directory.c_str(), W_OK) == 0) {
        FileDescriptor file(::open((directory / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (file.isOpen()) return file;
    }
    throw std::runtime_error(fmt::format("cannot write to the data directory '{}': {}", directory.string(),
                                         std::generic_category().message(error ? error.value() : errno)));
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) : file_(openLockFile(directory)) {
    // Any other failure comes from a file system without locks, which is no reason not to play.
    if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("another copy is already running on '{}'", directory.string()));
    }
}

}  // namespace engine
