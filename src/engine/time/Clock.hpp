#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The two clocks of a game. Frame time stands still while no frames run; the wall clock does not.
class Clock {
public:
    /// Answers seconds since the epoch.
    using WallSource = std::function<double()>;

    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
    /// Sums of frame times that differ by less than this count as the same moment.
    static constexpr double kToleranceMs = 1e-4;

    /// An empty source means the system's clock.
    explicit Clock(WallSource wall = {});

    /// Milliseconds since the engine started; the same throughout a frame.
    [[nodiscard]] double frameTime() const { return static_cast<double>(frame_) * 1000 / kFramesPerSecond; }
    [[nodiscard]] std::int64_t frame() const { return frame_; }
    /// Fractional seconds since the epoch. May jump, also backwards.
    [[nodiscard]] double wallTime() const { return wall_(); }

    void advanceFrame() { ++frame_; }

private:
    WallSource wall_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
