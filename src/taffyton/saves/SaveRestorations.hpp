#pragma once

#include <functional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
class QZTimer;
}

namespace taffyton {

/// Gathers the saves that could not be read, and were restored from their last good generation or, without
/// one, started from their defaults, so that the player hears of each once.
class SaveRestorations {
public:
    /// `tell` hears the restorations not yet told, in the order they were made.
    using Tell = std::function<void(const std::vector<qz::Restoration>&)>;

    SaveRestorations(qz::TableStore& files, qz::TableStore& rows, qz::QZTimer& timer, Tell tell);

    /// After `delay`, tells what was restored so far; afterwards, each further restoration at the next frame.
    void tellFrom(double delay);

private:
    void add(const qz::Restoration& restoration);
    void tellSoon(double delay);

    qz::QZTimer& timer_;
    Tell tell_;
    std::vector<qz::Restoration> untold_;
    bool telling_ = false;
    engine::Handle pending_;
    std::vector<engine::Handle> registrations_;
};

/// What the player reads of a set of restorations, with the times on the local clock, and the date too when
/// it is not the day of `now`: "Your park was restored as it was at 14:02."
[[nodiscard]] std::string describeRestorations(const std::vector<qz::Restoration>& restorations, double now);

}  // namespace taffyton
