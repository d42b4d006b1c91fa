#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Directory.hpp"
#include "engine/io/DocumentsFolder.hpp"
#include "engine/io/FileError.hpp"

namespace engine {

class FileDescriptor;

/// Whole-file access to the application's four directories.
///
/// A name is a relative path. One that would lead out of its directory fails with `EINVAL`, and any
/// change to `Directory::Resources` with `EROFS`. Failures are thrown as `FileError`.
///
/// The documents directory is the folder that was found or made at construction, held by its handle
/// (`DocumentsFolder`): every file below it, in the caches and the temporary files too when they lie within
/// it, is reached through the handle and never by the folder's path, so that nothing is ever read from or
/// written to a folder that came to stand in its place (by a rename, or a link to it). Once such a folder
/// is there, each change fails with `ESTALE` too: the park is kept where it was when the folder was swapped.
/// A documents directory that is gone is made again by the next write, and is then the application's again.
/// The files that it writes are its owner's alone.
class FileSystem {
public:
    struct Config {
        std::filesystem::path documents{};
        std::filesystem::path caches{};
        std::filesystem::path temporary{};
        std::filesystem::path resources{};
        /// Off for throw-away data, where waiting for the disk buys nothing.
        bool durable = true;
        /// The documents folder, already held by whoever made the file system, and outliving it; when
        /// null, the file system holds `documents` itself.
        DocumentsFolder* held = nullptr;

        /// Keeps everything writable below `documents`, which is itself the documents directory.
        [[nodiscard]] static Config within(const std::filesystem::path& documents,
                                           const std::filesystem::path& resources);
    };

    /// Asked before each step; answers the error number with which the step is to fail, or 0.
    /// A rename is asked about with its source. A failed `Write` leaves half of the contents behind.
    using FaultInjector = std::function<int(FileOperation, const std::filesystem::path&)>;

    /// Creates the documents directory; the other writable ones appear with their first file.
    explicit FileSystem(Config config);

    [[nodiscard]] const std::filesystem::path& root(Directory directory) const;
    /// Where the file is or would be, for libraries that open files themselves: below the documents
    /// directory, a path through its handle (see `DocumentsFolder::throughHandle`).
    [[nodiscard]] std::filesystem::path pathFor(std::string_view name, Directory directory) const;
    /// Where the file is as the player knows it, for messages; never to be opened.
    [[nodiscard]] std::filesystem::path shownPath(std::string_view name, Directory directory) const;
    /// Like `pathFor`, for a file about to be created: its folder exists afterwards.
    [[nodiscard]] std::filesystem::path prepare(std::string_view name, Directory directory);
    /// Like `pathFor`, for a library that opens the file itself in a way that may change it (a database
    /// may roll a journal back as it opens): refused as any change is.
    [[nodiscard]] std::filesystem::path pathToChange(std::string_view name, Directory directory) const;
    /// Makes the documents directory again when it is gone, for its owner alone, and answers false when
    /// another folder stands in its place, which is left as it is. Throws when it cannot be made.
    [[nodiscard]] bool keepDocuments();
    [[nodiscard]] bool isDurable() const { return config_.durable; }
    /// The documents directory's folder, held by its handle; null without one.
    [[nodiscard]] DocumentsFolder* documentsFolder() const { return folder_; }

    /// Whether anything is there by that name, a dangling link included.
    [[nodiscard]] bool exists(std::string_view name, Directory directory) const;
    /// What is there by that name, not followed if it is a link; nothing when there is nothing.
    struct Entry {
        bool regular = false;  ///< a regular file, and not a link to one
        std::uintmax_t size = 0;
    };
    [[nodiscard]] std::optional<Entry> entry(std::string_view name, Directory directory) const;
    /// When the file was last written, in seconds since the epoch; nothing when there is none.
    [[nodiscard]] std::optional<double> modifiedAt(std::string_view name, Directory directory) const;
    /// The sorted names of the entries of a folder ("" for the directory itself); none if it is missing.
    [[nodiscard]] std::vector<std::string> list(std::string_view folder, Directory directory) const;

