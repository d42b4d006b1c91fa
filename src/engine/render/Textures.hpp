#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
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

    friend bool operator==(const ImageVariant&, const ImageVariant&) = default;
};

/// Whether a renderer decodes a picture as soon as it is loaded, so that it is ready when it is first drawn,
/// or only then: for one that may never be drawn, such as a denser copy kept for enlarged text.
enum class Preparation { Ahead, OnFirstDraw };

/// A file whose pixels are being decoded already, as `Bitmap::load` gives them.
struct DecodedAhead {
    std::filesystem::path file;
    std::future<Bitmap> pixels;
};

/// Loads PNG files, sharing each for as long as anything holds it. A relative path is in the resources.
class Textures {
public:
    /// `variants` are those that suit the screen, densest first.
    Textures(std::filesystem::path resources, std::vector<ImageVariant> variants);

    /// The densest variant of `path` that suits the screen and exists. Null when none can be loaded.
    [[nodiscard]] TexturePtr load(std::string_view path, Preparation preparation = Preparation::Ahead);
    /// The same, when `ahead` is the file that it loads and the texture is not held already: its first
    /// decoding takes those pixels rather than reading the file again.
    [[nodiscard]] TexturePtr load(std::string_view path, DecodedAhead ahead);
    /// Exactly the file named, at one unit a pixel. Null when it cannot be loaded.
    [[nodiscard]] TexturePtr loadExact(std::string_view path, Preparation preparation = Preparation::Ahead);

    /// For a screen of another density: `variants` suit it from now on, and each texture still held from
    /// `load` takes the densest of them that exists, in place and at the same size in content units.
    void useVariants(std::vector<ImageVariant> variants);

    /// The textures loaded ahead since the last call and still held, for a renderer to decode ahead of their
    /// use. One loaded for its first draw is among them once it is loaded ahead.
    [[nodiscard]] std::vector<TexturePtr> takeFresh();

    /// What the pictures still held take, at four bytes a pixel.
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        std::filesystem::path file;  // the variant loaded
        bool fresh = true;           // not yet offered
        bool prepared = false;       // loaded ahead at least once
    };
    using Cache = std::map<std::string, Entry, std::less<>>;

    TexturePtr find(Cache& cache, std::string_view path, const std::vector<ImageVariant>& variants,
                    Preparation preparation, DecodedAhead* ahead = nullptr);
    void prepare(Entry& entry, Preparation preparation);
    struct Found {
        std::filesystem::path file;
        PixelSize pixels;
        double factor = 1;
    };
    /// The densest of `variants` of `path` that exists. None when none can be loaded.
    [[nodiscard]] std::optional<Found> findFile(std::string_view path,
                                                const std::vector<ImageVariant>& variants) const;

    std::filesystem::path resources_;
    std::vector<ImageVariant> variants_;
    Cache byVariant_;
    Cache exact_;
    bool anyFresh_ = false;
};

}  // namespace engine
