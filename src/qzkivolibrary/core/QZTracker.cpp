/*
 * Keeps a watch for each tracking object, keyed by its address. Expired watches may stay in the
 * map until the next call to `track`, so the queries test each watch they meet and do not rely on
 * the map's size.
 */
#include "qzkivolibrary/core/QZTracker.hpp"

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"

#include <algorithm>

namespace qz {

void QZTracker::track(const engine::Object& tracker) {
    // Must run before the insertion: a new object can get the address of a destroyed one, and the
    // stale entry would make it look already tracked.
    std::erase_if(trackers_, [](const auto& entry) { return entry.second.expired(); });
    const bool isNew = trackers_.try_emplace(&tracker, tracker.watch()).second;
    check(isNew || !configQZ_.debug,
          "ERROR : QZTracker : track : Cannot track - trackedObject are already tracked by this tracker.");
}

void QZTracker::untrack(const engine::Object& tracker) {
    // An expired tracker counts as known, because `track` may have dropped its entry already.
    const bool wasKnown = trackers_.erase(&tracker) > 0 || tracker.watch().expired();
    check(wasKnown || !configQZ_.debug,
          "ERROR : QZTracker : untrack : Cannot untrack - trackedObject are not tracked by this tracker.");
}

bool QZTracker::isTracked() const {
    return std::ranges::any_of(trackers_, [](const auto& entry) { return !entry.second.expired(); });
}

bool QZTracker::isTrackedBy(const engine::Object& tracker) const {
    const auto entry = trackers_.find(&tracker);
    return entry != trackers_.end() && !entry->second.expired();
}

}  // namespace qz
