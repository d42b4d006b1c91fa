/*
 * Loads rigs from JSON text with rigFrom, poses a Skeleton and compares world transforms and shown
 * attachments with values worked out by hand. World values come from updateWorldTransform, so a
 * test changes local poses, flips or constraint settings first, updates, and then reads. The limb
 * rig forms a 3-4-5 triangle for inverse kinematics, and themedRig has skins that overlap in part.
 * Steps within a test build on the same skeleton, so their order matters.
 */
#include "qzkivolibrary/skeletal/Skeleton.hpp"

#include <fmt/format.h>

#include "RigTesting.hpp"

namespace qz::test {
namespace {

// Takes the bone's far end, (length, 0) in its own axes, through its world transform, so it is
// current only after updateWorldTransform.
engine::Vec2 tipOf(const Bone& bone) {
    return bone.worldTransform().apply({bone.data().length, 0});
}

constexpr std::string_view kArm = R"({"bones": [
    {"name": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2, "scaleY": 3},
    {"name": "arm", "parent": "root", "x": 5, "y": 1, "rotation": 90, "scaleX": 2, "length": 1},
    {"name": "car", "parent": "root", "x": 5, "rotation": 30, "inheritRotation": false, "inheritScale": false,
     "length": 2}]})";

TEST(Skeleton, BonesInheritScaleAndRotationSeparately) {
    Skeleton skeleton(rigFrom(kArm));
    skeleton.updateWorldTransform();

    // (5, 1) scaled is (10, 3), and a quarter turn makes that (-3, 10).
    const Bone& arm = *skeleton.findBone("arm");
    EXPECT_THAT(arm.world().position, IsAt(7, 30));
    EXPECT_EQ(arm.world().rotation, 180);
    EXPECT_THAT(arm.world().scale, IsAt(4, 3));
    // (1, 1) scaled by (4, 3) and turned by 180 is (-4, -3), which added to (7, 30) gives (3, 27).
    EXPECT_THAT(arm.worldTransform().apply({1, 1}), IsAt(3, 27));
    // The car still takes its place from the root, (10, 30), but turns by its own 30 degrees at
    // scale 1, so its length 2 adds (sqrt(3), 1).
    EXPECT_THAT(tipOf(*skeleton.findBone("car")), IsAt(10 + std::sqrt(3), 31));
}

TEST(Skeleton, FlipsMirrorInTheRigsAxesAndCancelOut) {
    Skeleton skeleton(rigFrom(kArm));
    Bone& arm = *skeleton.findBone("arm");
    skeleton.flipX = true;
    skeleton.updateWorldTransform();
    EXPECT_THAT(arm.worldTransform().apply({1, 1}), IsAt(-3, 27));

    arm.local.flipX = true;
    arm.local.flipY = true;
    skeleton.updateWorldTransform();
    EXPECT_FALSE(arm.world().flipX);
    // Both local flips turn the offset (-4, -3) into (4, 3), which puts the point at (11, 33)
    // before the skeleton's flip negates x.
    EXPECT_THAT(arm.worldTransform().apply({1, 1}), IsAt(-11, 33));
}

/// A limb of lengths 3 and 4 with a hand at its end, and a target 5 away.
std::string limb(std::string_view bones) {
    // Doubled braces are literal to fmt; the single pair takes the constrained bones, already
    // quoted and separated by commas.
    return fmt::format(R"({{"bones": [{{"name": "root"}},
        {{"name": "upper", "parent": "root", "length": 3}},
        {{"name": "lower", "parent": "upper", "x": 3, "length": 4}},
        {{"name": "hand", "parent": "lower", "x": 4}},
        {{"name": "target", "parent": "root", "x": 3, "y": 4}}],
        "ik": [{{"name": "reach", "bones": [{}], "target": "target"}}]}})",
                       bones);
}

TEST(Skeleton, OneBoneIkTurnsTowardsItsTargetByTheMix) {
    Skeleton skeleton(rigFrom(limb(R"("lower")")));
    skeleton.findBone("target")->local.position = {3, -10};
    skeleton.updateWorldTransform();
    EXPECT_THAT(skeleton.findBone("hand")->world().position, IsAt(3, -4));

    skeleton.ikConstraints()[0].settings.mix = 1.0 / 3;
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("lower")->world().rotation, -30, 1e-9);
    // The solver's turn goes into the world pose alone; in the local pose it would become the
    // starting point of the next update.
    EXPECT_EQ(skeleton.findBone("lower")->local.rotation, 0);
}

