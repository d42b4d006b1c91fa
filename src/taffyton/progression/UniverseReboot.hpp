#pragma once

#include <optional>

#include "taffyton/config/CentralConfig.hpp"

namespace engine {
class Random;
}

namespace qz {
struct CoreContext;
class QZCredits;
class QZSettingsFile;
}  // namespace qz

namespace taffyton {

class BuildingClocks;
class SavedBuildings;
struct RebootTuning;

// Starting the park anew, around another castle.

/// Draws the sides for the two other worlds, and saves them: the choice is pending from now on.
[[nodiscard]] WorldOffer offerWorlds(const CurrentCastle& castle, qz::QZSettingsFile& settings,
                                     engine::Random& random);
/// The offer that the player has yet to choose from.
[[nodiscard]] std::optional<WorldOffer> pendingOffer(qz::QZSettingsFile& settings);

/// Resets the saves for a park in another world and pays the bonus. It keeps nothing of its own: make one
/// where it is needed.
class UniverseReboot {
public:
    /// `clocks` and `buildings` are the saved park's, which it resets.
    UniverseReboot(const qz::CoreContext& core, qz::QZSettingsFile& settings, qz::QZCredits& credits,
                   const CurrentCastle& castle, BuildingClocks& clocks, SavedBuildings& buildings,
                   const RebootTuning& tuning);

    /// Reboots into `world`. The park on the screen is left as it is.
    ///
    /// The first write settles the choice and notes that the rest is owed, and the last one takes the note
    /// away. So a game that is killed in between has only to call `completeInterrupted` when it starts.
    void reboot(int world) const;
    /// Call it when the listeners of `kWillReboot` are in place, and before the park is spawned.
    void completeInterrupted() const;

private:
    void settleCredits(double rebootNumber) const;
    void carryOut(double rebootNumber) const;

    const qz::CoreContext& core_;
    qz::QZSettingsFile& settings_;
    qz::QZCredits& credits_;
    const CurrentCastle& castle_;
    BuildingClocks& clocks_;
    SavedBuildings& buildings_;
    const RebootTuning& tuning_;
};

}  // namespace taffyton
