#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Color.hpp"
#include "engine/display/Group.hpp"

/// The colours and pieces that alerts, the activity indicator and the web view's stand-in are drawn with.
namespace engine::look {

/// The tones of one coloured surface.
struct Flavour {
    Color light;
    Color base;
    Color dark;
};

inline constexpr Color kPlum = Color::fromBytes(0x53, 0x01, 0x32);
/// Over the park it reads as a grey veil, the one that the game's popups lay down.
inline constexpr Color kDusk = Color::fromBytes(0x30, 0x00, 0x66, 140);
inline constexpr Flavour kVanilla{Color::fromBytes(0xFF, 0xFF, 0xFA), Color::fromBytes(0xFF, 0xF4, 0xD8),
                                  Color::fromBytes(0xF5, 0xD2, 0xA8)};
inline constexpr Flavour kRaspberry{Color::fromBytes(0xFF, 0x6F, 0xA5), Color::fromBytes(0xE5, 0x27, 0x7B),
                                    Color::fromBytes(0xB4, 0x01, 0x55)};
inline constexpr Flavour kGreen{Color::fromBytes(0xC2, 0xF8, 0x78), Color::fromBytes(0x62, 0xD2, 0x4F),
                                Color::fromBytes(0x2E, 0xA0, 0x43)};
inline constexpr Flavour kYellow{Color::fromBytes(0xFF, 0xFC, 0x9E), Color::fromBytes(0xFF, 0xD1, 0x2E),
                                 Color::fromBytes(0xF5, 0x93, 0x0F)};
inline constexpr Flavour kBlue{Color::fromBytes(0xCB, 0xEB, 0xFF), Color::fromBytes(0x79, 0xAF, 0xFF),
                               Color::fromBytes(0x4A, 0x73, 0xDE)};
inline constexpr Flavour kPurple{Color::fromBytes(0xEF, 0xC2, 0xFF), Color::fromBytes(0xD1, 0x7E, 0xFF),
                                 Color::fromBytes(0x9A, 0x45, 0xDC)};

void addRounded(Group& parent, const Box& box, double radius, const Color& color);
/// An outlined slab that is shaded along its lower edge.
void addSlab(Group& parent, const Box& box, double radius, const Flavour& flavour);

struct Writing {
    std::string text;
    double fontSize = 15;
    Color color = kPlum;
    /// The text wraps at the width. It shrinks to stay within the height, and at last is cut off.
    Size room;
    /// Set for lettering on a coloured surface: white on a glaze or a button, ringed in plum as the game
    /// letters its own.
    std::optional<Color> outline{};
};
/// Bold, centred text. An outlined one is a group of the ring's copies under the text.
NodePtr addWriting(Group& parent, const Writing& writing);

/// Dims the whole screen and keeps touches and taps from all that lies behind.
NodePtr addVeil(Group& parent);
/// After the screen has changed size, the veil covers it again.
void coverScreen(Node& veil);

}  // namespace engine::look
