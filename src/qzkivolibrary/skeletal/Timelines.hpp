#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/skeletal/Curve.hpp"

namespace qz {

/// A value that a timeline reaches at `time` seconds; `curve` leads from it to the next key.
template <class Value>
struct Keyframe {
    double time = 0;
    Value value{};
    Curve curve{};
};

/// In time order, and never empty.
template <class Value>
using Keyframes = std::vector<Keyframe<Value>>;

/// An event definition, or one keyed occurrence of it with the values of that key.
struct RigEvent {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::optional<std::string> stringValue{};
};

/// What can be animated of an IK constraint.
struct IkSettings {
    /// 0 leaves the bones as they are posed, 1 turns them all the way.
    double mix = 1;
    /// 1 turns the second bone anticlockwise from the first, -1 clockwise.
    int bendDirection = 1;
};

/// Degrees added to the bone's setup rotation.
struct RotateTimeline {
    std::size_t bone = 0;
    Keyframes<double> keys;
};

/// Offsets from the bone's setup position.
struct TranslateTimeline {
    std::size_t bone = 0;
    Keyframes<engine::Vec2> keys;
};

/// Factors of the bone's setup scale.
struct ScaleTimeline {
    std::size_t bone = 0;
    Keyframes<engine::Vec2> keys;
};

struct FlipTimeline {
    enum class Axis { X, Y };

    std::size_t bone = 0;
    Axis axis = Axis::X;
    Keyframes<bool> keys;
};

struct ColorTimeline {
    std::size_t slot = 0;
    Keyframes<engine::Color> keys;
};

/// Names of attachments; a key without one empties the slot. A key acts only at the moment it is passed, so
/// it does not undo a skin that is put on afterwards.
struct AttachmentTimeline {
    std::size_t slot = 0;
    Keyframes<std::optional<std::string>> keys;
};

struct IkTimeline {
    std::size_t constraint = 0;
    Keyframes<IkSettings> keys;
};

/// Every slot's index, from back to front.
struct DrawOrderTimeline {
    Keyframes<std::vector<std::size_t>> keys;
};

struct EventTimeline {
    Keyframes<RigEvent> keys;
};

/// A timeline changes nothing before its first key, and holds its last.
using Timeline = std::variant<RotateTimeline, TranslateTimeline, ScaleTimeline, FlipTimeline, ColorTimeline,
                              AttachmentTimeline, IkTimeline, DrawOrderTimeline, EventTimeline>;

}  // namespace qz
