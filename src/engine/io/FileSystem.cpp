#include "engine/io/FileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "engine/io/FileDescriptor.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool staysInside(const fs::path& normalName) {
    return normalName.is_relative() && (normalName.empty() || *normalName.begin() != "..") &&
           normalName.native().find('\0') == std::string::npos;
}

void createFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw FileError(FileOperation::Open, folder, error.value());
}

/// The folder's path without a separator at its end.
fs::path asFolder(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    return normal.filename().empty() ? normal.parent_path() : normal;
}

/// Whether the path lies within the folder, by their names.
bool liesWithin(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty()) return false;
    const fs::path normalFolder = asFolder(folder);
    const fs::path normalPath = path.lexically_normal();
    return std::mismatch(normalFolder.begin(), normalFolder.end(), normalPath.begin(), normalPath.end())
               .first == normalFolder.end();
}

/// Stands for a change that would reach a folder that is not the application's.
FileError replaced(FileOperation operation, const fs::path& path) {
    return {operation, path, ESTALE, "another folder stands in place of the documents directory"};
}

void writeAll(const FileDescriptor& file, const fs::path& path, std::string_view contents) {
    while (!contents.empty()) {
        const auto written = ::write(file.get(), contents.data(), contents.size());
        if (written < 0 && errno != EINTR) throw FileError(FileOperation::Write, path, errno);
        if (written > 0) contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

FileSystem::Config FileSystem::Config::within(const fs::path& documents, const fs::path& resources) {
    return {.documents = documents,
            .caches = documents / "Caches",
            .temporary = documents / "Temporary",
            .resources = resources};
}

FileSystem::FileSystem(Config config)
    : config_(std::move(config)),
      cachesInDocuments_(liesWithin(config_.caches, config_.documents)),
      temporaryInDocuments_(liesWithin(config_.temporary, config_.documents)) {
    if (config_.documents.empty()) return;
    createFolder(config_.documents);
    struct stat found {};
    if (::stat(config_.documents.c_str(), &found) != 0)
        throw FileError(FileOperation::Open, config_.documents, errno);
    documents_ = Identity{found.st_dev, found.st_ino};
}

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

fs::path FileSystem::pathFor(std::string_view name, Directory directory) const {
    const fs::path normalName = fs::path(name).lexically_normal();
    if (!staysInside(normalName)) throw FileError(FileOperation::Open, name, EINVAL);
    return root(directory) / normalName;
}

fs::path FileSystem::prepare(std::string_view name, Directory directory) {
    fs::path path = writablePath(name, directory, FileOperation::Open);
    if (liesInDocuments(directory)) {
        const std::scoped_lock lock(documentsMutex_);
        if (!keepDocumentsLocked()) throw replaced(FileOperation::Open, path);
    }
    createFolder(path.parent_path());
    return path;
}

fs::path FileSystem::pathToChange(std::string_view name, Directory directory) const {
    return writablePath(name, directory, FileOperation::Open);
}

bool FileSystem::keepDocuments() {
    if (config_.documents.empty()) return true;
    const std::scoped_lock lock(documentsMutex_);
    return keepDocumentsLocked();
}

bool FileSystem::liesInDocuments(Directory directory) const {
    switch (directory) {
        case Directory::Documents: return !config_.documents.empty();
        case Directory::Caches: return cachesInDocuments_;
        case Directory::Temporary: return temporaryInDocuments_;
        case Directory::Resources: break;
    }
    return false;
}

FileSystem::Standing FileSystem::documentsStanding() const {
    struct stat found {};
    // Any other failure is left to the change itself, which meets it too.
    if (::stat(config_.documents.c_str(), &found) != 0)
        return errno == ENOENT ? Standing::Gone : Standing::Own;
    return documents_ == Identity{found.st_dev, found.st_ino} ? Standing::Own : Standing::Replaced;
}

bool FileSystem::keepDocumentsLocked() {
    const Standing standing = documentsStanding();
    if (standing != Standing::Gone) return standing == Standing::Own;
    const fs::path folder = asFolder(config_.documents);
    std::error_code error;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (error) throw FileError(FileOperation::Open, folder.parent_path(), error.value());
    // Only a folder made here is taken for the documents directory: one that came meanwhile is another's,
    // and so is a link that leads nowhere.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {
        if (errno == EEXIST) return false;
        throw FileError(FileOperation::Open, folder, errno);
    }
    struct stat made {};
    if (::stat(folder.c_str(), &made) != 0) throw FileError(FileOperation::Open, folder, errno);
    documents_ = Identity{made.st_dev, made.st_ino};
    return true;
}

bool FileSystem::exists(std::string_view name, Directory directory) const {
    const fs::path normalName = fs::path(name).lexically_normal();
    std::error_code ignored;
    return staysInside(normalName) && fs::exists(fs::symlink_status(root(directory) / normalName, ignored));
}

std::optional<double> FileSystem::modifiedAt(std::string_view name, Directory directory) const {
    struct stat status {};
    if (::stat(pathFor(name, directory).c_str(), &status) != 0) return std::nullopt;
    return static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
}

int FileSystem::openRegular(const fs::path& path, Directory directory) const {
    std::error_code error;
    if (directory != Directory::Resources && fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::canonical(path, error);
        if (error)
            throw FileError(FileOperation::Open, path, error.value() == ENOENT ? ENOLINK : error.value());
        const fs::path home = fs::canonical(root(directory), error);
        const auto [ends, rest] = std::mismatch(home.begin(), home.end(), target.begin(), target.end());
        if (error || ends != home.end() || rest == target.end())
            throw FileError(FileOperation::Open, path, EXDEV);
    }
    // Not blocking, so that a pipe in the file's place cannot hold the caller up.
    const int file = perform(FileOperation::Open, path,
                             [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) return file;
    ::close(file);
    throw FileError(FileOperation::Open, path, S_ISDIR(status.st_mode) ? EISDIR : ENODEV);
}

std::vector<std::string> FileSystem::list(std::string_view folder, Directory directory) const {
    const fs::path path = pathFor(folder, directory);
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error)) {
        names.push_back(entry.path().filename().string());
    }
    if (error && error.value() != ENOENT) throw FileError(FileOperation::Open, path, error.value());
    std::ranges::sort(names);
    return names;
}

