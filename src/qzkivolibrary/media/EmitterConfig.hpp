#pragma once

#include <optional>
#include <string>

#include "engine/io/Directory.hpp"

namespace qz {

/// Replaces some components of a colour, and leaves the others.
struct ColorOverride {
    std::optional<double> r{};
    std::optional<double> g{};
    std::optional<double> b{};
    std::optional<double> a{};
};

/// Which particle effect to make, and what to change about it.
struct EmitterConfig {
    /// The particle description; docs/rigs.md has the format.
    std::string filePath{};
    engine::Directory baseDir = engine::Directory::Resources;
    /// Goes in front of the texture's file name.
    std::string assetsPath = "assets/Particles/";
    /// In place of the description's own.
    std::optional<std::string> textureFileName{};
    ColorOverride startColor{};
    ColorOverride finishColor{};
};

}  // namespace qz
