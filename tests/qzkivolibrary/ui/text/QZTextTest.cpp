/*
 * Checks how texts are made from bitmap fonts, laid out, coloured and counted. Texts come from the
 * library's QZText; where it finds a usable bitmap font the result is a BitmapString with one node
 * per letter, and otherwise the system font stands in. Tests write font files and pages as
 * resources, make a text and then read its letters, bounds or rendered pixels. The last two tests
 * advance the fixture's clock to follow a number counting towards its goal.
 */
#include "qzkivolibrary/ui/text/QZText.hpp"

#include <gmock/gmock.h>

#include "engine/display/Offscreen.hpp"
#include "qzkivolibrary/ui/text/BitmapString.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::Box;
using engine::Size;
using engine::Vec2;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class QZTextTest : public TestArtFixture {
protected:
    QZText& texts() { return library().texts; }
    QZBitmapText& bitmapText() { return library().bitmapText; }

    // Font and size are fixed so that the expected numbers hold: at size 11 an "A" is 8 units wide
    // and the next letter starts 10 units on. The result would be null if the system font stood
    // in.
    std::shared_ptr<BitmapString> bitmap(PlainTextParams params) {
        params.font = "Test";
        params.size = 11;
        return std::dynamic_pointer_cast<BitmapString>(texts().newText(params));
    }

    // Makes a text and throws it away; a failed cast means that the system font stood in.
    bool givesBitmapText(const std::string& font) {
        return std::dynamic_pointer_cast<BitmapString>(texts().newText({"A", font, 11})) != nullptr;
    }
};

TEST_F(QZTextTest, AFontOutsideTheRootServesOnceItIsLoaded) {
    writeResource("fonts/Late.fnt", testFont());
    writeImage("fonts/a page.png", engine::Bitmap({64, 64}));

    // This failed attempt must not be remembered, or the font could not serve after loadFont().
    EXPECT_FALSE(givesBitmapText("Late"));
    EXPECT_NE(bitmapText().loadFont("Late", "fonts/"), nullptr);
    EXPECT_TRUE(givesBitmapText("Late"));
    EXPECT_TRUE(bitmapText().isStringInFont("Late", "A é"));
    EXPECT_FALSE(bitmapText().isStringInFont("Late", "A\n"));
    // A lone 0xC3 begins a two-byte character that never ends, so the string does not count as
    // being in the font.
    EXPECT_FALSE(bitmapText().isStringInFont("Late", "A\xC3"));
}

TEST_F(QZTextTest, ADamagedFontIsReportedOnceAndTheSystemFontStandsIn) {
    writeResource("Cut.fnt", testFont().substr(0, 200));
    EXPECT_FALSE(givesBitmapText("Cut"));
    // The second request fails just like the first but adds no error, so a broken font does not
    // fill the log each time a text is made.
    EXPECT_FALSE(givesBitmapText("Cut"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Cut.fnt")));

    // Here the font's description is whole and its page is broken; the one error names both.
    writeResource("a page.png", "not a picture");
    EXPECT_FALSE(givesBitmapText("Test"));
    EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("Test.fnt"), HasSubstr("a page.png"))));
}

TEST_F(QZTextTest, LargeLettersComeFromADenserPage) {
    screenPixels = {480, 320};
    writeImage("a page-ipad.png", engine::Bitmap({128, 128}));
    writeImage("a page-ipadhd.png", engine::Bitmap({256, 256}));
    const auto text = bitmap({.label = "A"});
    // An "A" measures 0.8 times the size less 1, so size 11 gives 8 units at the base page's own
    // scale. Size 16 needs 1.5 times that and takes the double page, size 31 needs 3 times and
    // takes the fourfold one, and size 101 would need 10 times but gets the densest there is.
    for (const auto& [size, pageWidth] : {std::pair{11, 64}, {16, 128}, {31, 256}, {101, 256}}) {
        text->setFontSize(size);
        EXPECT_EQ(text->letters()[0]->sheet()->texture()->pixelSize().width, pageWidth) << size;
        EXPECT_DOUBLE_EQ(text->letters()[0]->contentWidth(), 0.8 * (size - 1));
    }
}

