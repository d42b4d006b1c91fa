/*
 * Reads, writes, lists, renames and removes files by turning a name and a directory into a
 * `Place`: a folder handle with a name below it, or a plain path when the directory lies outside
 * the documents. Reads go from `placeOf` to the system, while a change is first checked by
 * `writablePlace` or `creatablePlace`, which ask the documents folder where it stands. Steps run
 * through `perform` can be failed by the fault injector, and turn a negative result into a
 * `FileError`. `replace` combines these parts: it writes and syncs a draft, then renames it and
 * syncs the folder.
 */
#include "engine/io/FileSystem.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "engine/io/FileDescriptor.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

/// Files are their owner's alone, whatever the umask and the mode of their folder.
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// Expects a name already normalised, so that any ".." left over stands at the front: "a/../b" has
// become "b" and passes, "a/../../b" has become "../b" and fails. The empty name passes and means
// the directory itself. A NUL is refused because `c_str()` would end the name there.
bool staysInside(const fs::path& normalName) {
    return normalName.is_relative() && (normalName.empty() || *normalName.begin() != "..") &&
           normalName.native().find('\0') == std::string::npos;
}

/// The folder's path without a separator at its end.
fs::path asFolder(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    return normal.filename().empty() && normal.has_parent_path() ? normal.parent_path() : normal;
}

/// Where the path lies within the folder, by their names; nothing when it lies outside.
std::optional<fs::path> within(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty()) return std::nullopt;
    const fs::path normalFolder = asFolder(folder);
    const fs::path normalPath = asFolder(path);
    // Compared part by part, not by characters: "/d/docs/Caches" lies within "/d/docs" and gives
    // "Caches", while "/d/docs2" does not. The folder itself gives an empty path, which differs
    // from no value.
    const auto [ends, rest] =
        std::mismatch(normalFolder.begin(), normalFolder.end(), normalPath.begin(), normalPath.end());
    if (ends != normalFolder.end()) return std::nullopt;
    fs::path inside;
    for (auto part = rest; part != normalPath.end(); ++part) inside /= *part;
    return inside;
}

/// The name to hand the system below a folder: "." for the folder itself.
fs::path asName(const fs::path& name) {
    // The system's `*at` calls fail on an empty name, whereas "." resolves to the handle's own
    // folder.
    return name.empty() ? fs::path(".") : name;
}

/// Stands for a change that would reach a folder that is not the application's.
FileError replaced(FileOperation operation, const fs::path& path) {
    return {operation, path, ESTALE, "another folder stands in place of the documents directory"};
}

