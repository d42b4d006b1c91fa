/*
 * Looks up castle facts by world and level, and reads the player's own two numbers from where they
 * are kept: the world from the settings, the level from the credits. Nothing is cached, so each
 * call reflects the stored values. Both numbers count from 1, while the tables count from 0.
 */
#include "taffyton/config/CentralConfig.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"

namespace taffyton {
namespace {

constexpr std::array<std::string_view, kWorldCount> kCastleNames{"Candy Castle", "Pancake Pisa",
                                                                 "Ice Cream Skelter"};

// Clamps before the cast, so that a number too large for an int never reaches it. With a highest
// of 7, 0 gives 1, 2.8 gives 2 and 9 gives 7.
int fromOneTo(int highest, double stored) {
    return static_cast<int>(std::clamp<double>(stored, 1, highest));
}

}  // namespace

const CastleLevel& castleLevelInfo(int level) {
    // Level 0 or 8 falls outside the table, and at() throws.
    return kCastleLevels.at(static_cast<std::size_t>(level - 1));
}

std::string_view castleName(int world) {
    return kCastleNames.at(static_cast<std::size_t>(world - 1));
}

std::string castleName(int world, int level) {
    return fmt::format("{} lvl {}", castleName(world), level);
}

int CurrentCastle::world() const {
    const auto world = settings_.readAs(kCentralBuildingIndex, [](const qz::Json& stored) {
        // An empty optional compares as less than 1, so a value that is no integer fails the check
        // just as 0 or 4 does, before it is dereferenced.
        const auto number = qz::jsonAs<int>(stored);
        qz::check(number >= 1 && number <= kWorldCount, "there is no world {}", stored.dump());
        return *number;
    });
    return world.value_or(1);
}

int CurrentCastle::level() const {
    return fromOneTo(kMaxCastleLevel, credits_.getCredits(kCentralBuildingLevel));
}

}  // namespace taffyton
