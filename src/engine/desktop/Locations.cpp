#include "engine/desktop/Locations.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/render/Fonts.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path baseDirectory(const char* variable, const char* belowHome) {
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute()) return value;
    if (const char* home = std::getenv("HOME"); home && *home) {
        // Resolved, it would still follow the folder that the game happens to be started from, and so would
        // the park: one start would not find what the last one saved.
        if (!fs::path(home).is_absolute()) {
            throw std::runtime_error(fmt::format(
                "HOME is '{}', which is not an absolute path: set it, or {}, to one", home, variable));
        }
        return fs::path(home) / belowHome;
    }
    throw std::runtime_error(
        fmt::format("there is nowhere to keep files: neither {} nor HOME is set", variable));
}

}  // namespace

fs::path findResources(const std::string& applicationId) {
    const std::string marker = fmt::format("Fonts/{}.ttf", Fonts::kDefault);
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path prefix = folder.parent_path();
    // Installed, they are not in share/ itself: with the prefix ~/.local that is where the documents go, and
    // deleting those to start a park again would take the resources with them.
    const fs::path candidates[] = {folder / "resources", prefix / "resources",
                                   prefix / "share" / "games" / applicationId};
    for (const fs::path& candidate : candidates) {
        if (std::error_code ignored; fs::exists(candidate / marker, ignored)) return candidate;
    }
    throw std::runtime_error(fmt::format("the resources are missing: there is no {} in '{}', '{}' or '{}'",
                                         marker, candidates[0].string(), candidates[1].string(),
                                         candidates[2].string()));
}

FileSystem::Config userDirectories(const std::string& applicationId, fs::path resources) {
    const fs::path caches = baseDirectory("XDG_CACHE_HOME", ".cache") / applicationId;
    return {.documents = baseDirectory("XDG_DATA_HOME", ".local/share") / applicationId,
            .caches = caches,
            .temporary = caches / "Temporary",
            .resources = std::move(resources)};
}

}  // namespace engine
