#pragma once

#include "engine/base/Color.hpp"

namespace qz {

/// A text colour of the legacy builders, each part from 0 to 255.
struct ByteColor {
    double r = 255;
    double g = 255;
    double b = 255;
    double a = 255;

    [[nodiscard]] constexpr engine::Color color() const { return engine::Color::fromBytes(r, g, b, a); }
    /// What shows best behind a text of this colour.
    [[nodiscard]] constexpr engine::Color shadow() const {
        return engine::Color::fromBytes(0, 0, 0, isLight() ? 128 : 20);
    }
    [[nodiscard]] constexpr engine::Color highlight() const {
        return engine::Color::fromBytes(255, 255, 255, isLight() ? 20 : 140);
    }
    [[nodiscard]] constexpr bool isLight() const { return (r + g + b) / 3 > 127; }
};

}  // namespace qz
