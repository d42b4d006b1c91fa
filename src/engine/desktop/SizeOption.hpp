#pragma once

#include <string_view>

#include "engine/render/Bitmap.hpp"

namespace engine {

/// Reads the "960x640" of a `--size` option. Throws `std::invalid_argument`, saying what it expects.
[[nodiscard]] PixelSize parseSizeOption(std::string_view text);

}  // namespace engine
