#pragma once

#include <string_view>

namespace taffyton {

/// The icons of the balloons: frames of the building HUD's sheet.
namespace balloonIcon {
inline constexpr std::string_view kBuilder = "icon_builder";
inline constexpr std::string_view kAlert = "icon_alert";
inline constexpr std::string_view kTime = "icon_time";
inline constexpr std::string_view kPlay = "icon_play";
inline constexpr std::string_view kCoin = "icon_coin";
inline constexpr std::string_view kFix = "icon_fix";
inline constexpr std::string_view kUpgrade = "icon_upgrade";
}  // namespace balloonIcon

/// How a building's rig plays "idle", its one animation of work; at rest it shows "off".
enum class IdleAnimation {
    Never,  ///< it rests in "off"
    Once,   ///< one turn each time the building shows itself again (deselected, repaired, collected), then it
            ///< rests
    Looping,  ///< turn after turn, for as long as it works
};

/// All that the map shows of a building's state. The building only describes it; its main page draws it, and
/// animates each change.
struct BuildingLook {
    std::string_view balloon{};  ///< empty for none
    bool gameEventBalloon = false;
    bool constructionSite = false;  ///< in place of the rig
    IdleAnimation idle = IdleAnimation::Never;
    bool broken = false;
    int castleLevel = 0;  ///< of the picture that stands in for a rig; 0 for none
};

}  // namespace taffyton
