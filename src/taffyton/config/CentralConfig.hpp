#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qz {
class QZCredits;
class QZSettingsFile;
}  // namespace qz

namespace taffyton {

/// The way from one castle level to the next.
struct CastleUpgrade {
    double cost = 0;  ///< coins
    double timeInSeconds = 0;

    /// Gems for the whole upgrade; not a whole number.
    [[nodiscard]] constexpr double hurryCost() const { return timeInSeconds * 0.005; }
};

/// The same in every world.
struct CastleLevel {
    int gridSize = 0;  ///< tiles along a side of the square that can be built on
    std::optional<CastleUpgrade> upgrade{};
    double experience = 0;
};

inline constexpr int kMaxCastleLevel = 7;
inline constexpr int kWorldCount = 3;

/// The worlds that a reboot may lead to, from left to right.
using WorldOffer = std::array<int, kWorldCount - 1>;

inline constexpr std::array<CastleLevel, kMaxCastleLevel> kCastleLevels{{
    {10, CastleUpgrade{500, 1}},
    {13, CastleUpgrade{4000, 3600}},
    {17, CastleUpgrade{10'000, 10'800}},
    {20, CastleUpgrade{50'000, 21'600}},
    {24, CastleUpgrade{250'000, 43'200}},
    {27, CastleUpgrade{500'000, 86'400}},
    {27},
}};

// Worlds and levels count from 1.

[[nodiscard]] const CastleLevel& castleLevelInfo(int level);
/// "Candy Castle"
[[nodiscard]] std::string_view castleName(int world);
/// "Candy Castle lvl 3"
[[nodiscard]] std::string castleName(int world, int level);

/// Where the player's castle stands now, from the settings and the credits. A stored world that does not
/// exist is damage, and reads as the first; a castle level out of range is clamped.
class CurrentCastle {
public:
    CurrentCastle(qz::QZSettingsFile& settings, const qz::QZCredits& credits)
        : settings_(settings), credits_(credits) {}

    [[nodiscard]] int world() const;
    [[nodiscard]] int level() const;
    [[nodiscard]] int getCurrentGridSize() const { return castleLevelInfo(level()).gridSize; }

private:
    qz::QZSettingsFile& settings_;
    const qz::QZCredits& credits_;
};

}  // namespace taffyton
