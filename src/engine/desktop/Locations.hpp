#pragma once

#include <filesystem>
#include <string>

#include "engine/io/FileSystem.hpp"

namespace engine {

/// The application's resources: "../resources" from the program in a build tree, "../share/<id>" from an
/// installed one, or "resources" beside it. They are known by the default font.
/// Throws `std::runtime_error` when there are none.
[[nodiscard]] std::filesystem::path findResources(const std::string& applicationId);

/// The user's own directories for an application, by the XDG conventions.
/// Throws `std::runtime_error` when the user has no home.
[[nodiscard]] FileSystem::Config userDirectories(const std::string& applicationId,
                                                 std::filesystem::path resources);

}  // namespace engine
