/*
 * Exercises the older button, label, paragraph, bitmap text and font helpers. Button tests send
 * raw touches with a fixed touch id and watch the pressed image kept in over, the input focus and
 * the handlers. The text tests compare bounds and positions worked out from the fixture's test
 * font.
 */
#include "qzkivolibrary/ui/legacy/QZUI.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/ui/sheets/DisplayHelpers.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using testing::ElementsAre;

class QZUITest : public TestArtFixture {
protected:
    QZUI& legacy() { return library().legacyUi; }

    /// Covers 80..120 by 90..110.
    std::shared_ptr<LegacyImageButton> addButton(LegacyButtonParams params) {
        // The source images, size and position are always replaced here; a test chooses only the
        // remaining parameters. The member over follows the button added last.
        params.defaultSrc = "dot.png";
        params.defaultSize = {40, 20};
        params.overSrc = over = style().newImage(frame("tile"));
        params.x = params.y = 100;
        return display().stage().insert(legacy().newButton(std::move(params)));
    }

    void touch(TouchPhase phase, Vec2 point = {100, 100}) { engine().input.touch(0, phase, point); }

    engine::NodePtr over;
};

TEST_F(QZUITest, AButtonIsReleasedOnlyByATouchThatEndsInsideIt) {
    int releases = 0;
    const auto button = addButton({.onRelease = [&](const engine::TouchEvent&) { return ++releases > 0; }});

    touch(TouchPhase::Began);
    EXPECT_TRUE(button->isFocus()) << "it holds the touch that began on it";
    touch(TouchPhase::Moved, {200, 100});
    EXPECT_FALSE(over->isVisible());
    // This is the bottom right corner of the button, so the edge counts as inside and the pressed
    // image returns while the touch is still held.
    touch(TouchPhase::Moved, {120, 110});
    EXPECT_TRUE(over->isVisible());
    // No move is sent before this lift, so the end point itself must be tested. The focus is
    // dropped although no release is reported.
    touch(TouchPhase::Ended, {200, 100});
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(button->isFocus());

    // The inactive tap adds nothing and the active one adds one, giving a total of 1.
    for (const bool active : {false, true}) {
        button->setActive(active);
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(over->isVisible());
}

TEST_F(QZUITest, OnEventReplacesTheOtherHandlersAndMayRemoveTheButton) {
    std::vector<Vec2> points;
    // A throwing handler makes the test fail if it is ever called beside onEvent.
    addButton({.onRelease = [](const engine::TouchEvent&) -> bool { throw std::logic_error("not expected"); },
               .onEvent =
                   [&](const LegacyButtonEvent& event) {
                       points.push_back(event.point);
                       if (event.phase == LegacyButtonEvent::Phase::Release) event.target.removeSelf();
                       return true;
                   }});
    touch(TouchPhase::Began, {85, 95});
    touch(TouchPhase::Ended);
    // Points are relative to the top left corner at 80, 90, so 85, 95 becomes 5, 5 and the centre
    // becomes 20, 10. The button's images go with it when the handler removes it.
    EXPECT_THAT(points, ElementsAre(Vec2{5, 5}, Vec2{20, 10}));
    EXPECT_TRUE(over->isRemoved());
}

TEST_F(QZUITest, AHeldButtonLetsGoWhenDeactivatedOrDepressed) {
    const auto button = addButton({});
    touch(TouchPhase::Began);
    // Deactivation must release the focus as well as the look, or the button would hold on to a
    // touch it no longer answers.
    button->setActive(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(engine().input.focusOf(0), nullptr);
    touch(TouchPhase::Ended);

    button->setActive(true);
    // A selected button shows over at rest and hides it while pressed, so after depressButton it
    // is visible again.
    button->setSelected(true);
    EXPECT_TRUE(button->isSelected());
    touch(TouchPhase::Began);
    EXPECT_FALSE(over->isVisible()) << "A selected button's images swap roles";
    printedBy([&] { depressButton(core(), {button}); });
    EXPECT_TRUE(over->isVisible());
    EXPECT_EQ(engine().input.focusOf(0), nullptr);
}

TEST_F(QZUITest, AnEmbossedLabelSuitsItsBrightness) {
    const auto button = addButton({.text = "A", .textColor = {127, 127, 127}, .offsetX = 2, .emboss = true});
    // The text is changed after creation to show that the shadow copy follows the label.
    button->setText("V");
    EXPECT_EQ(button->highlight()->fillColor(), engine::Color::grey(1, 140.0 / 255));
    EXPECT_EQ(button->shadow()->fillColor(), engine::Color::grey(0, 20.0 / 255));
    EXPECT_EQ(button->shadow()->position(), (Vec2{1, -1}));
    EXPECT_EQ(button->shadow()->text(), "V");
    EXPECT_EQ(button->label()->xScale(), 0.5);
}

TEST_F(QZUITest, ALabelStaysAlignedInItsBounds) {
    for (const auto& [align, left] :
         {std::pair{TextAlign::Left, 10}, {TextAlign::Center, 51}, {TextAlign::Right, 92}}) {
        const auto label = legacy().newLabel({.bounds = {10, 30, 110, 50},
                                              .text = "A",
                                              .size = 11,
                                              .font = "Test",
                                              .align = align,
                                              .shadow = true});
        label->setText("AA");
        // The bounds run from 10 to 110 and the content is 18 wide. Centred it starts at 10 + (100
        // - 18) / 2 = 51, and aligned right at 110 - 18 = 92.
        EXPECT_EQ(label->contentBounds(), engine::Box::at({static_cast<double>(left), 24}, {18, 13}));
    }
}

TEST_F(QZUITest, AParagraphWrapsByCountingBytes) {
    const auto paragraph = legacy().newParagraph("aa bb cc \n d", 5, {.size = 12, .lineHeight = 2});
    std::vector<std::string> lines;
    for (const auto& line : paragraph->children()) lines.push_back(line->asText()->text());
    // The space that ends a line is kept and not counted: "aa bb" fills the limit of 5. The space
    // after the line break is dropped.
    EXPECT_THAT(lines, ElementsAre("aa bb ", "cc ", "d "));
    // Lines are 12 * 2 = 24 apart, and the third stands at 3 * 24 = 72.
    EXPECT_EQ(paragraph->children().back()->y(), 72);
}

TEST_F(QZUITest, ABitmapLabelTakesItsConfiguredSpacing) {
    config.bitmapLabelFonts["Test"] = {.charSpacing2x = 4, .spaceWidth2x = 20};
    // Two letters advance by 12 each, the space takes 10, half of the configured 20, and the last
    // letter adds only its own 8.
    EXPECT_EQ(legacy().createBitmapLabel({"Test", "AA A"})->contentWidth(), 12 + 12 + 10 + 8);
    EXPECT_THROW((void)legacy().createBitmapLabel({"None"}), AssertionError);

    const auto bitmap = addButton({.text = "AA", .isBitmapFont = true, .font = "Test"});
    ASSERT_NE(bitmap->getBitmapText(), nullptr);
    EXPECT_EQ(bitmap->getBitmapText()->contentWidth(),
              legacy().createBitmapLabel({"Test", "AA"})->contentWidth());
    EXPECT_EQ(addButton({.text = "AA"})->getBitmapText(), nullptr) << "a plain label is no bitmap text";
}

TEST_F(QZUITest, AGlobalFontNameIsKeptUnderItsGlobalName) {
    legacy().registerGlobalFont("Chewy", "kTitleFont");
    // Registering a name again replaces the earlier font.
    legacy().registerGlobalFont("Fredoka", "kTitleFont");
    EXPECT_EQ(legacy().globalFont("kTitleFont"), "Fredoka");
    EXPECT_EQ(legacy().globalFont("kBodyFont"), "");
}

TEST_F(QZUITest, AFullScreenPictureOnAndroidIsItsOwnFile) {
    device = *engine::DeviceInfo::preset("android");
    // Only this variant is written, although "bg.png" is requested, so the Android name must be
    // derived from it.
    writeImage("bg_960x540.png", engine::Bitmap({54, 27}));
    const auto image = legacy().newImageAllRect(display().stage(), "bg.png", {1, 1});
    // The picture is scaled by 320 / 540, from 54 by 27 to 32 by 16, and the requested size of 1
    // by 1 has no effect.
    EXPECT_EQ(image->contentBounds(), engine::Box::around({240, 160}, {32, 16}));
}

}  // namespace
}  // namespace qz::test
