#include "taffyton/config/CentralConfig.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"

namespace taffyton {
namespace {

constexpr std::array<std::string_view, kWorldCount> kCastleNames{"Candy Castle", "Pancake Pisa",
                                                                 "Ice Cream Skelter"};

int fromOneTo(int highest, double stored) {
    return static_cast<int>(std::clamp<double>(stored, 1, highest));
}

}  // namespace

const CastleLevel& castleLevelInfo(int level) {
    return kCastleLevels.at(static_cast<std::size_t>(level - 1));
}

std::string_view castleName(int world) {
    return kCastleNames.at(static_cast<std::size_t>(world - 1));
}

std::string castleName(int world, int level) {
    return fmt::format("{} lvl {}", castleName(world), level);
}

int CurrentCastle::world() const {
    return fromOneTo(kWorldCount, settings_.read(kCentralBuildingIndex, 1.0));
}

int CurrentCastle::level() const {
    return fromOneTo(kMaxCastleLevel, credits_.getCredits(kCentralBuildingLevel));
}

}  // namespace taffyton
