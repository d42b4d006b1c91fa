/*
 * Holds pictures as premultiplied pixels that cairo can draw into directly, and loads, crops,
 * shrinks and saves them. Drawing goes through short-lived surfaces that share the bitmap's own
 * memory, so no pixels are copied back. Colours are turned back to straight alpha only on the way
 * out to a PNG.
 */
#include "Bitmap.hpp"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>

namespace bake {
namespace {

// Cairo stores a pixel as one native 32-bit number. Only on a little-endian machine are its bytes
// blue, green, red, alpha, the order that savePng names to libpng.
static_assert(std::endian::native == std::endian::little);

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

void check(cairo_status_t status, const std::string& what) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("{}: {}", what, cairo_status_to_string(status)));
    }
}

}  // namespace

// New pixels are all zero, which is transparent; loadPng and cropped build on that.
Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

Bitmap Bitmap::loadPng(const std::string& path) {
    const Surface file(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // Cairo returns a surface even on failure, so the error shows only in its status.
    check(cairo_surface_status(file.get()), path);
    Bitmap bitmap(cairo_image_surface_get_width(file.get()), cairo_image_surface_get_height(file.get()));
    // Drawing the file into the bitmap turns whatever format cairo loaded into ARGB32.
    bitmap.draw([&](cairo_t* context) {
        cairo_set_source_surface(context, file.get(), 0, 0);
        cairo_paint(context);
    });
    return bitmap;
}

// The surface only borrows pixels_, so they must stay in place while it is in use. The caller has
// to destroy it.
cairo_surface_t* Bitmap::newSurface() {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                               CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
}

void Bitmap::draw(const std::function<void(cairo_t*)>& painter) {
    const Surface surface(newSurface(), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                     cairo_destroy);
    painter(context.get());
    // An error sticks to the context, so one check after the painter catches a failure in any of
    // its steps.
    check(cairo_status(context.get()), "drawing failed");
    cairo_surface_flush(surface.get());
}

void Bitmap::setAsSource(cairo_t* context) {
    const Surface surface(newSurface(), cairo_surface_destroy);
    // The context keeps its own reference to the surface, but not to the pixels, so this bitmap
    // must outlive its use as a source.
    cairo_set_source_surface(context, surface.get(), 0, 0);
}

// Right and bottom are exclusive: ink at (3, 5) alone gives {3, 5, 1, 1}. A picture without ink
// gives an empty Rect.
Rect Bitmap::inkBounds() const {
    int left = width_;
    int top = height_;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y)[kAlpha] == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right == 0 ? Rect{} : Rect{left, top, right - left, bottom - top};
}

// The area may reach beyond the picture, and what lies outside stays transparent. With area.x at
// -2, source column 0 lands in column 2.
Bitmap Bitmap::cropped(const Rect& area) const {
    Bitmap result(area.width, area.height);
    for (int y = std::max(area.y, 0); y < std::min(area.bottom(), height_); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.right(), width_); ++x) {
            result.at(x - area.x, y - area.y) = at(x, y);
        }
    }
    return result;
}

Bitmap Bitmap::reduced(int factor) const {
    if (factor == 1) return *this;
    Bitmap result(width_ / factor, height_ / factor);
    const int count = factor * factor;
    for (int y = 0; y < result.height_; ++y) {
        for (int x = 0; x < result.width_; ++x) {
            std::array<int, 4> sum{};
            for (int i = 0; i < count; ++i) {
                const Pixel& pixel = at(x * factor + i % factor, y * factor + i / factor);
                for (int c = 0; c < 4; ++c) sum[c] += pixel[c];
            }
            // Half the count is added to round to nearest: with a factor of 2, a sum of 6 gives (6
            // + 2) / 4 = 2. As colours are premultiplied, transparent pixels do not tint the
            // average.
            for (int c = 0; c < 4; ++c) result.at(x, y)[c] = (sum[c] + count / 2) / count;
        }
    }
    return result;
}

void Bitmap::savePng(const std::string& path) const {
    std::vector<Pixel> straight = pixels_;
    for (Pixel& pixel : straight) {
        const int alpha = pixel[kAlpha];
        // Zero alpha would divide by zero, and full alpha changes nothing.
        if (alpha == 0 || alpha == 255) continue;
        // A channel of 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap holds back a
        // channel above its alpha.
        for (int c = 0; c < kAlpha; ++c) pixel[c] = std::min(255, (pixel[c] * 255 + alpha / 2) / alpha);
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width_),
                    .height = static_cast<png_uint_32>(height_),
                    .format = PNG_FORMAT_BGRA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    if (png_image_write_to_file(&image, path.c_str(), 0, straight.data(), 0, nullptr) == 0) {
        throw std::runtime_error(fmt::format("{}: {}", path, image.message));
    }
}

void saveVariants(const std::string& stem, const std::function<Bitmap(int scale)>& variant) {
    variant(1).savePng(stem + ".png");
    variant(2).savePng(stem + "-ipad.png");
    variant(4).savePng(stem + "-ipadhd.png");
}

}  // namespace bake
