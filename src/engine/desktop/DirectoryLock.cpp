#include "engine/desktop/DirectoryLock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/io/FileError.hpp"

namespace engine {
namespace {

std::string_view kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode) || S_ISCHR(mode)) return "a device";
    return "not a file";
}

std::string why(int error) {
    return std::generic_category().message(error);
}

/// Opens the lock below the folder's handle; a folder that is gone fails.
FileDescriptor openLockFile(const DocumentsFolder& folder) {
    const int at = folder.descriptor();
    const std::string name(DirectoryLock::kFileName);
    if (::faccessat(at, ".", W_OK, 0) != 0) {
        throw std::runtime_error(
            fmt::format("cannot write to the data directory '{}': {}", folder.path().string(), why(errno)));
    }
    // Only a plain file is taken for the lock: anything else in its place was put there by hand.
    const auto path = folder.path() / name;
    struct stat found {};
    if (::fstatat(at, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(found.st_mode)) {
        throw std::runtime_error(
            fmt::format("'{}' is {}, where the game keeps the lock of its data: remove it", path.string(),
                        kindOf(found.st_mode)));
    }
    FileDescriptor file(::openat(at, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                                 S_IRUSR | S_IWUSR));
    if (!file.isOpen())
        throw std::runtime_error(fmt::format("cannot open the lock '{}': {}", path.string(), why(errno)));
    return file;
}

/// Whether the file is still the one under the lock's name in the folder.
bool isAt(const FileDescriptor& file, const DocumentsFolder& folder) {
    const std::string name(DirectoryLock::kFileName);
    struct stat held {};
    struct stat named {};
    return ::fstat(file.get(), &held) == 0 &&
           ::fstatat(folder.descriptor(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

DirectoryLock::DirectoryLock(DocumentsFolder& folder)
    : folder_(folder), file_(openLockFile(folder)), remakings_(folder.remakings()) {
    if (!take(*file_)) {
        throw std::runtime_error(
            fmt::format("another copy is already running on '{}'", folder.path().string()));
    }
}

bool DirectoryLock::take(const FileDescriptor& file) {
    // Any other failure comes from a file system without locks, which is no reason not to play.
    return ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

DirectoryLock::Check DirectoryLock::keep() {
    // A folder that the application did not make holds what is not its own, with a lock or without. A
    // folder that is gone is made again first, and is then its own.
    try {
        if (!folder_.keep()) return Check::Foreign;
    } catch (const FileError&) {
        return Check::Lost;
    }
    if (isAt(*file_, folder_)) return Check::Held;
    // The folder was made again since the lock was taken, and holds a lock that is not this copy's: another
    // copy has started in it meanwhile.
    if (folder_.remakings() != remakings_) {
        const std::string name(kFileName);
        struct stat found {};
        if (::fstatat(folder_.descriptor(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
            try {
                // Held, it is another copy's; either way it is let go again at once.
                return take(openLockFile(folder_)) ? Check::Foreign : Check::Lost;
            } catch (const std::runtime_error&) {
                return Check::Lost;
            }
        }
    }
    try {
        // A folder that is gone again already is left to be made at the next look.
        FileDescriptor file = openLockFile(folder_);
        if (!take(file)) return Check::Lost;
        file_.emplace(std::move(file));
        remakings_ = folder_.remakings();
        return Check::Restored;
    } catch (const std::runtime_error&) {
        return Check::Lost;
    }
}

}  // namespace engine
