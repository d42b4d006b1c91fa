#pragma once

#include <filesystem>
#include <functional>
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

    Config config_;
    FaultInjector faultInjector_;
};

}  // namespace engine
