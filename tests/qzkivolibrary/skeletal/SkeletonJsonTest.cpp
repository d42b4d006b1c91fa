/*
 * Checks how rig JSON becomes skeleton data, and how attachment paths are split into names. The
 * first test reads one rich rig at a quarter of its size and follows its values into a posed
 * skeleton. The second feeds in a table of broken rigs and compares the complete error messages.
 * The third compares paths with the sheet frame or custom kind they stand for.
 */
#include "qzkivolibrary/skeletal/SkeletonJson.hpp"

#include <fmt/format.h>

#include "RigTesting.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/skeletal/AttachmentNames.hpp"

namespace qz::test {
namespace {

TEST(SkeletonJson, ScalesLengthsAndPositionsOnly) {
    // Also covers loose input that must be accepted: a null flag, an empty array for "events", and
    // a timeline without frames.
    const auto data = SkeletonJson(0.25).readSkeletonData(R"({
        "skeleton": {"width": 800, "height": 600},
        "bones": [{"name": "root", "x": 40, "y": -8, "length": 100, "rotation": 30, "scaleY": 3,
                   "inheritRotation": null, "inheritScale": false}],
        "slots": [{"name": "s", "bone": "root", "color": "ff800080", "attachment": "door", "additive": true}],
        "skins": {"default": {"s": {
            "door": {"name": "tunnel/boat1", "x": 4, "y": 12, "scaleX": 2, "width": 80, "height": 40},
            "zone": {"type": "boundingbox", "vertices": [0, 4, 8, 12]},
            "cloth": {"type": "skinnedmesh"}}}},
        "events": [],
        "animations": {"a": {"bones": {"root": {
            "translate": [{"time": 0, "x": 20}], "rotate": [{"time": 0, "angle": 90}],
            "scale": [{"time": 0, "x": 2}, {"time": 1.5, "x": 2}], "flipX": []}}}}})");
    // The skeleton's own size is left as written, unlike the bone length below, which goes from
    // 100 to 25.
    EXPECT_EQ(data->skeleton.width, 800);
    EXPECT_EQ(data->bones[0].length, 25);
    // Null counts as not given, so the default of true applies.
    EXPECT_TRUE(data->bones[0].inheritRotation);
    EXPECT_FALSE(data->bones[0].inheritScale);
    // The digits are read in pairs as red, green, blue and alpha; 80 is 128 of 255.
    EXPECT_EQ(data->slots[0].color, (engine::Color{1, 128 / 255.0, 0, 128 / 255.0}));
    // The duration is the time of the latest frame in any of the timelines.
    EXPECT_EQ(data->animation("a").duration(), 1.5);

    Skeleton skeleton(data);
    const Attachment& door = *skeleton.slots()[0].attachment;
    // The slot finds the attachment by its key, "door", but the attachment carries the name from
    // its "name" field.
    EXPECT_EQ(door.name, "tunnel/boat1");
    EXPECT_THAT(door.offset, IsAt(1, 3));
    // A missing factor of an attachment is 1, in contrast to a scale frame, where it is 0.
    EXPECT_THAT(door.scale, IsAt(2, 1));
    EXPECT_EQ(door.size, (engine::Size{20, 10}));
    EXPECT_THAT(skeleton.getAttachment("s", "zone")->vertices,
                ::testing::ElementsAre(IsAt(0, 1), IsAt(2, 3)));
    EXPECT_EQ(skeleton.getAttachment("s", "cloth")->type, AttachmentType::SkinnedMesh);

