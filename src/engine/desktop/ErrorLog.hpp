#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace engine {

class DocumentsFolder;

/// Writes errors to standard error and to a file, and notes to the file alone. Any thread may write. A full
/// file becomes "<name>.1<extension>", replacing the one before, so that the two together stay under twice
/// the limit. The file is written and turned over below the folder's handle, never by the folder's path.
class ErrorLog {
public:
    /// When the file cannot be opened, says so and goes on with standard error alone. The folder outlives
    /// the log.
    ErrorLog(const DocumentsFolder& folder, const std::string& name,
             std::size_t sizeLimit = std::size_t{512} * 1024);

    void write(std::string_view text);
    /// For what the player need not read: what the application prints as it goes.
    void note(std::string_view text);

private:
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace engine
