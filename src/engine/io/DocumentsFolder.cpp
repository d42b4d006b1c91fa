#include "engine/io/DocumentsFolder.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/io/FileError.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

/// The folder's path without a separator at its end.
fs::path asFolder(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    return normal.filename().empty() && normal.has_parent_path() ? normal.parent_path() : normal;
}

/// Makes the folders on the way to the folder, which lie above it.
void makeParents(const fs::path& folder) {
    if (!folder.has_parent_path()) return;
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);  // by path: the way to the folder
    if (error) throw FileError(FileOperation::Open, folder.parent_path(), error.value());
}

/// Opens the folder that is at the path now. With `follow`, a link to a folder is followed.
int openFolder(const fs::path& folder, bool follow) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    const int descriptor = ::open(folder.c_str(), flags);  // by path: the folder itself
    if (descriptor < 0) throw FileError(FileOperation::Open, folder, errno);
    return descriptor;
}

/// A folder as the system knows it, whatever path leads to it.
bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

DocumentsFolder::DocumentsFolder(fs::path path) : path_(std::move(path)), descriptor_(-1) {
    const fs::path folder = asFolder(path_);
    makeParents(folder);
    // The saves and the link socket are the player's alone, whatever the umask would leave.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)  // by path: the folder itself
        throw FileError(FileOperation::Open, folder, errno);
    // A folder named by a link at the start is the one that the player chose.
    descriptor_ = openFolder(folder, true);
}

DocumentsFolder::~DocumentsFolder() {
    ::close(descriptor_);
}

fs::path DocumentsFolder::throughHandle(std::string_view name) const {
    fs::path through = fmt::format("/proc/self/fd/{}", descriptor_);
    if (!name.empty()) through /= fs::path(name);
    return through;
}

DocumentsFolder::Standing DocumentsFolder::standing() const {
    const std::scoped_lock lock(mutex_);
    return standingLocked();
}

DocumentsFolder::Standing DocumentsFolder::standingLocked() const {
    const fs::path folder = asFolder(path_);
    struct stat there {};
    // Only the folder's own path is looked at: what is below it is reached through the handle.
    if (::lstat(folder.c_str(), &there) != 0) {  // by path: the folder itself
        // A file in place of a folder on the way leaves no folder either. Any other failure is left to the
        // change itself, which meets it too.
        return errno == ENOENT || errno == ENOTDIR ? Standing::Gone : Standing::Own;
    }
    struct stat held {};
    // A link that leads nowhere is no folder of the application's.
    if (S_ISLNK(there.st_mode) && ::stat(folder.c_str(), &there) != 0)  // by path: the folder itself
        return Standing::Replaced;
    if (::fstat(descriptor_, &held) != 0) return Standing::Own;
    return sameFile(there, held) ? Standing::Own : Standing::Replaced;
}

bool DocumentsFolder::keep() {
    const std::scoped_lock lock(mutex_);
    const Standing standing = standingLocked();
    if (standing != Standing::Gone) return standing == Standing::Own;
    const fs::path folder = asFolder(path_);
    makeParents(folder);
    // Only a folder made here is taken for the documents folder: one that came meanwhile is another's.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {  // by path: the folder itself, made again
        if (errno == EEXIST) return false;
        throw FileError(FileOperation::Open, folder, errno);
    }
    const int made = openFolder(folder, false);
    // The handle keeps its number, so that the paths through it lead into the new folder.
    const int kept = ::dup3(made, descriptor_, O_CLOEXEC);
    const int error = errno;
    ::close(made);
    if (kept < 0) throw FileError(FileOperation::Open, folder, error);
    ++remakings_;
    return true;
}

int DocumentsFolder::remakings() const {
    const std::scoped_lock lock(mutex_);
    return remakings_;
}

}  // namespace engine
