#pragma once

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/FileDescriptor.hpp"

namespace engine {

/// Discards standard error while it lives. System libraries complain there of every driver that they try and
/// find missing, which would bury the one line that matters.
class MutedStandardError {
public:
    MutedStandardError() : original_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const FileDescriptor nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (original_.isOpen()) ::dup2(nowhere.get(), STDERR_FILENO);
    }
    ~MutedStandardError() { ::dup2(original_.get(), STDERR_FILENO); }

private:
    FileDescriptor original_;
};

}  // namespace engine