TEST_F(QZTextTest, AnotherFontLaysTheTextOutAgainAndNoFontShowsNothing) {
    writeResource("fonts/Late.fnt", testFont());
    // The page has the same name as the root font's but another folder and width, so 32 instead of
    // 64 shows which one the letters use.
    writeImage("fonts/a page.png", engine::Bitmap({32, 32}));
    const auto late = bitmapText().loadFont("Late", "fonts/");
    ASSERT_NE(late, nullptr);
    const auto text = bitmap({.label = "AA"});
    ASSERT_EQ(text->letters().size(), 2U);
    EXPECT_EQ(text->letters()[0]->sheet()->texture()->pixelSize().width, 64);

    text->setFont(late);
    EXPECT_EQ(text->font(), late);
    ASSERT_EQ(text->letters().size(), 2U);
    EXPECT_EQ(text->letters()[0]->sheet()->texture()->pixelSize().width, 32);
    text->setFont(nullptr);
    EXPECT_TRUE(text->letters().empty());
}

TEST_F(QZTextTest, LettersAreSharpAtEveryDensity) {
    // A page of alternating texels greys wherever a letter falls between the screen's pixels.
    const auto checkered = [](int texel) {
        // Squares grow with the page, so one square covers one unit at size 11 and fills whole
        // screen pixels when the matching page is drawn in place.
        engine::Bitmap page({64 * texel, 64 * texel});
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                page.at(x, y) = (x / texel + y / texel) % 2 == 0 ? engine::Pixel{255, 255, 255, 255}
                                                                 : engine::Pixel{0, 0, 0, 255};
        }
        return page;
    };
    for (const int density : {1, 2, 4}) {
        screenPixels = {480 * density, 320 * density};
        writeImage("a page.png", checkered(1));
        writeImage("a page-ipad.png", checkered(2));
        writeImage("a page-ipadhd.png", checkered(4));
        // The position falls between pixels at each density: 100.3 units are 200.6 pixels at 2 and
        // 401.2 at 4. The letters stay sharp only if they are moved to whole pixels.
        const auto text = display().stage().insert(bitmap({.label = "A0V", .x = 100.3, .y = 50.6}));
        const auto picture = engine::Offscreen(display()).capture();
        int greys = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int red = picture.at(x, y).r;
                // Near black and near white count as sharp; a blend of neighbouring squares lands
                // between the two limits.
                greys += red > 20 && red < 235 ? 1 : 0;
            }
        }
        EXPECT_EQ(greys, 0) << density << " pixels a unit";
        // The next round changes the density and rewrites the pages under the same names, so it
        // begins afresh.
        restart();
    }
}

TEST_F(QZTextTest, InvalidUtf8IsSkippedWithAWarning) {
    const auto text = bitmap({});
    EXPECT_THAT(printedBy([&] {
                    // The literal is split because "\xFFA" would be read as one hexadecimal
                    // escape.
                    text->setText(
                        "A\xFF"
                        "A");
                }),
                HasSubstr("not valid UTF-8"));
    EXPECT_EQ(text->letters().size(), 2U);
    // No font is named here, so this covers a text outside the bitmap font: the bad bytes are
    // passed over and the "A" still has a width.
    EXPECT_GT(texts().newText({.label = "A\xFF\xC3", .size = 11})->width(), 0);
}

TEST_F(QZTextTest, LinesAreAlignedAndCentredInTheirBox) {
    const auto text = bitmap({.label = "AA\nA", .x = 50, .y = 30, .width = 100, .height = 60});
    const auto lastLetter = [&] { return text->letters().back()->contentBounds().pointAt({0, 0}); };

    EXPECT_EQ(text->contentBounds(), (Box{0, 0, 100, 60}));
    // The last letter is the "A" alone on the second line, 8 wide in a box of 100: it starts at 0,
    // then at (100 - 8) / 2 = 46, then at 100 - 8 = 92. Its y stays 33, as alignment moves letters
    // sideways only.
    EXPECT_EQ(lastLetter(), (Vec2{0, 33}));
    text->setAlign(TextAlign::Center);
    EXPECT_EQ(lastLetter(), (Vec2{46, 33}));
    text->setAlign(TextAlign::Right);
    EXPECT_EQ(lastLetter(), (Vec2{92, 33}));
}

TEST_F(QZTextTest, BoundsFollowTheTextAndKeepTheAnchor) {
    const auto group = display().create<engine::Group>();
    const auto text = group->insert(bitmap({.label = "AAAA", .x = 100}));
    // An anchor of 1 pins the right edge at x 100, so the left edge moves with the text: four
    // letters take 3 * 10 + 8 = 38 units and start at 62, one takes 8 and starts at 92. An empty
    // text keeps a width of 1 and its full height of 12.
    text->setAnchor({1, 0});
    EXPECT_EQ(group->contentBounds(), (Box{62, 0, 100, 12}));
    text->setText("A");
    EXPECT_EQ(group->contentBounds(), (Box{92, 0, 100, 12}));
    text->setText("");
    EXPECT_EQ(group->contentBounds(), (Box{99, 0, 100, 12}));
}

