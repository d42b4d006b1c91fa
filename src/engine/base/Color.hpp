/*
 * A colour value whose channels are plain doubles that no operation here clamps, with constants
 * for common colours.
 */
#pragma once

namespace engine {

/// Red, green, blue and alpha, each from 0 to 1 and not premultiplied. White by default.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    [[nodiscard]] static constexpr Color grey(double level, double alpha = 1) {
        return {level, level, level, alpha};
    }
    // Takes channels on a scale of 0 to 255, so 51 becomes 0.2.
    [[nodiscard]] static constexpr Color fromBytes(double red, double green, double blue,
                                                   double alpha = 255) {
        return {red / 255, green / 255, blue / 255, alpha / 255};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    // Tints channel by channel, alpha included: white changes nothing, and two alphas of 0.5 give
    // 0.25.
    friend constexpr Color operator*(const Color& p, const Color& q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

}  // namespace engine
