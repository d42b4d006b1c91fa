#pragma once

#include "engine/base/Object.hpp"

#include <map>

namespace qz {

struct ConfigQZ;

/// The set of objects that currently hold something, such as the locks on the back key. A tracker that is
/// destroyed or removed from the display drops out by itself.
class QZTracker {
public:
    explicit QZTracker(const ConfigQZ& configQZ) : configQZ_(configQZ) {}

    /// Tracking twice, and untracking what is not tracked, fail in debug builds and do nothing in others.
    void track(const engine::Object& tracker);
    void untrack(const engine::Object& tracker);

    [[nodiscard]] bool isTracked() const;
    [[nodiscard]] bool isTrackedBy(const engine::Object& tracker) const;

private:
    const ConfigQZ& configQZ_;
    std::map<const engine::Object*, engine::Watch> trackers_;
};

}  // namespace qz
