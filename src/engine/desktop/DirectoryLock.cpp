#include "engine/desktop/DirectoryLock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string_view kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::symlink: return "a symbolic link";
        case fs::file_type::fifo: return "a named pipe";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        default: return "not a file";
    }
}

/// Makes the directory and those on its way. The saves and the link socket are the player's alone, whatever
/// the umask would leave: the directory itself is made for its owner only.
void makePrivate(const fs::path& directory, std::error_code& error) {
    auto folder = directory.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (!error && ::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        error.assign(errno, std::generic_category());
}

/// With `make`, makes the directory first; without it, a directory that is gone fails.
FileDescriptor openLockFile(const fs::path& directory, bool make = true) {
    std::error_code error;
    if (make) makePrivate(directory, error);
    if (error || ::access(directory.c_str(), W_OK) != 0) {
        throw std::runtime_error(fmt::format("cannot write to the data directory '{}': {}",
                                             directory.string(),
                                             std::generic_category().message(error ? error.value() : errno)));
    }
    // Only a plain file is taken for the lock: anything else in its place was put there by hand.
    const fs::path path = directory / DirectoryLock::kFileName;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular && type != fs::file_type::none) {
        throw std::runtime_error(fmt::format(
            "'{}' is {}, where the game keeps the lock of its data: remove it", path.string(), kindOf(type)));
    }
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (!file.isOpen()) {
        throw std::runtime_error(fmt::format("cannot open the lock '{}': {}", path.string(),
                                             std::generic_category().message(errno)));
    }
    return file;
}

/// The folder that the path leads to, followed through links, or nothing when there is none.
std::optional<std::pair<dev_t, ino_t>> identityOf(const fs::path& directory) {
    struct stat found {};
    if (::stat(directory.c_str(), &found) != 0) return std::nullopt;
    return std::pair{found.st_dev, found.st_ino};
}

/// Whether the file is still the one under that name.
bool isAt(const FileDescriptor& file, const fs::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(file.get(), &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& directory)
    : directory_(directory), file_(openLockFile(directory)), folder_(identityOf(directory)) {
    if (!take(*file_)) {
        throw std::runtime_error(fmt::format("another copy is already running on '{}'", directory.string()));
    }
}

bool DirectoryLock::take(const FileDescriptor& file) {
    // Any other failure comes from a file system without locks, which is no reason not to play.
    return ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

DirectoryLock::Check DirectoryLock::keep(FileSystem& files) {
    // A folder that the application did not make holds what is not its own, with a lock or without. The
    // file system makes a directory that is gone again first, so that it takes the folder for its own.
    try {
        if (!files.keepDocuments()) return Check::Foreign;
    } catch (const FileError&) {
        return Check::Lost;
    }
    if (isAt(*file_, directory_ / kFileName)) return Check::Held;
    // The folder was made again since the lock was taken, and holds a lock that is not this copy's: another
    // copy has started in it meanwhile.
    if (const auto folder = identityOf(directory_); folder && folder != folder_) {
        std::error_code error;
        if (fs::symlink_status(directory_ / kFileName, error).type() != fs::file_type::not_found && !error) {
            try {
                // Held, it is another copy's; either way it is let go again at once.
                return take(openLockFile(directory_, false)) ? Check::Foreign : Check::Lost;
            } catch (const std::runtime_error&) {
                return Check::Lost;
            }
        }
    }
    try {
        // A directory that is gone again already is left for the file system to make at the next look.
        FileDescriptor file = openLockFile(directory_, false);
        if (!take(file)) return Check::Lost;
        file_.emplace(std::move(file));
        folder_ = identityOf(directory_);
        return Check::Restored;
    } catch (const std::runtime_error&) {
        return Check::Lost;
    }
}

}  // namespace engine
