/*
 * Loads the fixture's small test sheet through ImageSheets and checks the images, sprites and
 * sizes that come out, along with the free helpers for frame indexes, numbered names and spacing.
 * A sheet pairs an image file with a JSON descriptor, and the tests damage or omit either half to
 * see how it is reported: newImageSheet throws, whereas scaledImageSheet logs an error and returns
 * null. Frames are "corner", "tile" and "trimmed", at indexes 0 to 2.
 */
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/ui/sheets/DisplayHelpers.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::Size;
using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ImageSheetsTest : public TestArtFixture {
protected:
    ImageSheets& sheets() { return library().sheets; }
};

TEST_F(ImageSheetsTest, SharesASheetByImagePathOnlyWhileItIsUsed) {
    const auto other = SheetPaths::in("test/", "Other");
    writeSheet(other);
    // The loaded sheet is a temporary, so from here on the image alone keeps it alive.
    auto image = sheets().imageFromImageSheet(sheets().newImageSheet(sheet), "tile");
    const std::weak_ptr first = image->sheet();

    // Same image path with another descriptor: the texture is shared, so the path of the image
    // alone decides.
    EXPECT_EQ(sheets().newImageSheet({sheet.imageSheet, other.sheetInfo}).imageSheet, first.lock());
    EXPECT_NE(sheets().newImageSheet(other).imageSheet, first.lock());
    image.reset();
    // Whatever remembers loaded sheets must not own them, or the texture would outlive its last
    // image.
    EXPECT_TRUE(first.expired());
}

TEST_F(ImageSheetsTest, ATrimmedFrameStandsForItsWholePicture) {
    const auto loaded = sheets().newImageSheet(sheet);
    const auto image = sheets().imageFromImageSheet(loaded, "trimmed");
    // By default the size is that of the whole picture, 11 by 14; the packed piece, 12 by 8, is
    // reported as trimSize().
    EXPECT_EQ(image->size(), (Size{11, 14}));
    EXPECT_EQ(image->trimSize(), (Size{12, 8}));
    EXPECT_EQ(sheets().imageFromImageSheetSize(sheet, "trimmed"), (Size{11, 14}));
    EXPECT_EQ(printedBy([&] { image->setWidth(22); }), "WARNING: Setting width on a trimmed image.\n");

    const auto packed = sheets().imageFromImageSheet(loaded, "trimmed", FrameSizing::Packed);
    // With Packed sizing the image starts at 12 by 8, so setting the height leaves the width at
    // 12.
    packed->setHeight(16);
    EXPECT_EQ(packed->size(), (Size{12, 16}));
}

TEST_F(ImageSheetsTest, MissingFramesGiveNothing) {
    const auto loaded = sheets().newImageSheet(sheet);
    EXPECT_EQ(sheets().imageFromImageSheet(loaded, "none"), nullptr);
    EXPECT_EQ(sheets().imageFromImageSheet(loaded, 3), nullptr);
    // An unknown name is left out and not marked, so four names give three indexes, in the order
    // asked.
    EXPECT_THAT(frameIndexesFromImageSheetByName(*loaded.sheetInfo, {"tile", "none", "corner", "tile"}),
                ElementsAre(1, 0, 1));
    // The last number is included when the step lands on it: 1, 3 stops because 5 is past 4, while
    // 2, 1 reaches its end going down.
    EXPECT_THAT(numberedImageNames("f%02d", 1, 4, 2), ElementsAre("f01", "f03"));
    EXPECT_THAT(numberedImageNames("f%d", 2, 1, -1), ElementsAre("f2", "f1"));
}

TEST_F(ImageSheetsTest, SaysWhichHalfOfASheetIsMissing) {
    EXPECT_THAT(
        [&] {
            (void)sheets().newImageSheet({sheet.imageSheet, "test.None-sheet"});
        },
        ThrowsMessage<AssertionError>("ERROR : QZUtil : newImageSheet - sheetInfo could not be created"));
    EXPECT_THAT(
        [&] {
            (void)sheets().newImageSheet({"none.png", sheet.sheetInfo});
        },
        ThrowsMessage<AssertionError>("ERROR : QZUtil : newImageSheet - imageSheet could not be created"));
}

