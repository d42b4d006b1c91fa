/*
 * Builds the message of a failed file operation from its verb, path and reason, and keeps the
 * operation, number and reason for callers that branch on them.
 */
#include "engine/io/FileError.hpp"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace engine {
namespace {

const char* verbOf(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open: return "open";
        case FileOperation::Read: return "read";
        case FileOperation::Write: return "write";
        case FileOperation::Sync: return "sync";
        case FileOperation::Close: return "close";
        case FileOperation::Rename: return "rename";
        case FileOperation::Remove: return "remove";
    }
    // Reached only by a value outside the enumerators.
    return "use";
}

}  // namespace

FileError::FileError(FileOperation operation, const std::filesystem::path& path, int code)
    : FileError(operation, path, code, std::generic_category().message(code)) {}

// The base is built before the members, so the message is formatted while `reason` still holds its
// text.
FileError::FileError(FileOperation operation, const std::filesystem::path& path, int code, std::string reason)
    : std::runtime_error(fmt::format("cannot {} '{}': {}", verbOf(operation), path.string(), reason)),
      operation_(operation),
      code_(code),
      reason_(std::move(reason)) {}

}  // namespace engine
