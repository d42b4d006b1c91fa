/*
 * Evaluates keyframed timelines at one moment and blends the result into a skeleton's current
 * pose. `spanBetween` turns growing play times into positions within one lap, and `apply` hands
 * that span to `Poser`, which has an overload for each kind of timeline. Poses are read at the
 * span's end, while attachments and events depend on which keys the span passed. The weight mixes
 * keyed values with what the skeleton already holds, so the order of `apply` calls matters. Keys
 * must be sorted by time, and no timeline may be empty.
 */
#include "qzkivolibrary/skeletal/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "qzkivolibrary/skeletal/Skeleton.hpp"

namespace qz {
namespace {

using engine::Color;
using engine::Vec2;

// Exact at both ends, so that a held key gives the same pose on every frame.
double blend(double from, double to, double share) {
    return share == 1 ? to : from + (to - from) * share;
}

Vec2 blend(Vec2 from, Vec2 to, double share) {
    return {blend(from.x, to.x, share), blend(from.y, to.y, share)};
}

Color blend(const Color& from, const Color& to, double share) {
    return {blend(from.r, to.r, share), blend(from.g, to.g, share), blend(from.b, to.b, share),
            blend(from.a, to.a, share)};
}

// A change of up to 180 degrees is taken as written, sign included: from 0, a key at 180 turns one
// way and a key at -180 the other. A larger one, such as 170 to -170, goes through `shortestTurn`
// first, so the result at a share of 1 may differ in number from `to`.
double blendAngle(double from, double to, double share) {
    return blend(from, std::abs(to - from) <= 180 ? to : from + shortestTurn(to - from), share);
}

/// The last key at or before `time`; null before the first.
template <class Value>
const Keyframe<Value>* keyAt(const Keyframes<Value>& keys, double time) {
    // Finds the first key later than `time` and steps back one. With keys at 0, 1, 1 and 2, time 1
    // gives the second key at 1, so the later of equal keys wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<Value>::time);
    return next == keys.begin() ? nullptr : &*std::prev(next);
}

/// The values on either side of a moment, and how much of the change between them is made.
template <class Value>
struct Between {
    // These refer into the timeline's keys, so a `Between` must not outlive them.
    const Value& from;
    const Value& to;
    double share;

    [[nodiscard]] Value value() const { return blend(from, to, share); }
};

template <class Value>
std::optional<Between<Value>> sample(const Keyframes<Value>& keys, double time) {
    const auto* key = keyAt(keys, time);
    if (!key) return std::nullopt;
    // From the last key on its value is held, which also keeps `key + 1` inside the list.
    if (key == &keys.back()) return Between<Value>{key->value, key->value, 0};
    const auto* next = key + 1;
    // The next key is later than `time`, so the divisor is above zero even where keys share a
    // time. Keys at 1 and 3 sampled at 1.5 give 0.25.
    const double fraction = (time - key->time) / (next->time - key->time);
    return Between<Value>{key->value, next->value, key->curve.valueAt(fraction)};
}

/// Applies one timeline of any kind.
struct Poser {
    Skeleton& skeleton;
    const PlayedSpan& span;
    // How far to go from the skeleton's present value to the keyed one; 1 replaces it. Flips,
    // attachments, draw order and bend direction cannot be mixed and ignore it.
    double weight;
    std::vector<const RigEvent*>* events;

    void operator()(const RotateTimeline& timeline) const {
        const auto angle = sample(timeline.keys, span.to);
        if (!angle) return;
        Bone& bone = skeleton.bones()[timeline.bone];
        const double target = bone.data().setup.rotation + blendAngle(angle->from, angle->to, angle->share);
        bone.local.rotation = blendAngle(bone.local.rotation, target, weight);
    }

    void operator()(const TranslateTimeline& timeline) const {
        const auto offset = sample(timeline.keys, span.to);
        if (!offset) return;
        Bone& bone = skeleton.bones()[timeline.bone];
        bone.local.position =
            blend(bone.local.position, bone.data().setup.position + offset->value(), weight);
    }

    void operator()(const ScaleTimeline& timeline) const {
        const auto factors = sample(timeline.keys, span.to);
        if (!factors) return;
        Bone& bone = skeleton.bones()[timeline.bone];
        const Vec2 setup = bone.data().setup.scale;
        const Vec2 factor = factors->value();
        bone.local.scale = blend(bone.local.scale, {setup.x * factor.x, setup.y * factor.y}, weight);
    }