TEST(Skeleton, TwoBoneIkReachesItsTargetWithEitherBend) {
    Skeleton skeleton(rigFrom(limb(R"("upper", "lower")")));
    const auto at = [&](std::string_view bone) {
        skeleton.updateWorldTransform();
        return skeleton.findBone(bone)->world().position;
    };
    // Sides 3, 4 and 5 make a right angle at the joint, so the upper bone stays on the x axis and
    // the lower turns by 90.
    EXPECT_THAT(at("lower"), IsAt(3, 0));
    EXPECT_THAT(at("hand"), IsAt(3, 4));

    // The joint mirrored in the line to the target.
    skeleton.ikConstraints()[0].settings.bendDirection = -1;
    // Mirroring (3, 0) in the direction (0.6, 0.8) is 2 * 1.8 * (0.6, 0.8) - (3, 0).
    EXPECT_THAT(at("lower"), IsAt(-0.84, 2.88));
    EXPECT_THAT(at("hand"), IsAt(3, 4));

    skeleton.flipX = true;
    // The solver must cope with an offset joint, a stretched bone and a flip. The turned root
    // carries the target from (3, 4) to (-4, 3), and the skeleton's flip takes it to (4, 3).
    skeleton.findBone("lower")->local = {
        .position = {3, 1}, .rotation = 70, .scale = {1.25, 1}, .flipY = true};
    skeleton.getRootBone()->local.rotation = 90;
    EXPECT_THAT(at("hand"), IsAt(4, 3));

    skeleton.flipX = false;
    skeleton.setToSetupPose();
    skeleton.findBone("target")->local.position = {0, 100};
    EXPECT_THAT(at("hand"), IsAt(0, 7)) << "out of reach, the limb is straight";
}

// The default skin covers flag and wall, "empty" covers roof, flag and door, and "choco" covers
// roof and door. The tests depend on these gaps, and on door having no attachment in its setup
// pose.
std::shared_ptr<const SkeletonData> themedRig() {
    const auto art = [](std::string_view name) {
        return fmt::format(R"({{"name": "{}", "width": 1, "height": 1}})", name);
    };
    return rigFrom(fmt::format(R"({{"bones": [{{"name": "r"}}],
        "slots": [{{"name": "roof", "bone": "r", "attachment": "k"}}, {{"name": "flag", "bone": "r", "attachment": "k"}},
                  {{"name": "wall", "bone": "r", "attachment": "k"}}, {{"name": "door", "bone": "r"}}],
        "skins": {{"default": {{"flag": {{"k": {}, "old": {}}}, "wall": {{"k": {}}}}},
                   "empty": {{"roof": {{"k": {}}}, "flag": {{"k": {}}}, "door": {{"open": {}}}}},
                   "choco": {{"roof": {{"k": {}}}, "door": {{"open": {}}}}}}}}})",
                               art("plain flag"), art("old flag"), art("wall"), art("empty roof"),
                               art("empty flag"), art("empty door"), art("choco roof"), art("choco door")));
}

TEST(Skeleton, SkinsExchangeTheirAttachmentsAndLeaveTheRest) {
    Skeleton skeleton(themedRig());
    const auto shown = [&] {
        return fmt::format("{}|{}|{}|{}", shownBy(skeleton, "roof"), shownBy(skeleton, "flag"),
                           shownBy(skeleton, "wall"), shownBy(skeleton, "door"));
    };
    // The roof names k in its setup pose, but the default skin has no entry for it, so it shows
    // nothing.
    EXPECT_EQ(shown(), "|plain flag|wall|");
    skeleton.setSkin("empty");
    skeleton.setAttachment("door", "open");
    EXPECT_EQ(shown(), "empty roof|empty flag|wall|empty door");
    skeleton.setSkin("choco");
    // Leaving "empty" takes its flag away without falling back to the plain flag of the default
    // skin.
    EXPECT_EQ(shown(), "choco roof||wall|choco door");
    skeleton.setSkin("choco");
    EXPECT_THAT([&] { skeleton.setSkin("default"); }, failsWith("Skin not found = default"));
    EXPECT_EQ(shown(), "choco roof||wall|choco door");

    skeleton.setToSetupPose();
    skeleton.setSkin(std::nullopt);
    // Dropping the skin keeps the roof that is already shown; it goes when k is looked up again
    // without "choco".
    EXPECT_EQ(shown(), "choco roof|plain flag|wall|");
    skeleton.setAttachment("roof", "k");
    skeleton.setAttachment("wall", std::nullopt);
    EXPECT_EQ(shown(), "|plain flag||");
    EXPECT_THAT([&] { skeleton.setAttachment("moat", "k"); }, failsWith("Slot not found = moat"));
}

TEST(Skeleton, ASlotOfTheOldSkinShowingSomethingElseIsEmptied) {
    Skeleton skeleton(themedRig());
    skeleton.setSkin("empty");
    skeleton.setAttachment("flag", "old");
    EXPECT_EQ(shownBy(skeleton, "flag"), "old flag") << "from the default skin";
    skeleton.setSkin("choco");
    EXPECT_EQ(shownBy(skeleton, "flag"), "") << "\"empty\" covers the flag, \"choco\" does not";
    EXPECT_EQ(shownBy(skeleton, "wall"), "wall") << "no skin covers the wall";
}

}  // namespace
}  // namespace qz::test
