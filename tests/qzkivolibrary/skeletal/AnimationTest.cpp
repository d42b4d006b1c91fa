#include "qzkivolibrary/skeletal/Animation.hpp"

#include <fmt/format.h>

#include "RigTesting.hpp"

namespace qz::test {
namespace {

using ::testing::ElementsAre;

/// A small rig with the one animation "a".
struct Animated {
    explicit Animated(std::string_view animation)
        : skeleton(rigFrom(fmt::format(R"({{
            "bones": [{{"name": "r"}}, {{"name": "b", "parent": "r", "x": 10, "rotation": 10, "scaleX": 2}}],
            "ik": [{{"name": "k", "bones": ["b"], "target": "r"}}],
            "slots": [{{"name": "s", "bone": "b", "attachment": "shut"}}, {{"name": "t", "bone": "b"}},
                      {{"name": "u", "bone": "b"}}, {{"name": "v", "bone": "b"}}],
            "skins": {{"default": {{"s": {{"shut": {{"width": 1, "height": 1}}, "open": {{"width": 1, "height": 1}}}}}}}},
            "animations": {{"a": {}}}}})",
                                       animation))) {}

    void play(double from, double to, bool loop = false, double weight = 1) {
        const Animation& animation = skeleton.data().animation("a");
        animation.apply(skeleton, animation.spanBetween(from, to, loop), weight);
    }

    const BonePose& at(double time) {
        play(-1, time);
        return skeleton.findBone("b")->local;
    }

    Skeleton skeleton;
};

TEST(Animation, ChangesNothingBeforeItsFirstKeyAndHoldsItsLast) {
    Animated rig(R"({"bones": {"b": {
        "translate": [{"time": 1, "x": 4, "y": 8}, {"time": 3, "x": 8, "y": 0}],
        "scale": [{"time": 1, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 0}],
        "flipY": [{"time": 1, "y": true}, {"time": 2}]}}})");
    rig.skeleton.findBone("b")->local.position = {-1, -1};
    EXPECT_THAT(rig.at(0.9).position, IsAt(-1, -1));
    EXPECT_THAT(rig.at(1.5).position, IsAt(15, 6));
    EXPECT_THAT(rig.at(1.5).scale, IsAt(4, 0.5));
    EXPECT_TRUE(rig.at(1.9).flipY);
    EXPECT_THAT(rig.at(9).position, IsAt(18, 0));
    EXPECT_FALSE(rig.at(9).flipY);

    rig.play(-1, 1, false, 0.25);
    EXPECT_THAT(rig.skeleton.findBone("b")->local.position, IsAt(17, 2));
}

TEST(Animation, RotatesTheShortWay) {
    Animated rig(R"({"bones": {"b": {"rotate": [{"time": 0, "angle": 350}, {"time": 1, "angle": 30}]}}})");
    EXPECT_NEAR(rig.at(0).rotation, 0, 1e-9);
    EXPECT_NEAR(rig.at(0.5).rotation, 20, 1e-9);
    rig.play(-1, 0, false, 0.5);
    EXPECT_NEAR(rig.skeleton.findBone("b")->local.rotation, 10, 1e-9);
}

TEST(Animation, CurvesShapeTheChangeToTheNextKey) {
    Animated rig(R"({"bones": {"b": {"translate": [
        {"time": 0, "curve": "stepped"}, {"time": 1, "y": 100, "curve": [0.5, 0, 1, 0.5]}, {"time": 2, "y": 200}]}}})");
    EXPECT_EQ(rig.at(0.999).position.y, 0);
    EXPECT_EQ(rig.at(1).position.y, 100);
    // The curve passes (0.6875, 0.3125) at t = 0.5 and (0.792, 0.432) at t = 0.6, and is straight between.
    EXPECT_NEAR(rig.at(1.6875).position.y, 131.25, 1e-9);
    EXPECT_NEAR(rig.at(1.73975).position.y, 137.225, 1e-9);
}

TEST(Animation, KeysColoursIkAndDrawOrder) {
    Animated rig(R"({
        "slots": {"s": {"color": [{"time": 0, "color": "ff0000ff"}, {"time": 2, "color": "0000ff00"}]}},
        "ik": {"k": [{"time": 0, "mix": 0, "bendPositive": false}, {"time": 2}]},
        "drawOrder": [{"time": 0, "offsets": [{"slot": "t", "offset": 2}]},
                      {"time": 1, "offsets": [{"slot": "v", "offset": -3}, {"slot": "s", "offset": 2}]},
                      {"time": 2}],
        "draworder": [{"time": 5}]})");
    rig.at(0.5);
    EXPECT_EQ(rig.skeleton.findSlot("s")->color, (engine::Color{0.75, 0, 0.25, 0.75}));
    EXPECT_EQ(rig.skeleton.ikConstraints()[0].settings.mix, 0.25);
    EXPECT_EQ(rig.skeleton.ikConstraints()[0].settings.bendDirection, -1);
    EXPECT_THAT(rig.skeleton.drawOrder(), ElementsAre(0, 2, 3, 1));
    rig.at(1);
    EXPECT_THAT(rig.skeleton.drawOrder(), ElementsAre(3, 1, 0, 2));
    rig.at(2);
    EXPECT_THAT(rig.skeleton.drawOrder(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(rig.skeleton.data().animation("a").duration(), 2);
}

TEST(Animation, AnAttachmentKeyActsOnlyWhenItIsPassed) {
    Animated rig(
        R"({"slots": {"s": {"attachment": [{"time": 1, "name": "open"}, {"time": 2, "name": null}]}}})");
    const auto after = [&](double from, double to) {
        rig.play(from, to, true);
        return shownBy(rig.skeleton, "s");
    };
    EXPECT_EQ(after(-1, 0.5), "shut");
    EXPECT_EQ(after(0.5, 1), "open");
    rig.skeleton.setAttachment("s", "shut");
    EXPECT_EQ(after(1, 1.9), "shut");
    EXPECT_EQ(after(1.9, 2.1), "") << "the key at the very end is passed as the loop comes round";
    EXPECT_EQ(after(3.9, 5.5), "open");
}

}  // namespace
}  // namespace qz::test
