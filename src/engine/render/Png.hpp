#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.hpp"

namespace engine {

/// Decodes the form that every baked picture has, 8-bit RGBA without interlacing, in one pass with a fast
/// inflater, in two thirds of the general decoder's time: that counts when a frame waits for a picture.
/// Nothing for any other form, which the general decoder reads; throws when the file is damaged.
[[nodiscard]] std::optional<Bitmap> decodeRgbaPng(std::string_view bytes);

/// The file of a picture in that same form, each row filtered the way that its bytes vary least. Throws for
/// a picture without pixels, which the form cannot hold.
[[nodiscard]] std::string encodeRgbaPng(const Bitmap& bitmap);

}  // namespace engine
