#pragma once

#include <optional>

namespace qz {

/// What a clock shows at one moment. All times are wall-clock seconds.
struct ClockValues {
    /// Not clamped: negative before the start, above 1 after the end, and infinite once a clock of no length
    /// has passed.
    double elapsedFraction = 0;
    double currentTime = 0;
    /// Of a paused clock: as if it were resumed now.
    double startTime = 0;
    /// Infinite while the clock is paused.
    double endTime = 0;
};

/// A countdown in wall-clock seconds, which therefore runs on while the application is closed.
struct ClockRecord {
    double startTime = 0;
    double endTime = 0;
    /// Absent while it runs.
    std::optional<double> pauseTime{};

    [[nodiscard]] ClockValues valuesAt(double now) const;

    bool operator==(const ClockRecord&) const = default;
};

}  // namespace qz
