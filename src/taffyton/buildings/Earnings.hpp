#pragma once

#include "taffyton/config/Credits.hpp"

namespace qz {
class QZCredits;
}

namespace taffyton {

struct BreakTuning;
struct RebootTuning;

/// What rides and stands pay, from the tuning alone: no building, clock or screen takes part.
class Earnings {
public:
    Earnings(const RebootTuning& reboot, const BreakTuning& breaks) : reboot_(reboot), breaks_(breaks) {}

    /// The coins for collecting a run of `capacity` of which `elapsedFraction` has passed: the time that has
    /// run, and none of the rest, with each reboot's bonus, in whole coins.
    [[nodiscard]] Amount production(double capacity, double elapsedFraction, double reboots) const;
    /// The coins for repairing a broken building.
    [[nodiscard]] Amount repair() const;

private:
    const RebootTuning& reboot_;
    const BreakTuning& breaks_;
};

/// Pays what rides and stands earn into the player's credits, and answers what it has paid.
class Payments {
public:
    Payments(qz::QZCredits& credits, const RebootTuning& reboot, const BreakTuning& breaks)
        : credits_(credits), earnings_(reboot, breaks) {}

    /// Pays for collecting a run, with the bonus of the reboots made so far.
    Amount collection(double capacity, double elapsedFraction);
    Amount repair();

private:
    Amount pay(Amount amount);

    qz::QZCredits& credits_;
    Earnings earnings_;
};

}  // namespace taffyton
