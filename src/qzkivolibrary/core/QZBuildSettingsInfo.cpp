#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Json.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace qz {
namespace {

constexpr std::string_view kFileName = "QZBuildSettings.json";

/// Builds write the code as a number or as a text of digits.
std::optional<double> readVersionCode(const Json& record) {
    const Json* code = findField(record, "versionCode");
    if (!code) return std::nullopt;
    const auto digits = jsonAs<std::string>(*code);
    if (!digits) return jsonAs<double>(*code);
    if (digits->empty() || digits->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::strtod(digits->c_str(), nullptr);
}

}  // namespace

std::optional<BuildSettings> BuildSettings::read(const engine::FileSystem& files, ErrorSink& errors) {
    try {
        const auto text = files.readIfPresent(kFileName, engine::Directory::Resources);
        if (!text) return std::nullopt;
        const Json record = decodeJson(*text);
        BuildSettings settings;
        settings.appName = fieldOr(record, "appName", settings.appName);
        settings.bundleId = fieldOr(record, "bundleId", settings.bundleId);
        settings.version = fieldOr(record, "version", settings.version);
        settings.versionCode = readVersionCode(record);
        settings.buildName = optionalField<std::string>(record, "buildName");
        settings.parseEnvironment = optionalField<std::string>(record, "parseEnvironment");
        settings.interAppKey = fieldOr(record, "interAppKey", settings.interAppKey);
        return settings;
    } catch (const std::runtime_error& error) {
        errors.sendErrorHit(
            fmt::format("QZBuildSettingsInfo: cannot read '{}': {}", kFileName, error.what()));
        return std::nullopt;
    }
}

}  // namespace qz
