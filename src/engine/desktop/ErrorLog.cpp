#include "engine/desktop/ErrorLog.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

ErrorLog::ErrorLog(const std::filesystem::path& file, std::size_t sizeLimit)
    : logger_(std::make_shared<spdlog::logger>("errors", std::make_shared<spdlog::sinks::stderr_sink_mt>())) {
    logger_->sinks().front()->set_level(spdlog::level::err);
    std::string failure;
    try {
        logger_->sinks().push_back(
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), sizeLimit, 1));
    } catch (const spdlog::spdlog_ex& error) {
        failure = error.what();
    }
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