void writeAll(const FileDescriptor& file, const fs::path& path, std::string_view contents) {
    // One call may take only part of the contents, so what was taken is cut from the front and the
    // rest is tried again. An interrupted call took nothing and is simply repeated.
    while (!contents.empty()) {
        const auto written = ::write(file.get(), contents.data(), contents.size());
        if (written < 0 && errno != EINTR) throw FileError(FileOperation::Write, path, errno);
        if (written > 0) contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// Makes the folder below `at` and those on its way, for their owner alone.
void makeFolders(int at, const fs::path& folder, const fs::path& shown) {
    // Grows by one part at a time, since `mkdirat` makes a single level: "a/b" takes "a", then
    // "a/b". `EEXIST` is the normal answer for the levels already there; if one of them is a file,
    // the next level fails.
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (part == "." || part.empty()) continue;
        if (::mkdirat(at, made.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            throw FileError(FileOperation::Open, shown, errno);
    }
}

}  // namespace

FileSystem::Config FileSystem::Config::within(const fs::path& documents, const fs::path& resources) {
    return {.documents = documents,
            .caches = documents / "Caches",
            .temporary = documents / "Temporary",
            .resources = resources};
}

// The two inner paths are worked out from `config_`, which is declared before them and so already
// filled; the parameter has been moved from by then. Without a documents path `folder_` stays
// null, and each directory is then reached by its plain path.
FileSystem::FileSystem(Config config)
    : config_(std::move(config)),
      cachesWithin_(engine::within(config_.caches, config_.documents)),
      temporaryWithin_(engine::within(config_.temporary, config_.documents)) {
    if (config_.documents.empty()) return;
    if (config_.held == nullptr) ownFolder_ = std::make_unique<DocumentsFolder>(config_.documents);
    folder_ = config_.held != nullptr ? config_.held : ownFolder_.get();
}

// The injector is asked first, so an injected fault means that `call` never ran. `call` must
// answer a negative number on failure and leave `errno` as the system set it; any other result,
// such as a descriptor or a byte count, is passed on.
template <typename SystemCall>
auto FileSystem::perform(FileOperation operation, const fs::path& path, SystemCall call) const {
    if (const int fault = injectedFault(operation, path)) throw FileError(operation, path, fault);
    const auto result = call();
    if (result < 0) throw FileError(operation, path, errno);
    return result;
}

const fs::path& FileSystem::root(Directory directory) const {
    switch (directory) {
        case Directory::Documents: return config_.documents;
        case Directory::Caches: return config_.caches;
        case Directory::Temporary: return config_.temporary;
        case Directory::Resources: break;
    }
    return config_.resources;
}

// An empty path and no value mean different things here: the documents directory is the held
// folder itself, so names follow directly, while no value sends `placeOf` to the plain path.
std::optional<fs::path> FileSystem::withinDocuments(Directory directory) const {
    if (folder_ == nullptr) return std::nullopt;
    switch (directory) {
        case Directory::Documents: return fs::path();
        case Directory::Caches: return cachesWithin_;
        case Directory::Temporary: return temporaryWithin_;
        case Directory::Resources: break;
    }
    return std::nullopt;
}

FileSystem::Place FileSystem::placeOf(std::string_view name, Directory directory) const {
    const fs::path normalName = fs::path(name).lexically_normal();
    if (!staysInside(normalName)) throw FileError(FileOperation::Open, name, EINVAL);
    // With the caches at "Caches" within the documents, the name "x/../a.txt" becomes
    // "Caches/a.txt" below the handle, and is shown as the documents path followed by
    // "Caches/a.txt".
    fs::path shown = root(directory) / normalName;
    if (const auto inside = withinDocuments(directory))
        return {
            .folder = folder_->descriptor(), .name = asName(*inside / normalName), .shown = std::move(shown)};
    return {.folder = AT_FDCWD, .name = shown, .shown = shown};
}

fs::path FileSystem::handlePath(const Place& place) const {
    return place.folder == AT_FDCWD ? place.name : folder_->throughHandle(place.name.native());
}

fs::path FileSystem::pathFor(std::string_view name, Directory directory) const {
    return handlePath(placeOf(name, directory));
}

fs::path FileSystem::shownPath(std::string_view name, Directory directory) const {
    return placeOf(name, directory).shown;
}

fs::path FileSystem::prepare(std::string_view name, Directory directory) {
    return handlePath(creatablePlace(name, directory));
}

fs::path FileSystem::pathToChange(std::string_view name, Directory directory) const {
    return handlePath(writablePlace(name, directory, FileOperation::Open));
}

bool FileSystem::keepDocuments() {
    return folder_ == nullptr || folder_->keep();
}

bool FileSystem::exists(std::string_view name, Directory directory) const {
    const fs::path normalName = fs::path(name).lexically_normal();
    // Tested here as well as in `placeOf`, so that a name leading outside answers false rather
    // than throws.
    if (!staysInside(normalName)) return false;
    const Place place = placeOf(name, directory);
    // The handle still reaches a folder that was moved away or deleted, so its files would seem
    // present although nothing is left at the documents path.
    if (place.folder != AT_FDCWD && folder_->standing() == DocumentsFolder::Standing::Gone) return false;
    struct stat status {};
    return ::fstatat(place.folder, place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<FileSystem::Entry> FileSystem::entry(std::string_view name, Directory directory) const {
    const Place place = placeOf(name, directory);
    struct stat status {};
    if (::fstatat(place.folder, place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return Entry{.regular = S_ISREG(status.st_mode), .size = static_cast<std::uintmax_t>(status.st_size)};
}

std::optional<double> FileSystem::modifiedAt(std::string_view name, Directory directory) const {
    const Place place = placeOf(name, directory);
    struct stat status {};
    // Follows a link, unlike `entry`: the time is that of the file it leads to. 10 s and
    // 500,000,000 ns give 10.5.
    if (::fstatat(place.folder, place.name.c_str(), &status, 0) != 0) return std::nullopt;
    return static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
}

int FileSystem::openRegular(const Place& place, Directory directory) const {
    struct stat link {};
    if (directory != Directory::Resources &&
        ::fstatat(place.folder, place.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(link.st_mode)) {
        // Followed through the handle: wherever the folder now is, the link must stay within it.
        std::error_code error;
        const fs::path target = fs::canonical(handlePath(place), error);  // by path: through the handle
        // A link that leads nowhere must not report `ENOENT`, which `readIfPresent` takes for a
        // missing file and hides.
        if (error)
            throw FileError(FileOperation::Open, place.shown,
                            error.value() == ENOENT ? ENOLINK : error.value());
        // by path: through the handle
        const fs::path home = fs::canonical(handlePath(placeOf("", directory)), error);
        // The target must have all parts of the directory's real path and at least one more. With
        // a home of "/d/docs", a link to "/d/docs/park" passes; one to "/d/other" or to "/d/docs"
        // itself fails with `EXDEV`.
        const auto [ends, rest] = std::mismatch(home.begin(), home.end(), target.begin(), target.end());
        if (error || ends != home.end() || rest == target.end())
            throw FileError(FileOperation::Open, place.shown, EXDEV);
    }
    // Not blocking, so that a pipe in the file's place cannot hold the caller up.
    const int file = perform(FileOperation::Open, place.shown, [&] {
        return ::openat(place.folder, place.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    });
    struct stat status {};
    // Asked of the open descriptor rather than the name, so the answer is about the very file that
    // will be read.
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) return file;
    ::close(file);
    throw FileError(FileOperation::Open, place.shown, S_ISDIR(status.st_mode) ? EISDIR : ENODEV);
}

std::vector<std::string> FileSystem::list(std::string_view folder, Directory directory) const {
    const Place place = placeOf(folder, directory);
    std::vector<std::string> names;
    const int opened = ::openat(place.folder, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        if (errno == ENOENT) return names;
        throw FileError(FileOperation::Open, place.shown, errno);
    }
    // On success the stream takes over the descriptor, and `closedir` closes both.
    DIR* entries = ::fdopendir(opened);
    if (entries == nullptr) {
        ::close(opened);
        throw FileError(FileOperation::Open, place.shown, errno);
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view entryName = static_cast<const char*>(entry->d_name);
        if (entryName != "." && entryName != "..") names.emplace_back(entryName);
    }
    ::closedir(entries);
    // `readdir` gives the entries in no promised order.
    std::ranges::sort(names);
    return names;
}

std::string FileSystem::read(std::string_view name, Directory directory,
                             const CloseFailure& onCloseFailure) const {
    const Place place = placeOf(name, directory);
    FileDescriptor file(openRegular(place, directory));
    std::string contents;
    std::array<char, 32768> chunk;
    const auto readChunk = [&] { return ::read(file.get(), chunk.data(), chunk.size()); };
    // Reads until a count of 0 marks the end; a failure throws from `perform`, and `file` closes
    // itself on the way out. The injector is asked again before each chunk.
    while (const auto count = perform(FileOperation::Read, place.shown, readChunk)) {
        contents.append(chunk.data(), static_cast<std::size_t>(count));
    }
    try {
        // `release` gives up the descriptor as it is closed, so the destructor cannot close it a
        // second time. After an injected fault the lambda never ran, and the destructor does the
        // closing.
        perform(FileOperation::Close, place.shown, [&] { return ::close(file.release()); });
    } catch (const FileError& error) {
        if (onCloseFailure) onCloseFailure(error);
    }
    return contents;
}

std::optional<std::string> FileSystem::readIfPresent(std::string_view name, Directory directory,
                                                     const CloseFailure& onCloseFailure) const {
    try {
        return read(name, directory, onCloseFailure);
    } catch (const FileError& error) {
        // Also the answer when a folder on the way is missing.
        if (error.code() == ENOENT) return std::nullopt;
        throw;
    }
}

// `flags` decides more than the opening: `O_TRUNC` also resets the mode of a file that was already
// there, and `O_APPEND` leaves out the sync.
void FileSystem::writeFile(const Place& place, std::string_view contents, int flags) {
    FileDescriptor file(perform(FileOperation::Open, place.shown, [&] {
        // A pipe in the file's place fails at once rather than wait for a reader.
        return ::openat(place.folder, place.name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, kFileMode);
    }));
    // A file that was there keeps its mode otherwise. One of another user's stays theirs.
    if ((flags & O_TRUNC) != 0) (void)::fchmod(file.get(), kFileMode);
    // Asked here because `writeAll` does not go through `perform`. Half is written first to
    // imitate a write cut short: of 5 bytes, 2 reach the file.
    if (const int fault = injectedFault(FileOperation::Write, place.shown)) {
        writeAll(file, place.shown, contents.substr(0, contents.size() / 2));
        throw FileError(FileOperation::Write, place.shown, fault);
    }
    writeAll(file, place.shown, contents);
    if ((flags & O_APPEND) == 0) sync(file.get(), place.shown);
    perform(FileOperation::Close, place.shown, [&] { return ::close(file.release()); });
}

void FileSystem::write(std::string_view name, Directory directory, std::string_view contents) {
    writeFile(creatablePlace(name, directory), contents, O_TRUNC | O_NONBLOCK);
}

void FileSystem::append(std::string_view name, Directory directory, std::string_view contents) {
    writeFile(creatablePlace(name, directory), contents, O_APPEND);
}

void FileSystem::rename(std::string_view from, std::string_view to, Directory directory) {
    const Place source = writablePlace(from, directory, FileOperation::Rename);
    // Needs no check of its own, as both names share the directory that the source was checked
    // for. The target's folder is not made here, so it must exist already.
    const Place target = placeOf(to, directory);
    perform(FileOperation::Rename, source.shown, [&] {
        return ::renameat(source.folder, source.name.c_str(), target.folder, target.name.c_str());
    });

    // The new name survives a power cut only once its folder has reached the disk too.
    const fs::path folderName = asName(target.name.parent_path());
    const FileDescriptor folder(
        ::openat(target.folder, folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) throw FileError(FileOperation::Sync, target.shown.parent_path(), errno);
    sync(folder.get(), target.shown.parent_path());
}

void FileSystem::replace(std::string_view name, Directory directory, std::string_view contents) {
    // The draft lies beside the file, as a rename works only within one file system. If the write
    // fails, the old file is untouched and the draft stays behind until the next write cuts it to
    // nothing.
    const std::string draft = std::string(name) + "-new";
    write(draft, directory, contents);
    rename(draft, name, directory);
}

// After a link both names share one file: a later `write` to either changes both, while `replace`
// gives `name` a new file and leaves the old contents under `copy`.
void FileSystem::keepAs(std::string_view name, std::string_view copy, Directory directory) {
    const Place source = writablePlace(name, directory, FileOperation::Rename);
    const Place target = writablePlace(copy, directory, FileOperation::Rename);
    // `linkat` never replaces an existing name, so the old copy has to go first. That there was
    // none is no failure.
    perform(FileOperation::Remove, target.shown, [&] {
        return ::unlinkat(target.folder, target.name.c_str(), 0) == 0 || errno == ENOENT ? 0 : -1;
    });
    try {
        perform(FileOperation::Rename, source.shown, [&] {
            return ::linkat(source.folder, source.name.c_str(), target.folder, target.name.c_str(), 0);
        });
    } catch (const FileError& error) {
        // Only the errors that mean a link cannot be made here lead to the copy; others, such as a
        // missing source, are thrown on.
        if (error.code() != EPERM && error.code() != ENOTSUP && error.code() != EXDEV) throw;
        write(copy, directory, read(name, directory));
    }
}

bool FileSystem::remove(std::string_view name, Directory directory) {
    if (!exists(name, directory)) {
        // Nothing to remove is not yet a plain false: a read-only directory or a replaced
        // documents folder still throws. Only `ENOENT`, which a documents folder that is gone
        // gives, counts as nothing there.
        try {
            (void)writablePlace(name, directory, FileOperation::Remove);  // refused all the same
        } catch (const FileError& error) {
            if (error.code() != ENOENT) throw;
        }
        return false;
    }
    const Place place = writablePlace(name, directory, FileOperation::Remove);
    perform(FileOperation::Remove, place.shown, [&] {
        // An empty folder goes too.
        if (::unlinkat(place.folder, place.name.c_str(), 0) == 0) return 0;
        // `unlinkat` refuses a folder with `EISDIR` and needs `AT_REMOVEDIR` for it. A folder with
        // entries fails that second call too, and the failure is thrown.
        return errno == EISDIR ? ::unlinkat(place.folder, place.name.c_str(), AT_REMOVEDIR) : -1;
    });
    return true;
}

FileSystem::Place FileSystem::writablePlace(std::string_view name, Directory directory,
                                            FileOperation operation) const {
    Place place = placeOf(name, directory);
    // A directory without a configured path is refused like the resources, since its names would
    // otherwise be taken from the working folder.
    if (directory == Directory::Resources || root(directory).empty())
        throw FileError(operation, place.shown, EROFS);
    if (place.folder == AT_FDCWD) return place;
    const DocumentsFolder::Standing standing = folder_->standing();
    if (standing == DocumentsFolder::Standing::Replaced) throw replaced(operation, place.shown);
    // A folder that was moved away (to the trash, say) is left as it is: only one made again is changed.
    if (standing == DocumentsFolder::Standing::Gone) throw FileError(operation, place.shown, ENOENT);
    return place;
}

FileSystem::Place FileSystem::creatablePlace(std::string_view name, Directory directory) {
    Place place = placeOf(name, directory);
    if (directory == Directory::Resources || root(directory).empty())
        throw FileError(FileOperation::Open, place.shown, EROFS);
    // Must come before the folders are made, because nothing can be created in a deleted folder
    // through its handle. `place` was built earlier but stays good: `keep` puts a new folder under
    // the same descriptor number.
    if (place.folder != AT_FDCWD && !folder_->keep()) throw replaced(FileOperation::Open, place.shown);
    makeFolders(place.folder, place.name.parent_path(), place.shown.parent_path());
    return place;
}

int FileSystem::injectedFault(FileOperation operation, const fs::path& path) const {
    // An empty `std::function` throws when called, so without an injector the answer is 0, which
    // lets the step go on.
    return faultInjector_ ? faultInjector_(operation, path) : 0;
}

void FileSystem::sync(int file, const fs::path& path) const {
    // Without `durable` the disk is not waited for, yet the injector is still asked, so a sync can
    // be made to fail in either case.
    perform(FileOperation::Sync, path, [&] {
        // EINVAL comes from file systems that have nothing to sync.
        return !config_.durable || ::fsync(file) == 0 || errno == EINVAL ? 0 : -1;
    });
}

}  // namespace engine
