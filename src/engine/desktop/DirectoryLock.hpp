#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/io/FileDescriptor.hpp"
#include "engine/io/FileSystem.hpp"

namespace engine {

/// Keeps a data directory to one process, since two would overwrite each other's saves. The system lets go of
/// the lock when the process ends, however it ends.
class DirectoryLock {
public:
    /// The lock's file in the directory.
    static constexpr std::string_view kFileName = ".lock";

    enum class Check {
        Held,      ///< as it was
        Restored,  ///< the directory or its lock had gone, and both are there again
        Lost,      ///< they had gone, and cannot be had again: another copy may have taken them
        Foreign,   ///< another folder, which this copy did not make, stands in the directory's place, and is
                   ///< left alone
    };

    /// Creates the directory. Throws `std::runtime_error` when it cannot be written or is in use, or when
    /// something other than a file stands where the lock belongs.
    explicit DirectoryLock(const std::filesystem::path& directory);

    /// Makes sure that the lock is still the directory's, and takes it again if the directory or the lock
    /// was deleted. Afterwards the directory exists, unless the answer is `Lost`. `files` has the directory
    /// as its documents: whenever it finds another folder in the directory's place, the answer is `Foreign`.
    [[nodiscard]] Check keep(FileSystem& files);

private:
    [[nodiscard]] static bool take(const FileDescriptor& file);

    std::filesystem::path directory_;
    std::optional<FileDescriptor> file_;             // always there
    std::optional<std::pair<dev_t, ino_t>> folder_;  // the directory that the lock was taken in
};

}  // namespace engine
