#pragma once

#include <filesystem>

#include "engine/io/FileDescriptor.hpp"

namespace engine {

/// Keeps a data directory to one process, since two would overwrite each other's saves. The system lets go of
/// the lock when the process ends, however it ends.
class DirectoryLock {
public:
    /// Creates the directory. Throws `std::runtime_error` when it cannot be written or is in use.
    explicit DirectoryLock(const std::filesystem::path& directory);

private:
    FileDescriptor file_;
};

}  // namespace engine
