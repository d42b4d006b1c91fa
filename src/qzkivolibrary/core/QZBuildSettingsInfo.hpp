#pragma once

#include <optional>
#include <string>

namespace engine {
class FileSystem;
}

namespace qz {

class ErrorSink;

/// What "QZBuildSettings.json" says of this build.
struct BuildSettings {
    std::string appName{};  ///< a key of the localised strings
    std::string bundleId{};
    std::string version = "Unknown";
    std::optional<double> versionCode{};
    std::optional<std::string> buildName{};
    std::optional<std::string> parseEnvironment{};
    /// The key that the maker's apps share to sign what they hand one another; empty, nothing is authentic.
    std::string interAppKey{};

    /// Nothing when the build has no such file, or a damaged one, which is also sent as an error event.
    [[nodiscard]] static std::optional<BuildSettings> read(const engine::FileSystem& files,
                                                           ErrorSink& errors);
};

}  // namespace qz
