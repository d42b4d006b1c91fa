#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

/// A picture in memory, top row first.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(PixelSize size, Pixel fill = {});

    /// Throws, naming the file, when it cannot be decoded.
    [[nodiscard]] static Bitmap load(const std::filesystem::path& file);
    [[nodiscard]] static Bitmap copyOf(SDL_Surface& surface);
    /// The size of a PNG file, without decoding it. Nothing when it is missing, no PNG, or cut short.
    [[nodiscard]] static std::optional<PixelSize> measure(const std::filesystem::path& file);

    /// Writes a PNG; throws, naming the file, when that fails.
    void save(const std::filesystem::path& file) const;

    [[nodiscard]] PixelSize size() const { return size_; }
    [[nodiscard]] int width() const { return size_.width; }
    [[nodiscard]] int height() const { return size_.height; }
    [[nodiscard]] Pixel at(int x, int y) const { return pixels_.at(offset(x, y)); }
    [[nodiscard]] Pixel& at(int x, int y) { return pixels_.at(offset(x, y)); }
    [[nodiscard]] const Pixel* data() const { return pixels_.data(); }
    [[nodiscard]] Pixel* data() { return pixels_.data(); }

    /// Multiplies the colours by their alpha, and answers whether every pixel is opaque.
    bool premultiply();
    void flipVertically();
    /// A copy of an opaque picture of `size`, covered by it as it is scaled to cover it, centred: each pixel
    /// the mean of the pixels whose centres it covers, or of the nearest where it covers none.
    [[nodiscard]] Bitmap covering(PixelSize size) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    [[nodiscard]] std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
               static_cast<std::size_t>(x);
    }

    PixelSize size_;
    std::vector<Pixel> pixels_;
};

}  // namespace engine
