#pragma once

#include <cstddef>
#include <variant>

#include "engine/base/Color.hpp"
#include "engine/display/ImageSheet.hpp"

namespace engine {

/// A picture spread over a shape's box.
struct TextureFill {
    TexturePtr texture;
    Box region = kWholeTexture;
    Wrap wrapX = Wrap::ClampToEdge;
    Wrap wrapY = Wrap::ClampToEdge;
    /// The size of one repetition as a share of the box. One repetition is centred on the box.
    Vec2 scale{1, 1};
    /// In repetitions; a positive offset moves the picture left or up.
    Vec2 offset{};
    double rotation = 0;

    [[nodiscard]] static TextureFill ofFrame(const ImageSheet& sheet, std::size_t frame) {
        return {sheet.texture(), sheet.region(frame)};
    }
};

struct GradientFill {
    /// The way from the first colour to the second.
    enum class Direction { Down, Up, Right, Left };

    Color from;
    Color to;
    Direction direction = Direction::Down;
};

/// What a shape is painted with, multiplied by its fill colour: nothing more, a picture or a gradient.
using Fill = std::variant<std::monostate, TextureFill, GradientFill>;

}  // namespace engine
