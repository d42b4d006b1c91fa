#include "qzkivolibrary/storage/ClockRecord.hpp"

#include <limits>

namespace qz {

ClockValues ClockRecord::valuesAt(double now) const {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Measured at the pause itself, a paused clock's fraction stays the same to the last digit.
    const double elapsed = pauseTime.value_or(now) - startTime;
    const double length = endTime - startTime;
    double fraction = 1;
    if (length != 0) {
        fraction = elapsed / length;
    } else if (elapsed != 0) {
        fraction = elapsed > 0 ? kInfinity : -kInfinity;
    }
    return {.elapsedFraction = fraction,
            .currentTime = now,
            .startTime = pauseTime ? startTime + (now - *pauseTime) : startTime,
            .endTime = pauseTime ? kInfinity : endTime};
}

}  // namespace qz
