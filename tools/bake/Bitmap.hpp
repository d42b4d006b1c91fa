#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bake {

/// Everything is drawn at this many pixels to the unit, and the smaller variants are reduced from that.
constexpr int kMasterScale = 4;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] int right() const { return x + width; }
    [[nodiscard]] int bottom() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

constexpr int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

/// Pixels as Cairo holds them. Alpha is premultiplied, so averaging them leaves no dark fringe.
class Bitmap {
public:
    /// Blue, green, red and alpha on a little-endian machine.
    using Pixel = std::array<std::uint8_t, 4>;
    static constexpr int kAlpha = 3;

    Bitmap(int width, int height);
    static Bitmap loadPng(const std::string& path);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Pixel& at(int x, int y) { return pixels_[y * width_ + x]; }
    [[nodiscard]] const Pixel& at(int x, int y) const { return pixels_[y * width_ + x]; }

    void draw(const std::function<void(cairo_t*)>& painter);
    /// Makes this bitmap the source of `context`, which must be done with it before the bitmap goes.
    void setAsSource(cairo_t* context);

    /// The smallest rectangle outside which every pixel is clear; of no size when they all are.
    [[nodiscard]] Rect inkBounds() const;
    /// Whatever of `area` lies outside this bitmap comes out clear.
    [[nodiscard]] Bitmap cropped(const Rect& area) const;
    /// Each square of `factor` pixels a side, averaged into one.
    [[nodiscard]] Bitmap reduced(int factor) const;

    void savePng(const std::string& path) const;

private:
    cairo_surface_t* newSurface();

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

/// Writes `stem` + ".png", "-ipad.png" and "-ipadhd.png" from what `variant` makes for 1, 2 and 4 pixels a
/// unit.
void saveVariants(const std::string& stem, const std::function<Bitmap(int scale)>& variant);

}  // namespace bake
