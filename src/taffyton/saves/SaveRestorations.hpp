#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/storage/UntoldRestorations.hpp"

namespace qz {
class QZTimer;
}

namespace taffyton {

/// Tells the player of the saves that could not be read, and were restored from their last good generation
/// or, without one, started from their defaults: one notice at a time, each kept until it is closed.
class SaveRestorations {
public:
    /// `tell` hears the restorations not yet told, in the order they were made, and `closed` is to run once
    /// the player has closed their notice. Until then no other notice is shown, and should the game end
    /// first, they are told again at the next start.
    using Tell =
        std::function<void(const std::vector<qz::Restoration>& restorations, std::function<void()> closed)>;

    SaveRestorations(qz::UntoldRestorations& untold, qz::QZTimer& timer, Tell tell);

    /// After `delay`, tells what was restored so far; afterwards, each further restoration at the next frame
    /// on which no notice is shown.
    void tellFrom(double delay);

private:
    void tellSoon(double delay);
    void closed();

    qz::UntoldRestorations& untold_;
    qz::QZTimer& timer_;
    Tell tell_;
    bool telling_ = false;
    std::size_t shown_ = 0;  // of the untold, the first ones, on the screen now
    engine::Handle pending_;
    engine::Handle registration_;
};

/// What the player reads of a set of restorations, with the times on the local clock, and the date too when
/// it is not the day of `now`: "Your park was restored as it was at 14:02."
[[nodiscard]] std::string describeRestorations(const std::vector<qz::Restoration>& restorations, double now);

}  // namespace taffyton