std::string FileSystem::read(std::string_view name, Directory directory,
                             const CloseFailure& onCloseFailure) const {
    const fs::path path = pathFor(name, directory);
    FileDescriptor file(openRegular(path, directory));
    std::string contents;
    std::array<char, 32768> chunk;
    const auto readChunk = [&] { return ::read(file.get(), chunk.data(), chunk.size()); };
    while (const auto count = perform(FileOperation::Read, path, readChunk)) {
        contents.append(chunk.data(), static_cast<std::size_t>(count));
    }
    try {
        perform(FileOperation::Close, path, [&] { return ::close(file.release()); });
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
        if (error.code() == ENOENT) return std::nullopt;
        throw;
    }
}

void FileSystem::write(std::string_view name, Directory directory, std::string_view contents) {
    const fs::path path = prepare(name, directory);
    FileDescriptor file(perform(FileOperation::Open, path, [&] {
        // A pipe in the file's place fails at once rather than wait for a reader.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    }));
    if (const int fault = injectedFault(FileOperation::Write, path)) {
        writeAll(file, path, contents.substr(0, contents.size() / 2));
        throw FileError(FileOperation::Write, path, fault);
    }
    writeAll(file, path, contents);
    sync(file, path);
    perform(FileOperation::Close, path, [&] { return ::close(file.release()); });
}

void FileSystem::append(std::string_view name, Directory directory, std::string_view contents) {
    const fs::path path = prepare(name, directory);
    FileDescriptor file(perform(FileOperation::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    }));
    if (const int fault = injectedFault(FileOperation::Write, path)) {
        writeAll(file, path, contents.substr(0, contents.size() / 2));
        throw FileError(FileOperation::Write, path, fault);
    }
    writeAll(file, path, contents);
    perform(FileOperation::Close, path, [&] { return ::close(file.release()); });
}

void FileSystem::rename(std::string_view from, std::string_view to, Directory directory) {
    const fs::path source = writablePath(from, directory, FileOperation::Rename);
    const fs::path target = pathFor(to, directory);
    perform(FileOperation::Rename, source, [&] { return std::rename(source.c_str(), target.c_str()); });

    // The new name survives a power cut only once its folder has reached the disk too.
    const fs::path folderPath = target.parent_path();
    const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) throw FileError(FileOperation::Sync, folderPath, errno);
    sync(folder, folderPath);
}

void FileSystem::replace(std::string_view name, Directory directory, std::string_view contents) {
    const std::string draft = std::string(name) + "-new";
    write(draft, directory, contents);
    rename(draft, name, directory);
}

void FileSystem::keepAs(std::string_view name, std::string_view copy, Directory directory) {
    const fs::path source = writablePath(name, directory, FileOperation::Rename);
    const fs::path target = writablePath(copy, directory, FileOperation::Rename);
    perform(FileOperation::Remove, target,
            [&] { return ::unlink(target.c_str()) == 0 || errno == ENOENT ? 0 : -1; });
    try {
        perform(FileOperation::Rename, source, [&] { return ::link(source.c_str(), target.c_str()); });
    } catch (const FileError& error) {
        if (error.code() != EPERM && error.code() != ENOTSUP && error.code() != EXDEV) throw;
        write(copy, directory, read(name, directory));
    }
}

bool FileSystem::remove(std::string_view name, Directory directory) {
    const fs::path path = writablePath(name, directory, FileOperation::Remove);
    if (!exists(name, directory)) return false;
    perform(FileOperation::Remove, path, [&] { return std::remove(path.c_str()); });
    return true;
}

fs::path FileSystem::writablePath(std::string_view name, Directory directory, FileOperation operation) const {
    fs::path path = pathFor(name, directory);
    if (directory == Directory::Resources || root(directory).empty()) throw FileError(operation, path, EROFS);
    if (liesInDocuments(directory)) {
        const std::scoped_lock lock(documentsMutex_);
        if (documentsStanding() == Standing::Replaced) throw replaced(operation, path);
    }
    return path;
}

int FileSystem::injectedFault(FileOperation operation, const fs::path& path) const {
    return faultInjector_ ? faultInjector_(operation, path) : 0;
}

void FileSystem::sync(const FileDescriptor& file, const fs::path& path) const {
    perform(FileOperation::Sync, path, [&] {
        // EINVAL comes from file systems that have nothing to sync.
        return !config_.durable || ::fsync(file.get()) == 0 || errno == EINVAL ? 0 : -1;
    });
}

}  // namespace engine
