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

    [[nodiscard]] FileOperation operation() const { return operation_; }
    /// The system's error number.
    [[nodiscard]] int code() const { return code_; }
    /// The system's text for `code()`.
    [[nodiscard]] std::string reason() const;

private:
    FileOperation operation_;
    int code_;
};

}  // namespace engine
