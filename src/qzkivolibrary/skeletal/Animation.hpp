#pragma once

#include <string>
#include <vector>

#include "qzkivolibrary/skeletal/Timelines.hpp"

namespace qz {

class Skeleton;

/// The stretch of an animation that one application covers, in seconds.
struct PlayedSpan {
    /// Where the application before ended. Negative when there was none, so that keys at 0 are passed.
    double from = -1;
    double to = 0;
    /// Whether play ran off the end and came round to `to` from the start.
    bool wrapped = false;
};

/// A named set of timelines. Rigs keep time in seconds.
class Animation {
public:
    Animation(std::string name, std::vector<Timeline> timelines);

    [[nodiscard]] const std::string& name() const { return name_; }
    /// The time of the last key.
    [[nodiscard]] double duration() const { return duration_; }

    /// What lies between two play times, which keep growing while a loop goes round.
    [[nodiscard]] PlayedSpan spanBetween(double lastTime, double time, bool loop) const;

    /// Blends the pose at the end of `span` into `skeleton`, and appends the events passed to `events`.
    void apply(Skeleton& skeleton, const PlayedSpan& span, double weight = 1,
               std::vector<const RigEvent*>* events = nullptr) const;

private:
    std::string name_;
    std::vector<Timeline> timelines_;
    double duration_ = 0;
};

}  // namespace qz
