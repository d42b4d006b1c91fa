#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The two clocks of a game. Frame time stands still while no frames run; the wall clock does not.
class Clock {
public:
    /// Answers seconds since the epoch.
    using WallSource = std::function<double()>;
    /// Answers milliseconds from a clock that only goes forward, from any starting point.
    using ElapsedSource = std::function<double()>;

    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
    /// Sums of frame times that differ by less than this count as the same moment.
    static constexpr double kToleranceMs = 1e-4;

    /// An empty source means the system's clock.
    explicit Clock(WallSource wall = {}, ElapsedSource elapsed = {});

    /// Milliseconds since the engine started; the same throughout a frame.
    [[nodiscard]] double frameTime() const { return static_cast<double>(frame_) * 1000 / kFramesPerSecond; }
    [[nodiscard]] std::int64_t frame() const { return frame_; }
    /// Fractional seconds since the epoch. May jump, also backwards.
    [[nodiscard]] double wallTime() const { return wall_(); }

    /// Real milliseconds since the engine started, read now: unlike frame time it shows how long frames take.
    [[nodiscard]] double elapsedTime() const { return elapsed_() - elapsedAtStart_; }

    void advanceFrame() { ++frame_; }

private:
    WallSource wall_;
    ElapsedSource elapsed_;
    double elapsedAtStart_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