TEST_F(QZTextTest, ACharactersOwnColourGoesByItsLastByte) {
    // Bytes count from 1: "A" is byte 1, "é" bytes 2 and 3, the last "A" byte 4, so key 3 means
    // "é". In "AAAA" the same key means the third letter.
    const auto text = bitmap({.label = "AéA", .colorForCharacter = {{3, kRed}}});
    const auto colors = [&] {
        std::vector<engine::Color> all;
        for (const auto& letter : text->letters()) all.push_back(letter->fillColor());
        return all;
    };
    text->setFillColor(kBlue);
    EXPECT_THAT(colors(), ElementsAre(kBlue, kRed, kBlue));
    text->setText("AAAA");
    EXPECT_THAT(colors(), ElementsAre(kBlue, kBlue, kRed, kBlue));
}

TEST_F(QZTextTest, AChangingCounterKeepsItsLettersAndUploadsNothing) {
    const auto text = display().stage().insert(bitmap({.label = "1000", .x = 100, .y = 100}));
    engine::Offscreen screen(display());
    // The first draw uploads what the text needs, so the count taken below covers only what the
    // changes add.
    screen.draw();
    // A copy of the child list, to compare by identity: no value is longer than "1000", so the
    // same four letters serve, and "7" merely hides three of them.
    const auto letters = text->children();
    const auto uploads = screen.renderer().uploadCount();

    for (const char* value : {"999", "1234", "7"}) {
        text->setText(value);
        screen.draw();
    }
    EXPECT_EQ(text->children(), letters);
    EXPECT_EQ(screen.renderer().uploadCount(), uploads);
    EXPECT_EQ(std::ranges::count_if(letters, &engine::Node::isVisible), 1);
}

TEST_F(QZTextTest, ShadowsFollowTheTextButNotItsColour) {
    const auto text = texts().newShadowText({"A", "Test", 11}, {.shadowOffset = {{2, 0}, {0, 3}}});
    text->setShadowTextColor(kBlue);
    text->setFillColor(kRed);
    text->setText("AA");

    // "AA" is 18 by 12, and the shadows add 2 to the right and 3 below.
    EXPECT_EQ(text->size(), (Size{20, 15}));
    EXPECT_EQ(text->main().fillColor(), kRed);
    // The last shadow is the group's lowest child.
    EXPECT_EQ(text->indexOf(*text->textShadows().back()), 0U);
    for (const auto& shadow : text->textShadows()) {
        EXPECT_EQ(shadow->text(), "AA");
        EXPECT_EQ(shadow->fillColor(), kBlue);
    }
}

TEST_F(QZTextTest, CountsInStepsAndEndsOnTheExactValue) {
    const auto text = texts().newUpdatableText({.font = "Test"}, {.stringFormat = "%d%%"});
    int completions = 0;
    text->setValue(0, 1000, 30, [&] { ++completions; });
    EXPECT_EQ(text->text(), "0%");

    // A step every 30 over a duration of 1000 adds 100 * 30 / 1000 = 3, and the first is taken at
    // once. The 33rd reaches 99, and the last is cut to land on 100 instead of 102.
    text->setValue(100, 1000, 30, [&] { ++completions; });
    EXPECT_EQ(text->text(), "3%");
    advance(980);
    EXPECT_EQ(text->text(), "99%");
    EXPECT_EQ(completions, 0);
    advance(20);
    EXPECT_EQ(text->value(), 100);
    advance(200);
    // Of the two counts begun, one reports: the first was replaced before its callback ran.
    EXPECT_EQ(completions, 1);
}

TEST_F(QZTextTest, ACountCanBePausedReplacedAndChained) {
    const auto text = texts().newUpdatableShadowText({.font = "Test"}, {});
    // The first step of 10 is taken at once, so the value is already 10 when the pause begins and
    // stays there until the count resumes.
    text->setValue(100, 1000, 100, [] { FAIL() << "This count is replaced"; });
    text->pause();
    advance(500);
    EXPECT_EQ(text->value(), 10);
    text->resume();
    advance(150);
    EXPECT_EQ(text->value(), 20);

    // The count runs down from 20 in two steps of 10, the first at once. Its callback starts
    // another count on the same text, which has to survive the end of the one that called it.
    text->setValue(0, 200, 100, [&] { text->setValue(50, 200, 100); });
    EXPECT_EQ(text->value(), 10);
    advance(2000);
    EXPECT_EQ(text->text(), "50");
}

}  // namespace
}  // namespace qz::test
