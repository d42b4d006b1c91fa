/*
 * Gives the game's colours as compile-time constants in two notations: the plain initialisers take
 * each channel as a fraction up to 1, while fromBytes takes whole numbers up to 255. White and
 * black are the engine's own.
 */
#pragma once

#include "engine/base/Color.hpp"

namespace taffyton::colors {

inline constexpr engine::Color kCream{1, 0.988, 0.62};
inline constexpr engine::Color kWhite = engine::kWhite;
inline constexpr engine::Color kBlack = engine::kBlack;
inline constexpr engine::Color kDarkPurple{0.325, 0.004, 0.196};
inline constexpr engine::Color kPink{0.776, 0.004, 0.361};
inline constexpr engine::Color kLightPink{1, 0.7, 0.7};
inline constexpr engine::Color kHolderBlue = engine::Color::fromBytes(121, 175, 255);
inline constexpr engine::Color kHolderGreen = engine::Color::fromBytes(98, 210, 79);
inline constexpr engine::Color kHolderPurple = engine::Color::fromBytes(209, 126, 255);
inline constexpr engine::Color kHolderGray = engine::Color::fromBytes(144, 151, 138);

}  // namespace taffyton::colors