TEST_F(ImageSheetsTest, ReportsADamagedDescriptorByName) {
    // The doubled braces are fmt's escape for a literal brace; the index part brings its own
    // leading comma so that it can be left empty.
    const auto descriptor = [](std::string_view frame, std::string_view index) {
        return fmt::format(
            R"({{"sheet": {{"sheetContentWidth": 8, "sheetContentHeight": 8, "frames": [{}]}}{}}})", frame,
            index);
    };
    constexpr std::string_view kFrame = R"({"x": 0, "y": 0, "width": 8, "height": 8})";
    // In turn: cut-off JSON, an array at the top, no frameIndex, an index past the single frame,
    // an index given as text, a frame reaching x 10 on a sheet 8 wide, and a sourceWidth without
    // the other source fields.
    const std::string cases[] = {
        R"({"sheet": {"fra)",
        "[1]",
        descriptor(kFrame, ""),
        descriptor(kFrame, R"(, "frameIndex": {"a": 2})"),
        descriptor(kFrame, R"(, "frameIndex": {"a": "1"})"),
        descriptor(R"({"x": 2, "y": 0, "width": 8, "height": 8})", R"(, "frameIndex": {"a": 1})"),
        descriptor(R"({"x": 0, "y": 0, "width": 8, "height": 8, "sourceWidth": 9})",
                   R"(, "frameIndex": {"a": 1})"),
    };
    int number = 0;
    for (const auto& contents : cases) {
        const auto file = fmt::format("Bad{}-sheet", ++number);
        writeResource("test/" + file + ".json", contents);
        EXPECT_EQ(sheets().scaledImageSheet("test." + file), nullptr) << contents;
        // Exactly one error is expected, and it names the file by its path with slashes although
        // it was asked for with dots.
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("test/" + file + ".json"))) << contents;
    }
}

TEST_F(ImageSheetsTest, BackgroundsCoverTheScreen) {
    // The ratios are 320/640 = 0.5 and 480/480 = 1; the smaller one is the answer.
    EXPECT_EQ(fitProportion({320, 480}, {640, 480}), 0.5);
    // "corner" is 20 by 10. Covering 480 by 320 takes the larger of 480/20 = 24 and 320/10 = 32,
    // on both axes.
    EXPECT_EQ(sheets().bgImageFromImageSheet(sheets().newImageSheet(sheet), "corner")->scale(),
              (Vec2{32, 32}));
    // At 480 wide the picture is 360 high, so 20 units hang over at the top and the bottom.
    EXPECT_EQ(sheets().bgImageFromImageName("dot.png")->contentBounds(), (engine::Box{0, -20, 480, 340}));
}

TEST_F(ImageSheetsTest, ASpriteCanRemoveItselfWhenItLoops) {
    const auto sprite = display().stage().insert(
        sheets().newSprite(sheets().newImageSheet(sheet), {{.frames = {0, 1}, .time = 200}}));
    int events = 0;
    addSelfRemoveToSprite(*sprite, engine::SpritePhase::Loop, [&] { ++events; });
    sprite->play();

    // One round lasts 200 ms: at 150 it has not looped, at 250 it has.
    advance(150);
    EXPECT_FALSE(sprite->isRemoved());
    advance(100);
    EXPECT_TRUE(sprite->isRemoved());
    // The callback also hears the events before the loop, not just the one that removes the
    // sprite.
    EXPECT_EQ(events, 3);
}

TEST_F(ImageSheetsTest, DistributesObjectsRoundZero) {
    std::vector<engine::NodePtr> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(display().create<engine::Rect>(Size{10, 20}));
    // The free length is 70 - 3 * 10 = 40, shared by two gaps and two ends: 10 each, so the
    // centres are -20, 0 and 20.
    distributeAlongAxis(objects, {.segmentSize = 70});
    // The free length is 100 - 3 * 20 = 40. The ends count 0 and 2 gaps, again four shares of 10:
    // the first object spans -50 to -30, and 20 units stay empty after the last.
    distributeAlongAxis(
        objects,
        {.coordinate = Axis::Y, .segmentSize = 100, .leftSpaceSizeFactor = 0, .rightSpaceSizeFactor = 2});

    EXPECT_EQ(objects[0]->position(), (Vec2{-20, -40}));
    EXPECT_EQ(objects[1]->position(), (Vec2{0, -10}));
    EXPECT_EQ(objects[2]->position(), (Vec2{20, 20}));
}

}  // namespace
}  // namespace qz::test