    data->animation("a").apply(skeleton, {});
    const BonePose& pose = skeleton.getRootBone()->local;
    // The frame adds to the setup position, both scaled: 40 * 0.25 + 20 * 0.25 = 15, and y stays
    // at -8 * 0.25.
    EXPECT_THAT(pose.position, IsAt(15, -2));
    // Angles are added without scaling: 30 + 90.
    EXPECT_EQ(pose.rotation, 120);
    EXPECT_THAT(pose.scale, IsAt(2, 0)) << "a scale frame's missing factor is 0";
}

TEST(SkeletonJson, SaysWhatIsWrongWithARig) {
    // Wraps a fragment in a valid rig with two bones and two slots, so that the fragment is the
    // one thing that can fail. It is inserted after a comma and may not be empty.
    const auto rig = [](std::string_view rest) {
        return fmt::format(R"({{"bones": [{{"name": "r"}}, {{"name": "b", "parent": "r"}}],
            "slots": [{{"name": "s", "bone": "r"}}, {{"name": "t", "bone": "r"}}], {}}})",
                           rest);
    };
    const auto animated = [&](std::string_view body) {
        return rig(fmt::format(R"("animations": {{"a": {}}})", body));
    };
    // Builds on animated(), which builds on rig(); the slots stand in the order "s", "t", at
    // places 0 and 1.
    const auto reordered = [&](std::string_view offsets) {
        return animated(fmt::format(R"({{"drawOrder": [{{"time": 0, "offsets": [{}]}}]}})", offsets));
    };
    // A parent has to be listed before its child, so a bone naming itself fails. In the draw
    // order, place plus offset must stay within 0 to 1 and be free: 0 + 2 and 0 - 1 fall outside,
    // while "s" moved by 1 takes place 1, where "t" with offset 0 would also go. Naming a slot
    // twice fails too.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"bones": [)", R"(Invalid JSON: {"bones": [)"},
        {"7", "expected an object, got number"},
        {"{}", R"(field "bones" is missing)"},
        {R"({"bones": [{"name": "r", "x": "1"}]})", R"(field "x": expected number, got string)"},
        {R"({"bones": [{"name": "r", "parent": "r"}]})", "Parent bone not found: r"},
        {R"({"bones": [], "slots": [{"name": "s", "bone": "x"}]})", "Slot bone not found: x"},
        {rig(R"("ik": [{"name": "k", "bones": ["x"], "target": "r"}])"), "IK bone not found: x"},
        {rig(R"("ik": [{"name": "k", "bones": ["b"], "target": "x"}])"), "Target bone not found: x"},
        {rig(R"("ik": [{"name": "k", "bones": ["b", "r"], "target": "r"}])"),
         "IK needs one bone, or two with the parent first: k"},
        {rig(R"("skins": {"default": {"x": {}}})"), "Slot not found: x"},
        {rig(R"("skins": {"default": {"s": {"k": {"type": "blob"}}}})"), "Unknown attachment type: blob (k)"},
        {rig(R"("skins": {"default": {"s": {"k": {"width": 1}}}})"), R"(field "height" is missing)"},
        {rig(R"("skins": {"default": {"s": {"k": {"type": "boundingbox", "vertices": [1, 2, 3]}}}})"),
         R"(field "vertices": expected pairs of numbers)"},
        {animated(R"({"slots": {"x": {}}})"), "Slot not found: x"},
        {animated(R"({"slots": {"s": {"glow": []}}})"), "Invalid frame type for a slot: glow (s)"},
        {animated(R"({"slots": {"s": {"color": [{"time": 0, "color": "ffffffzz"}]}}})"),
         "Invalid color: ffffffzz"},
        {animated(R"({"bones": {"x": {}}})"), "Bone not found: x"},
        {animated(R"({"bones": {"b": {"shear": []}}})"), "Invalid timeline type for a bone: shear (b)"},
        {animated(R"({"bones": {"b": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
         "Frame out of time order: 0.5"},
        {animated(R"({"bones": {"b": {"rotate": [{"time": 0, "curve": [1, 2]}]}}})"), "Invalid curve: [1,2]"},
        {animated(R"({"ik": {"x": []}})"), "IK constraint not found: x"},
        {animated(R"({"events": [{"time": 0, "name": "x"}]})"), "Event not found: x"},
        {reordered(R"({"slot": "x", "offset": 0})"), "Slot not found: x"},
        {reordered(R"({"slot": "s", "offset": 2})"), "Invalid draw order offset: 2 (s)"},
        {reordered(R"({"slot": "s", "offset": -1})"), "Invalid draw order offset: -1 (s)"},
        {reordered(R"({"slot": "s", "offset": 1}, {"slot": "t", "offset": 0})"),
         "Invalid draw order offset: 0 (t)"},
        {reordered(R"({"slot": "s", "offset": 1}, {"slot": "s", "offset": 0})"),
         "Invalid draw order offset: 0 (s)"},
    };
    // The rig text is added to the output, since all cases share this one check.
    for (const auto& bad : cases)
        EXPECT_THAT([&] { rigFrom(bad.first); }, failsWith(bad.second)) << bad.first;
}

// The path is cut at its first slash, so "x/y/z" keeps "y/z" as the frame. The first letter of the
// sheet becomes a capital, which leaves "3d" and "Hud" as they are. A leading underscore marks a
// custom kind, whose name is not changed.
TEST(AttachmentNames, NameASheetFrameOrACustomKind) {
    const std::pair<std::string_view, AttachmentNames> cases[] = {
        {"apple_tunnel/boat1", SheetFrameName{"Apple_tunnel-sheet", "boat1"}},
        {"x/y/z", SheetFrameName{"X-sheet", "y/z"}},
        {"3d/a", SheetFrameName{"3d-sheet", "a"}},
        {"Hud/a", SheetFrameName{"Hud-sheet", "a"}},
        {"_img/icon", CustomAttachmentName{"_img", "icon"}},
    };
    for (const auto& [name, names] : cases) EXPECT_TRUE(namesFromDataPath(name) == names) << name;
    // Without a slash there is nothing to split, and the result is empty even with the underscore.
    EXPECT_FALSE(namesFromDataPath("_plain"));
}

}  // namespace
}  // namespace qz::test
