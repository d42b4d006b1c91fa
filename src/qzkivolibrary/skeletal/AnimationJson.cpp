/*
 * Turns one JSON animation record into timelines whose slots, bones, constraints and events are
 * looked up in a given rig. `readAnimation` makes a `TimelineReader` for a single use; `read`
 * walks the record's sections and passes lists of frames to `add`, along with a function that
 * reads one frame's value. `add` checks the order of the times, attaches the curve and keeps the
 * timelines that have keys, as `Animation` requires. The order of reading is also the order in
 * which the timelines are later applied.
 */
#include "qzkivolibrary/skeletal/AnimationJson.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "qzkivolibrary/core/DataFile.hpp"
#include "qzkivolibrary/skeletal/RigFields.hpp"

namespace qz {
namespace {

using rigFields::required;

Curve readCurve(const Json& frame) {
    const Json* curve = findField(frame, "curve");
    if (!curve) return {};
    if (*curve == "stepped") return Curve::stepped();
    // Four numbers give the two control points used below, so the check keeps both indices in
    // range.
    if (!curve->is_array() || curve->size() != 4) throw JsonError("Invalid curve: " + encodeJson(*curve));
    const auto controls = pointsField(frame, "curve");
    return Curve::bezier(controls[0], controls[1]);
}

/// The listed slots go to their places, and the others keep their order in the places left free.
std::vector<std::size_t> readDrawOrder(const Json& frame, const SkeletonData& rig) {
    const std::size_t count = rig.slots.size();
    // The slot count is no slot's index, so it can mark a free place.
    const std::size_t vacant = count;
    std::vector<std::size_t> order(count, vacant);
    std::vector<bool> listed(count);
    for (const Json& entry : listField(frame, "offsets")) {
        const auto name = requiredField<std::string>(entry, "slot");
        const std::size_t slot = required(rig.findSlotIndex(name), "Slot not found", name);
        const int offset = requiredField<int>(entry, "offset");
        // The sum is made in 64 bits, so a large offset cannot overflow. A negative sum becomes a
        // huge unsigned value and fails the same `place >= count` test as one past the end.
        const auto place = static_cast<std::size_t>(static_cast<std::int64_t>(slot) + offset);
        // A slot listed twice would take two places and leave fewer free places than there are
        // slots still to put in them.
        if (place >= count || order[place] != vacant || listed[slot]) {
            throw JsonError(fmt::format("Invalid draw order offset: {} ({})", offset, name));
        }
        order[place] = slot;
        listed[slot] = true;
    }
    // With four slots and slot 0 moved by 2, the first pass leaves places 0, 1 and 3 free, and
    // this one completes the order as 1, 2, 0, 3. The search resumes at the last place filled, and
    // as many places are free as slots are unlisted, so it never reaches the end.
    auto place = order.begin();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (listed[slot]) continue;
        place = std::find(place, order.end(), vacant);
        *place = slot;
    }
    return order;
}

class TimelineReader {
public:
    TimelineReader(const SkeletonData& rig, double scale) : rig_(rig), scale_(scale) {}

    // Callable on an rvalue alone, because it moves the collected timelines out and leaves the
    // reader spent.
    std::vector<Timeline> read(const Json& animation) && {
        for (const auto& [name, timelines] : recordField(animation, "slots").items())
            readSlot(name, timelines);
        for (const auto& [name, timelines] : recordField(animation, "bones").items())
            readBone(name, timelines);
        for (const auto& [name, frames] : recordField(animation, "ik").items()) {
            const auto constraint =
                required(rig_.findIkConstraintIndex(name), "IK constraint not found", name);
            add(IkTimeline{constraint}, frames, rigFields::ikSettings);
        }
        // Either spelling of the section is read, and `drawOrder` wins when both are present.
        add(DrawOrderTimeline{},
            listField(animation, findField(animation, "drawOrder") ? "drawOrder" : "draworder"),
            [&](const Json& frame) { return readDrawOrder(frame, rig_); });
        // The event is built from the frame together with the rig's event of the same name, which
        // must exist.
        add(EventTimeline{}, listField(animation, "events"), [&](const Json& frame) {
            const auto name = requiredField<std::string>(frame, "name");
            return rigFields::event(frame, required(rig_.findEvent(name), "Event not found", name));
        });
        return std::move(timelines_);
    }

private:
    void readSlot(const std::string& name, const Json& timelines) {
        const std::size_t slot = required(rig_.findSlotIndex(name), "Slot not found", name);
        for (const auto& [kind, frames] : asRecord(timelines).items()) {
            if (kind == "color") {
                add(ColorTimeline{slot}, frames, [](const Json& frame) {
                    return rigFields::color(requiredField<std::string>(frame, "color"));
                });
            } else if (kind == "attachment") {
                // A frame may lack a name; its key then carries no attachment name.
                add(AttachmentTimeline{slot}, frames,
                    [](const Json& frame) { return optionalField<std::string>(frame, "name"); });
            } else {
                // An unknown kind fails the whole animation instead of quietly losing a timeline.
                throw JsonError(fmt::format("Invalid frame type for a slot: {} ({})", kind, name));
            }
        }
    }

    void readBone(const std::string& name, const Json& timelines) {
        const std::size_t bone = required(rig_.findBoneIndex(name), "Bone not found", name);
        for (const auto& [kind, frames] : asRecord(timelines).items()) {
            if (kind == "rotate") {
                add(RotateTimeline{bone}, frames,
                    [](const Json& frame) { return fieldOr(frame, "angle", 0.0); });
            } else if (kind == "translate") {
                // Offsets are lengths and take the scale, while angles and scale factors do not.
                add(TranslateTimeline{bone}, frames,
                    [&](const Json& frame) { return rigFields::point(frame) * scale_; });
            } else if (kind == "scale") {
                add(ScaleTimeline{bone}, frames, rigFields::point);
            } else if (kind == "flipX" || kind == "flipY") {
                // The frame's field is named after the axis, and a frame without it means not
                // flipped.
                const bool isX = kind == "flipX";
                add(FlipTimeline{bone, isX ? FlipTimeline::Axis::X : FlipTimeline::Axis::Y}, frames,
                    [&](const Json& frame) { return fieldOr(frame, isX ? "x" : "y", false); });
            } else {
                throw JsonError(fmt::format("Invalid timeline type for a bone: {} ({})", kind, name));
            }
        }
    }

    template <class Kind, class ReadValue>
    void add(Kind timeline, const Json& frames, const ReadValue& readValue) {
        // Starting from 0 rejects negative times. Equal times pass: 0, 1, 1 is accepted, but 0, 1,
        // 0.5 throws. The binary search in `keyAt` depends on this order.
        double earliest = 0;
        for (const Json& frame : asList(frames)) {
            const double time = requiredField<double>(frame, "time");
            if (time < earliest) throw JsonError(fmt::format("Frame out of time order: {}", time));
            // The curve is read for every kind, though flips, attachments, draw orders and events
            // switch at their key and make no use of it.
            timeline.keys.push_back({time, readValue(frame), readCurve(frame)});
            earliest = time;
        }
        // A timeline without keys is dropped, since `Animation` reads the last key of every
        // timeline to find its duration.
        if (!timeline.keys.empty()) timelines_.emplace_back(std::move(timeline));
    }

    const SkeletonData& rig_;
    double scale_;
    std::vector<Timeline> timelines_;
};

}  // namespace

Animation readAnimation(std::string name, const Json& record, const SkeletonData& rig, double scale) {
    return {std::move(name), TimelineReader(rig, scale).read(record)};
}

}  // namespace qz
