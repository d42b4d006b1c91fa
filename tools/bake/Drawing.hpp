#pragma once

#include <librsvg/rsvg.h>

#include <memory>
#include <string_view>

#include "Bitmap.hpp"

namespace bake {

/// An SVG document whose width and height are in game units.
class Drawing {
public:
    explicit Drawing(std::string_view svg);

    /// The whole document, in whole units.
    [[nodiscard]] Rect box() const { return box_; }
    /// `area` is in units from the document's top left corner.
    [[nodiscard]] Bitmap render(const Rect& area, double pixelsPerUnit) const;

private:
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle_{nullptr, g_object_unref};
    Rect box_;
};

}  // namespace bake
