#pragma once

#include "qzkivolibrary/core/Signal.hpp"

// The signals that all parts of the game share. The others are declared beside whoever sends them.

namespace taffyton {

/// Followed by a credit's name, or "experience": its display is to show the balance as it is now.
inline const qz::Signal<> kCreditChanged{"creditChanged"};
/// Followed likewise: a token has landed, and the display counts up by its value.
inline const qz::Signal<void(double value)> kCreditAdded{"creditAdded"};

/// Once for each level gained, the lowest first.
inline const qz::Signal<void(int level)> kPlayerLevelUp{"Player", "levelUp"};
/// An upgrade has been claimed. Also sent with 1 for the new castle after a reboot.
inline const qz::Signal<void(int level)> kCastleUpgraded{"Building", "central", "upgraded"};

/// Sent just before the saved park is reset.
inline const qz::Signal<> kWillReboot{"Universe", "willReboot"};
inline const qz::Signal<> kStartRebootUniverseAnimation{"Game", "startRebootUniverseAnimation"};

/// Whether a building is selected or a find is under way.
inline const qz::Signal<bool()> kIsSomethingSelected{"Game", "query", "isSomethingSelected"};
inline const qz::Signal<> kClearTokens{"Game", "clearTokens"};
/// The shop button is to check again whether there is something new.
inline const qz::Signal<> kUpdateShopAlert{"ButtonsHud", "update", "alert"};

inline const qz::Signal<> kHideHardCurrency{"CreditsHud", "hardCurrency", "hide"};
inline const qz::Signal<> kShowHardCurrency{"CreditsHud", "hardCurrency", "show"};
inline const qz::Signal<bool()> kPopupCreditsHudIsAlive{"PopupCreditsHud", "isAlive"};

inline const qz::Signal<> kFindCleared{"GameEvent", "find", "cleared"};
inline const qz::Signal<> kFindAvatarCleared{"GameEvent", "find", "avatar", "cleared"};
inline const qz::Signal<> kDecisionCleared{"GameEvent", "decision", "cleared"};
inline const qz::Signal<> kDecisionAvatarCleared{"GameEvent", "decision", "avatar", "cleared"};
inline const qz::Signal<> kBreakCleared{"GameEvent", "break", "cleared"};

}  // namespace taffyton
