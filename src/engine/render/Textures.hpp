#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.hpp"

namespace engine {

/// A denser copy of an image file, named with `suffix` before the extension.
struct ImageVariant {
    std::string suffix;
    double factor = 1;             ///< its pixels per content unit
    double fromPixelsPerUnit = 0;  ///< the least screen density that uses it
};

/// Loads PNG files, sharing each for as long as anything holds it. A relative path is in the resources.
class Textures {
public:
    /// `variants` are those that suit the screen, densest first.
    Textures(std::filesystem::path resources, std::vector<ImageVariant> variants);

    /// The densest variant of `path` that suits the screen and exists. Null when none can be loaded.
    [[nodiscard]] TexturePtr load(std::string_view path);
    /// Exactly the file named, at one unit a pixel. Null when it cannot be loaded.
    [[nodiscard]] TexturePtr loadExact(std::string_view path);

    /// The textures loaded since the last call and still held, for a renderer to decode ahead of their use.
    [[nodiscard]] std::vector<TexturePtr> takeFresh();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        bool fresh = true;
    };
    using Cache = std::map<std::string, Entry, std::less<>>;

    TexturePtr find(Cache& cache, std::string_view path, const std::vector<ImageVariant>& variants);

    std::filesystem::path resources_;
    std::vector<ImageVariant> variants_;
    Cache byVariant_;
    Cache exact_;
    bool anyFresh_ = false;
};

}  // namespace engine