    void operator()(const FlipTimeline& timeline) const {
        const auto* key = keyAt(timeline.keys, span.to);
        if (!key) return;
        BonePose& pose = skeleton.bones()[timeline.bone].local;
        (timeline.axis == FlipTimeline::Axis::X ? pose.flipX : pose.flipY) = key->value;
    }

    void operator()(const ColorTimeline& timeline) const {
        const auto color = sample(timeline.keys, span.to);
        if (!color) return;
        Slot& slot = skeleton.slots()[timeline.slot];
        slot.color = blend(slot.color, color->value(), weight);
    }

    void operator()(const AttachmentTimeline& timeline) const {
        const auto* key = keyAt(timeline.keys, span.to);
        const bool passedSinceWrap = span.wrapped && key;
        // After a wrap with no key at or before `span.to`, the last key may still have been passed
        // before the end. With a single key at 1.5, a wrap from 1.2 to 0.3 applies it, and one
        // from 1.8 to 0.3 does not.
        if (span.wrapped && !key) key = &timeline.keys.back();
        // A key acts when the span passes it and not on later frames, so an attachment set from
        // elsewhere stays until the next key.
        if (key && (passedSinceWrap || key->time > span.from))
            skeleton.setAttachment(timeline.slot, key->value);
    }

    void operator()(const IkTimeline& timeline) const {
        const auto keyed = sample(timeline.keys, span.to);
        if (!keyed) return;
        IkSettings& settings = skeleton.ikConstraints()[timeline.constraint].settings;
        settings.mix = blend(settings.mix, blend(keyed->from.mix, keyed->to.mix, keyed->share), weight);
        settings.bendDirection = keyed->from.bendDirection;
    }

    void operator()(const DrawOrderTimeline& timeline) const {
        if (const auto* key = keyAt(timeline.keys, span.to)) skeleton.setDrawOrder(key->value);
    }

    void operator()(const EventTimeline& timeline) const {
        if (!events) return;
        // `after` is excluded and `upTo` included, so a key on the border of two adjoining spans
        // is collected once.
        const auto collect = [&](double after, double upTo) {
            for (const auto& key : timeline.keys) {
                if (key.time > after && key.time <= upTo) events->push_back(&key.value);
            }
        };
        constexpr double kForever = std::numeric_limits<double>::infinity();
        if (span.wrapped) {
            // The rest of the old lap comes first, then the new lap. With keys at 0 and 1.5, a
            // wrap from 1 to 0.5 gives the event at 1.5 and then the one at 0.
            collect(span.from, kForever);
            collect(-kForever, span.to);
        } else {
            collect(span.from, span.to);
        }
    }
};

}  // namespace

Animation::Animation(std::string name, std::vector<Timeline> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    for (const Timeline& timeline : timelines_) {
        // Timelines may end at different times, and the longest sets the duration.
        duration_ =
            std::max(duration_, std::visit([](const auto& t) { return t.keys.back().time; }, timeline));
    }
}

PlayedSpan Animation::spanBetween(double lastTime, double time, bool loop) const {
    // Past the end, `sample` holds the last value, so play times can stay as they are. Testing the
    // duration also keeps a zero out of `fmod`.
    if (!loop || duration_ <= 0) return {.from = lastTime, .to = time};
    const double to = std::fmod(time, duration_);
    if (lastTime < 0) return {.from = lastTime, .to = to, .wrapped = time >= duration_};
    // With a duration of 2, 1.5 to 2.5 becomes 1.5 to 0.5, where `from > to` shows the wrap. 1.5
    // to 3.6 becomes 1.5 to 1.6, and just the length of the step, 2.1, reveals it.
    const double from = std::fmod(lastTime, duration_);
    // A step of a whole duration or more comes round to where it began, or beyond.
    return {.from = from, .to = to, .wrapped = from > to || time - lastTime >= duration_};
}

void Animation::apply(Skeleton& skeleton, const PlayedSpan& span, double weight,
                      std::vector<const RigEvent*>* events) const {
    const Poser poser{skeleton, span, weight, events};
    for (const Timeline& timeline : timelines_) std::visit(poser, timeline);
}

}  // namespace qz
