#pragma once

#include <optional>
#include <string_view>

#include "engine/io/DocumentsFolder.hpp"
#include "engine/io/FileDescriptor.hpp"

namespace engine {

/// Keeps a data directory to one process, since two would overwrite each other's saves. The system lets go of
/// the lock when the process ends, however it ends. The lock is a file below the directory's handle.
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

    /// Throws `std::runtime_error` when the directory cannot be written or is in use, or when something
    /// other than a file stands where the lock belongs.
    explicit DirectoryLock(DocumentsFolder& folder);

    /// Makes sure that the lock is still the directory's, and takes it again if the directory or the lock
    /// was deleted. Afterwards the directory exists, unless the answer is `Lost`. Whether the folder is the
    /// directory's own is the folder's to say: whenever it is not, the answer is `Foreign`.
    [[nodiscard]] Check keep();

private:
    [[nodiscard]] static bool take(const FileDescriptor& file);

    DocumentsFolder& folder_;
    std::optional<FileDescriptor> file_;  // always there
    int remakings_;                       // of the folder, when the lock was taken
};

}  // namespace engine
