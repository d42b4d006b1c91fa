#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Directory.hpp"
#include "engine/io/FileError.hpp"

namespace engine {

class FileDescriptor;

/// Whole-file access to the application's four directories.
///
/// A name is a relative path. One that would lead out of its directory fails with `EINVAL`, and any
/// change to `Directory::Resources` with `EROFS`. Failures are thrown as `FileError`.
///
/// The documents directory is the folder that was found or made at construction. Should another folder
/// come to stand in its place (by a rename, or a link to it), each change below it, in the caches and the
/// temporary files too when they lie within it, fails with `ESTALE` and writes nothing there: that folder
/// holds what is not this application's. A documents directory that is gone is made again by the next
/// write, and is then the application's again.
class FileSystem {
public:
    struct Config {
        std::filesystem::path documents{};
        std::filesystem::path caches{};
        std::filesystem::path temporary{};
        std::filesystem::path resources{};
        /// Off for throw-away data, where waiting for the disk buys nothing.
        bool durable = true;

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
    /// Where the file is or would be, for libraries that open files themselves.
    [[nodiscard]] std::filesystem::path pathFor(std::string_view name, Directory directory) const;
    /// Like `pathFor`, for a file about to be created: its folder exists afterwards.
    [[nodiscard]] std::filesystem::path prepare(std::string_view name, Directory directory);
    /// Like `pathFor`, for a library that opens the file itself in a way that may change it (a database
    /// may roll a journal back as it opens): refused as any change is.
    [[nodiscard]] std::filesystem::path pathToChange(std::string_view name, Directory directory) const;
    /// Makes the documents directory again when it is gone, for its owner alone, and answers false when
    /// another folder stands in its place, which is left as it is. Throws when it cannot be made.
    [[nodiscard]] bool keepDocuments();
    [[nodiscard]] bool isDurable() const { return config_.durable; }

    /// Whether anything is there by that name, a dangling link included.
    [[nodiscard]] bool exists(std::string_view name, Directory directory) const;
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
    [[nodiscard]] std::filesystem::path writablePath(std::string_view name, Directory directory,
                                                     FileOperation operation) const;
    [[nodiscard]] int injectedFault(FileOperation operation, const std::filesystem::path& path) const;
    template <typename SystemCall>
    auto perform(FileOperation operation, const std::filesystem::path& path, SystemCall call) const;
    void sync(const FileDescriptor& file, const std::filesystem::path& path) const;
    /// Opens a file to read, if it is one: see `read`.
    [[nodiscard]] int openRegular(const std::filesystem::path& path, Directory directory) const;

    /// A folder as the system knows it, whatever path leads to it.
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };
    enum class Standing { Own, Gone, Replaced };

    /// Whether changes in the directory go into the documents directory.
    [[nodiscard]] bool liesInDocuments(Directory directory) const;
    /// What stands where the documents directory belongs. The caller holds `documentsMutex_`.
    [[nodiscard]] Standing documentsStanding() const;
    /// Makes the documents directory again if it is gone, and answers whether it is then its own. The
    /// caller holds `documentsMutex_`.
    [[nodiscard]] bool keepDocumentsLocked();

    Config config_;
    FaultInjector faultInjector_;
    bool cachesInDocuments_ = false;
    bool temporaryInDocuments_ = false;
    // The writer's thread changes files while the frame's looks after the folder.
    mutable std::mutex documentsMutex_;
    std::optional<Identity> documents_;  // the folder that is the documents directory
};

}  // namespace engine
