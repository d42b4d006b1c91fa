#pragma once

#include <chrono>

#include "engine/time/Clock.hpp"

namespace engine {

/// Keeps steps at 60 a second of real time, whatever the display's rate and however long drawing takes.
class FramePacer {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// After a longer stall the lost time is let go, rather than played back at speed.
    static constexpr int kMostSteps = 8;

    explicit FramePacer(Time now) : due_(now) {}

    /// When the next step is due.
    [[nodiscard]] Time due() const { return due_; }

    /// How many steps to run before the next picture.
    [[nodiscard]] int takeSteps(Time now) {
        if (now < due_) return 0;
        const auto owed = 1 + (now - due_) / kStep;
        due_ += owed * kStep;
        return owed < kMostSteps ? static_cast<int>(owed) : kMostSteps;
    }

private:
    static constexpr auto kStep = std::chrono::nanoseconds(std::chrono::seconds(1)) / Clock::kFramesPerSecond;

    Time due_;
};

}  // namespace engine
