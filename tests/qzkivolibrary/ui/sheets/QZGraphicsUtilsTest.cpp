/*
 * Builds small trees of groups, shapes and texts and checks how far a tint or a blend mode travels
 * down them. Tints reach leaves at any depth until a TintGroup applies its own rule, whereas a
 * blend mode stops at the direct children.
 */
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"

#include "engine/display/Offscreen.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::Group;
using engine::Rect;
using engine::Size;
using QZGraphicsUtilsTest = TestArtFixture;

TEST_F(QZGraphicsUtilsTest, TintsLeavesAtAnyDepthAndLeavesTintGroupsTheirOwnRule) {
    const auto root = display().create<Group>();
    const auto deep = root->add<Group>()->add<Group>();
    const auto shape = deep->add<Rect>(Size{1, 1});
    const auto text = deep->insert(style().newText({"A", textStyle}));
    const auto sparedText =
        root->add<TintGroup>(TintGroup::Tints::NoText)->insert(style().newText({"A", textStyle}));
    const auto tintedText =
        root->add<TintGroup>(TintGroup::Tints::Everything)->insert(style().newText({"A", textStyle}));

    setGroupFillColorNoText(*root, kRed);
    EXPECT_EQ(shape->fillColor(), kRed);
    EXPECT_EQ(text->fillColor(), engine::kWhite);
    // The call spares texts, but the rule of the inner TintGroup wins for what it holds; in the
    // same way sparedText stays white below.
    EXPECT_EQ(tintedText->fillColor(), kRed);

    setGroupFillColor(*root, kBlue);
    EXPECT_EQ(text->fillColor(), kBlue);
    EXPECT_EQ(sparedText->fillColor(), engine::kWhite);
}

TEST_F(QZGraphicsUtilsTest, ATintGroupDrawsItsImagesTintedOnceAndItsTextsNotAtAll) {
    const auto group = display().create<TintGroup>(TintGroup::Tints::NoText);
    group->add<Rect>(engine::Box{0, 0, 100, 100});
    group->insert(style().newText({.label = "A", .style = textStyle, .x = 50, .y = 50}));
    group->setFillColor(engine::Color::grey(0.6));

    const auto picture = engine::Offscreen(display()).capture();
    // 0.6 * 255 = 153. A tint applied by both the group and its child would give 0.36 * 255, about
    // 92.
    EXPECT_EQ(picture.at(20, 20), (engine::Pixel{153, 153, 153, 255}));
    // The picture has two pixels to a unit, so this is (50, 50), the middle of the text.
    EXPECT_EQ(picture.at(100, 100), (engine::Pixel{255, 255, 255, 255}));
}

TEST_F(QZGraphicsUtilsTest, ABlendModeReachesChildrenOnly) {
    const auto root = display().create<Group>();
    const auto nested = root->add<Group>();
    const auto leaf = nested->add<Rect>(Size{1, 1});
    setGroupBlendMode(*root, engine::BlendMode::Add);

    EXPECT_EQ(root->blendMode(), engine::BlendMode::Normal);
    EXPECT_EQ(nested->blendMode(), engine::BlendMode::Add);
    // A grandchild keeps its own mode.
    EXPECT_EQ(leaf->blendMode(), engine::BlendMode::Normal);
}

}  // namespace
}  // namespace qz::test
