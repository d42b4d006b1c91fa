#pragma once

#include <string_view>

namespace qz {
struct QZInteractionConfig;
class QZTagsManager;
}  // namespace qz

namespace taffyton {

/// Asks for a rating, unless the player has answered for this version.
inline constexpr std::string_view kRateInteraction = "rateInteraction";
/// Asks a player who rated an earlier version to rate this one.
inline constexpr std::string_view kRateOnUpdateInteraction = "rateOnUpdateInteraction";

/// Nobody asked for these prompts, so in a build that has no store page they do not complain of that.
[[nodiscard]] qz::QZInteractionConfig interactionConfig(const qz::QZTagsManager& tags, bool hasStorePage);

}  // namespace taffyton
