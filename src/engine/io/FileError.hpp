#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

enum class FileOperation { Open, Read, Write, Sync, Close, Rename, Remove };

/// A failed file operation. `what()` reads "cannot <operation> '<path>': <reason>".
class FileError : public std::runtime_error {
public:
    FileError(FileOperation operation, const std::filesystem::path& path, int code);
    /// With a reason of its own in place of the system's text for `code`, for a refusal that the system
    /// knows nothing of.
    FileError(FileOperation operation, const std::filesystem::path& path, int code, std::string reason);

    [[nodiscard]] FileOperation operation() const { return operation_; }
    /// The system's error number.
    [[nodiscard]] int code() const { return code_; }
    /// The system's text for `code()`, or the error's own reason.
    [[nodiscard]] std::string reason() const { return reason_; }

private:
    FileOperation operation_;
    int code_;
    std::string reason_;
};

}  // namespace engine
