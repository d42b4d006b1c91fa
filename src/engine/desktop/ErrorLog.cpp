/*
 * Sends errors to standard error and to a file in the documents folder, and notes to the file
 * alone. Each entry is formatted, the file is opened and, if the entry would take it past the
 * limit, first renamed to the single older copy; then the entry is appended and the file closed.
 */
#include "engine/desktop/ErrorLog.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/io/DocumentsFolder.hpp"
#include "engine/io/FileDescriptor.hpp"

namespace engine {
namespace {

/// The log's file below the folder's handle. Each entry opens it anew, so that a folder made again after it
/// was deleted gets the entries that follow.
class FolderFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // The older name puts ".1" before the extension: "game.log" is turned over to "game.1.log".
    FolderFileSink(const DocumentsFolder& folder, const std::string& name, std::size_t sizeLimit)
        : folder_(folder),
          name_(name),
          older_(fmt::format("{}.1{}", std::filesystem::path(name).stem().string(),
                             std::filesystem::path(name).extension().string())),
          sizeLimit_(sizeLimit) {}

    /// Why the file cannot be written, or nothing.
    [[nodiscard]] std::string problem() {
        // This trial opening also creates the file if it is not there yet.
        const FileDescriptor file(open(0));
        if (file.isOpen()) return {};
        return fmt::format("cannot open the log '{}': {}", (folder_.path() / name_).string(),
                           std::generic_category().message(errno));
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t text;
        formatter_->format(message, text);
        const FileDescriptor file(openTurningOver(text.size()));
        // An entry that cannot be written is dropped without a word; the next one tries to open
        // the file afresh.
        if (!file.isOpen()) return;
        for (std::size_t written = 0; written < text.size();) {
            const auto count = ::write(file.get(), text.data() + written, text.size() - written);
            if (count <= 0 && errno != EINTR) return;
            if (count > 0) written += static_cast<std::size_t>(count);
        }
    }
    void flush_() override {}

private:
    /// Opens the file to add so many bytes, turning a full one over first.
    [[nodiscard]] int openTurningOver(std::size_t adding) const {
        const int file = open(0);
        struct stat status {};
        // With a limit of 1000, a file of 900 bytes still takes 100 more, but 101 turn it over. An
        // empty file is never turned over, so an entry larger than the limit is still written
        // whole.
        if (file < 0 || ::fstat(file, &status) != 0 || status.st_size == 0 ||
            static_cast<std::size_t>(status.st_size) + adding <= sizeLimit_)
            return file;
        // The full file becomes the older one, replacing the one before.
        const int at = folder_.descriptor();
        // If the renaming fails, the entries go on into the full file, past the limit. After a
        // success the descriptor still points to the renamed file, hence the new opening.
        if (::renameat(at, name_.c_str(), at, older_.c_str()) != 0) return file;
        ::close(file);
        return open(O_TRUNC);
    }
    [[nodiscard]] int open(int flags) const {
        // A symbolic link under the name is refused, and a named pipe without a reader fails at
        // once instead of blocking the caller.
        return ::openat(folder_.descriptor(), name_.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags,
                        S_IRUSR | S_IWUSR);
    }

    // Only referred to, so the folder must outlive the logger.
    const DocumentsFolder& folder_;
    std::string name_;
    std::string older_;
    std::size_t sizeLimit_;
};

}  // namespace

ErrorLog::ErrorLog(const DocumentsFolder& folder, const std::string& name, std::size_t sizeLimit)
    : logger_(std::make_shared<spdlog::logger>("errors", std::make_shared<spdlog::sinks::stderr_sink_mt>())) {
    logger_->sinks().front()->set_level(spdlog::level::err);
    auto file = std::make_shared<FolderFileSink>(folder, name, sizeLimit);
    const std::string failure = file->problem();
    if (failure.empty()) logger_->sinks().push_back(std::move(file));
    // The pattern reaches only the sinks already in the logger, so it is set after the file's sink
    // has been added.
    logger_->set_pattern("%Y-%m-%d %H:%M:%S %v");
    logger_->flush_on(spdlog::level::info);
    if (!failure.empty()) write(failure);
}

void ErrorLog::write(std::string_view text) {
    logger_->log(spdlog::level::err, spdlog::string_view_t(text));
}

void ErrorLog::note(std::string_view text) {
    logger_->log(spdlog::level::info, spdlog::string_view_t(text));
}

}  // namespace engine
