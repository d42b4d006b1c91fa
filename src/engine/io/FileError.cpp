#include "engine/io/FileError.hpp"

#include <fmt/format.h>

#include <system_error>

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
    return "use";
}

}  // namespace

FileError::FileError(FileOperation operation, const std::filesystem::path& path, int code)
    : std::runtime_error(fmt::format("cannot {} '{}': {}", verbOf(operation), path.string(),
                                     std::generic_category().message(code))),
      operation_(operation),
      code_(code) {}

std::string FileError::reason() const {
    return std::generic_category().message(code_);
}

}  // namespace engine
