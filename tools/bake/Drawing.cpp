/*
 * Parses an SVG once with librsvg, then draws rectangles of it at a chosen scale, with GLib errors
 * turned into exceptions.
 */
#include "Drawing.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace bake {
namespace {

void check(GError* error) {
    if (error == nullptr) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
}

int whole(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

Drawing::Drawing(std::string_view svg) {
    // The stream reads the caller's bytes in place, which is enough because the parse below
    // finishes before the constructor returns.
    const std::unique_ptr<GInputStream, decltype(&g_object_unref)> stream(
        g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr), g_object_unref);
    GError* error = nullptr;
    handle_.reset(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error));
    check(error);
    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &width, &height) || width < 1 ||
        height < 1) {
        throw std::runtime_error("the drawing has no size");
    }
    box_ = {0, 0, whole(width), whole(height)};
}

Bitmap Drawing::render(const Rect& area, double pixelsPerUnit) const {
    Bitmap bitmap(whole(area.width * pixelsPerUnit), whole(area.height * pixelsPerUnit));
    bitmap.draw([&](cairo_t* context) {
        // The viewport places the whole document so that the area's corner falls on the bitmap's
        // origin. An area at x 10, at 4 pixels to the unit, puts the document's left edge at -40.
        const RsvgRectangle viewport{-area.x * pixelsPerUnit, -area.y * pixelsPerUnit,
                                     box_.width * pixelsPerUnit, box_.height * pixelsPerUnit};
        GError* error = nullptr;
        rsvg_handle_render_document(handle_.get(), context, &viewport, &error);
        check(error);
    });
    return bitmap;
}

}  // namespace bake