    /// Hears of a failure to close a file after it was read, which loses nothing: the contents are returned.
    using CloseFailure = std::function<void(const FileError&)>;

    /// Only a regular file is read. Anything else fails to open: a folder with `EISDIR`, a pipe or device
    /// with `ENODEV` (and is never waited on), and, outside the resources, a link that leads nowhere with
    /// `ENOLINK` and one that leads out of its directory with `EXDEV`.
    [[nodiscard]] std::string read(std::string_view name, Directory directory,
                                   const CloseFailure& onCloseFailure = {}) const;
    /// Nothing when there is no such file; any other failure still throws.
    [[nodiscard]] std::optional<std::string> readIfPresent(std::string_view name, Directory directory,
                                                           const CloseFailure& onCloseFailure = {}) const;

    /// Opens, writes, syncs and closes. A failure may leave the file cut short: see `replace`.
    void write(std::string_view name, Directory directory, std::string_view contents);
    /// Adds to the end of the file, which it creates if need be: what was there stays, whatever happens.
    void append(std::string_view name, Directory directory, std::string_view contents);
    /// Replaces `to` in one step, then syncs the folder (a `Sync` failure comes after the file has moved).
    void rename(std::string_view from, std::string_view to, Directory directory);
    /// Writes "<name>-new" and renames it, so that the file holds the old contents or the new, whole.
    void replace(std::string_view name, Directory directory, std::string_view contents);
    /// Gives the file `name` the second name `copy` too, in place of any file so named. The folder is not
    /// synced: the next `rename` in it takes both names to the disk. Where the disk has no links, `copy` is
    /// written as a copy instead.
    void keepAs(std::string_view name, std::string_view copy, Directory directory);
    /// Answers whether there was such a file.
    bool remove(std::string_view name, Directory directory);

    void setFaultInjector(FaultInjector injector) { faultInjector_ = std::move(injector); }

private:
    /// A file as the system is asked for it: a name below a folder's handle, or a path from the working
    /// folder (`AT_FDCWD`) for a directory outside the documents directory.
    struct Place {
        int folder;
        std::filesystem::path name;
        std::filesystem::path shown;  // for messages and the fault injector
    };

    [[nodiscard]] Place placeOf(std::string_view name, Directory directory) const;
    /// Refuses a change that would not reach the application's own folder.
    [[nodiscard]] Place writablePlace(std::string_view name, Directory directory,
                                      FileOperation operation) const;
    /// Like `writablePlace`, for a file about to be created: makes the documents directory again if it is
    /// gone, and the file's folder.
    [[nodiscard]] Place creatablePlace(std::string_view name, Directory directory);
    /// Below the documents directory, the path within it; nothing for a directory that lies outside.
    [[nodiscard]] std::optional<std::filesystem::path> withinDocuments(Directory directory) const;
    [[nodiscard]] std::filesystem::path handlePath(const Place& place) const;
    [[nodiscard]] int injectedFault(FileOperation operation, const std::filesystem::path& path) const;
    template <typename SystemCall>
    auto perform(FileOperation operation, const std::filesystem::path& path, SystemCall call) const;
    void sync(int file, const std::filesystem::path& path) const;
    /// Opens a file to read, if it is one: see `read`.
    [[nodiscard]] int openRegular(const Place& place, Directory directory) const;
    void writeFile(const Place& place, std::string_view contents, int flags);

    Config config_;
    FaultInjector faultInjector_;
    std::optional<std::filesystem::path> cachesWithin_;
    std::optional<std::filesystem::path> temporaryWithin_;
    std::unique_ptr<DocumentsFolder> ownFolder_;
    DocumentsFolder* folder_ = nullptr;  // the documents directory's, when there is one
};

}  // namespace engine
