/*
 * Exercises the display code: screen geometry, bounds and stacking in the node tree, removal,
 * sprites, text and textures. Tests on the fixture start with an empty group on the stage and a
 * sheet of three frames. What depends on time is reached by stepping the engine, and what depends
 * on drawing is checked by capturing an offscreen picture and reading its pixels.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Offscreen.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Text.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;

// Matches the four fields of a box in their declared order. The tolerance takes up rounding from
// rotations and scales.
auto isBox(double xMin, double yMin, double xMax, double yMax) {
    return FieldsAre(DoubleNear(xMin, 1e-9), DoubleNear(yMin, 1e-9), DoubleNear(xMax, 1e-9),
                     DoubleNear(yMax, 1e-9));
}

class DisplayTest : public support::EngineFixture {
protected:
    // The middle frame is a trimmed one: it covers 20 by 10 on the sheet but stands for a picture
    // of 41 by 21. The other two are plain 10 by 10 frames.
    ImageSheetPtr sheet = std::make_shared<ImageSheet>(
        std::make_shared<Texture>(PixelSize{64, 64}, 1, nullptr), Size{64, 64},
        std::vector<SheetFrame>{{{0, 0, 10, 10}}, {{10, 0, 30, 10}, {41, 21}, {2, 4}}, {{30, 0, 40, 10}}});
    // Created through the display, so it stands directly on the stage; the restacking and removal
    // tests rely on that.
    GroupPtr group = display.create<Group>();
};

TEST(ScreenGeometry, LetterboxesOrStretchesAndPicksTheImageVariant) {
    struct Case {
        PixelSize pixels;
        Box visible;
        std::string suffix;
    };
    // At 1024x768 one pixel is 480 / 1024 = 0.46875 units, so 360 units show in height, 40 more
    // than the area's 320, split into 20 above and 20 below. At 1136x640 the area itself widens to
    // 568 and no margin is left. The suffix follows the pixels per unit: 1 takes none, 1.5 to
    // 3.375 take "-ipad" and 4.5 takes "-ipadhd".
    for (const auto& [pixels, visible, suffix] :
         std::vector<Case>{{{480, 320}, {0, 0, 480, 320}, ""},
                           {{720, 480}, {0, 0, 480, 320}, "-ipad"},
                           {{1024, 768}, {0, -20, 480, 340}, "-ipad"},
                           {{1120, 640}, {-40, 0, 520, 320}, "-ipad"},
                           {{1136, 640}, {0, 0, 568, 320}, "-ipad"},
                           {{1920, 1080}, {0, 0, 568, 320}, "-ipad"},
                           // Wider than the area stretches to: the rest of the park shows round it.
                           {{2400, 800}, {-186.6, 0, 754.6, 320}, "-ipad"},
                           {{3040, 1440}, {-47.1, 0, 615.1, 320}, "-ipadhd"}}) {
        const ScreenGeometry screen(pixels, {});
        // The expected x values are rounded to one decimal, hence the tolerance; the y values must
        // match exactly.
        EXPECT_NEAR(screen.visible.xMin, visible.xMin, 0.1) << pixels.width;
        EXPECT_NEAR(screen.visible.xMax, visible.xMax, 0.1) << pixels.width;
        EXPECT_EQ(screen.visible.yMin, visible.yMin) << pixels.width;
        EXPECT_EQ(screen.visible.yMax, visible.yMax) << pixels.width;
        EXPECT_EQ(screen.imageVariant().suffix, suffix) << pixels.width;
        // The content scale is in units per pixel, so the pixel width times it gives the visible
        // width.
        EXPECT_DOUBLE_EQ(screen.contentScale.x * pixels.width, screen.visible.width());
    }
}

TEST(ScreenGeometry, DrawsASquareSquareInAWindowOfAnyShape) {
    // The shapes run from 1:12 upright to almost 30:1 lying.
    for (int width = 100; width <= 3000; width += 37) {
        for (const int height : {100, 333, 800, 1200}) {
            const ScreenGeometry screen({width, height}, {});
            // A slight stretch is allowed, about 2 percent: 2400x800 in the table above shows
            // 941.2 units across 2400 pixels but 320 across 800, a ratio of 1.02.
            EXPECT_NEAR(screen.contentScale.y / screen.contentScale.x, 1, 0.021) << width << "x" << height;
            // What is drawn covers the window, and the area lies within it.
            EXPECT_NEAR(screen.window.width() / screen.contentScale.x, width, 1e-6);
            EXPECT_NEAR(screen.window.height() / screen.contentScale.y, height, 1e-6);
            EXPECT_LE(screen.window.xMin, 0);
            EXPECT_GE(screen.window.xMax, screen.content.width);
        }
    }
}

TEST_F(DisplayTest, BoundsFollowEveryChangeAtOnceAndCountInvisibleChildren) {
    group->setPosition({100, 100});
    // An empty group has bounds of no size at its own position.
    EXPECT_THAT(group->contentBounds(), isBox(100, 100, 100, 100));

    const auto inner = group->add<Group>();
    const auto rect = inner->add<Rect>(Size{20, 10});
    rect->setVisible(false);
    // The rectangle is centred on its position by default, so 20 by 10 at (100, 100) spans 90 to
    // 110 and 95 to 105, although it is invisible.
    EXPECT_THAT(group->contentBounds(), isBox(90, 95, 110, 105));
    rect->setAnchor({0, 0});
    EXPECT_THAT(group->contentBounds(), isBox(100, 100, 120, 110));
    // A negative scale mirrors as well: the span 0 to 20 becomes -40 to 0, which puts the box to
    // the left of x = 100.
    inner->setScale({-2, 1});
    EXPECT_THAT(group->contentBounds(), isBox(60, 100, 100, 110));
    rect->setHeight(30);
    // In the group the box spans x -40 to 0 and y 0 to 30. The quarter turn takes (x, y) to (-y,
    // x), giving x -30 to 0 and y -40 to 0 around (100, 100).
    group->setRotation(90);
    EXPECT_THAT(group->contentBounds(), isBox(70, 60, 100, 100));

    inner->setScale(1);
    inner->setRotation(45);
    group->setRotation(-45);
    // Boxing the rectangle at 45 degrees and then turning that box back would give a larger one.
    // The exact 20 by 30 shows that the corners go through the whole transform.
    EXPECT_THAT(group->contentBounds(), isBox(100, 100, 120, 130)) << "rotations that cancel add no slack";
    rect->removeSelf();
    EXPECT_EQ(group->size(), Size{});
}

TEST_F(DisplayTest, GroupAnchorsOnlyWhenToldAndStretchesToAWidth) {
    const auto rect = group->add<Rect>(Box{0, 0, 40, 20});
    // The anchor alone moves nothing. Once children are anchored too, (1, 1) shifts them by the
    // full size, so their lower right corner sits on the group's origin.
    group->setAnchor({1, 1});
    EXPECT_THAT(group->contentBounds(), isBox(0, 0, 40, 20));
    group->setAnchorChildren(true);
    EXPECT_THAT(rect->contentBounds(), isBox(-40, -20, 0, 0));
    rect->setWidth(60);
    EXPECT_THAT(rect->contentBounds(), isBox(-60, -20, 0, 0));

    // Setting a group's width scales its content: 60 units become 120, while the height stays 20.
    group->setWidth(120);
    EXPECT_EQ(group->size(), (Size{120, 20}));
    EXPECT_THAT(rect->contentBounds(), isBox(-120, -20, 0, 0));
    // The content origin is the rectangle's lower right corner. In local units, measured from its
    // centre, that is half of 60 by 20, since the doubling belongs to the group.
    EXPECT_EQ(rect->contentToLocal({0, 0}), (Vec2{30, 10}));
}

TEST_F(DisplayTest, ChildrenAreRestackedAndReparentedInPlace) {
    const NodePtr a = group->add<Group>();
    const NodePtr b = group->add<Group>();
    const NodePtr c = display.create<Group>();
    c->setPosition({3, 4});
    group->setPosition({50, 50});
    // Index 1 counts from zero, so the node lands between the other two. It leaves the stage, and
    // its position keeps its numbers though they now count from the group's origin at (50, 50).
    group->insert(1, *c);
    EXPECT_THAT(group->children(), ElementsAre(a, c, b));
    EXPECT_EQ(c->position(), (Vec2{3, 4}));
    EXPECT_THAT(display.stage().children(), ElementsAre(group));

    a->toFront();
    b->toBack();
    EXPECT_THAT(group->children(), ElementsAre(b, c, a));
    // Later children lie further in front, and the nodes given end up in the order of the list,
    // its last one topmost.
    group->stackOnTop(std::array{a.get(), b.get()});
    EXPECT_THAT(group->children(), ElementsAre(c, a, b));
    // Putting a group into its own child would close a loop in the tree, so it is refused.
    EXPECT_THROW(a->asGroup()->insert(group), std::logic_error);
}

TEST_F(DisplayTest, RemovalIsImmediateAndFreeingWaitsForTheEndOfTheFrame) {
    std::string log;
    // Held weakly, so that the test itself does not keep the child alive and expiry shows when it
    // is freed.
    const std::weak_ptr<Node> child = group->add<Rect>(Size{1, 1});
    child.lock()
        ->onRemoved
        .listen([&] {
            log += "child ";
            // Removes the parent again from within its own removal. The log must still name each
            // node once, the child before the group.
            group->removeSelf();
        })
        .detach();
    group->onRemoved.listen([&] { log += "group "; }).detach();

    group->removeSelf();
    EXPECT_EQ(log, "child group ");
    EXPECT_TRUE(child.lock()->isRemoved());
    EXPECT_EQ(display.stage().numChildren(), 0U);
    // Removal is final: a removed node cannot be inserted again, and a child added to a removed
    // group counts as removed at once.
    EXPECT_THROW(display.stage().insert(group), std::logic_error);
    EXPECT_TRUE(group->add<Group>()->isRemoved());

    // Even with the test's last pointer gone the nodes live on until the step ends the frame, so
    // code still running on them in that frame keeps valid objects.
    group.reset();
    EXPECT_FALSE(child.expired());
    engine.step();
    EXPECT_TRUE(child.expired());
}

TEST_F(DisplayTest, TrimmedFrameLaysOutAsItsWholePicture) {
    const auto image = group->add<Image>(sheet, 1U);
    image->setAnchor({0, 0});
    EXPECT_THAT(image->contentBounds(), isBox(0, 0, 41, 21));
    EXPECT_EQ(image->trimSize(), (Size{20, 10}));
    // The sheet has three frames counted from zero, so 3 is the first index out of range.
    EXPECT_THROW(image->showFrame(sheet, 3), std::out_of_range);
}

TEST_F(DisplayTest, SpritePlaysItsSequencesAndMayRemoveItself) {
    // The second sequence plays once and bounces, so it shows 0, 1, 2, 1, 0. The first gives no
    // count and starts over.
    const auto sprite = group->add<Sprite>(
        sheet,
        std::vector<SpriteSequence>{{"loop", {0, 1}, 100}, {"there and back", {0, 1, 2}, 150, 1, true}});
    std::vector<std::pair<SpritePhase, std::size_t>> seen;
    const Handle listener = sprite->onSprite.listen([&](SpritePhase phase) {
        seen.emplace_back(phase, sprite->sheetFrame());
        // The sprite leaves the tree from inside its own event; the expectations below prove that
        // no further event follows, though time remains in the step.
        if (phase == SpritePhase::Loop) sprite->removeSelf();
    });
    using enum SpritePhase;
    using testing::Pair;

    sprite->setSequence("there and back");
    sprite->play();
    engine.stepFor(1000);
    // Taking the list out with exchange empties it for the next sequence.
    EXPECT_THAT(std::exchange(seen, {}),
                ElementsAre(Pair(Began, 0), Pair(Next, 1), Pair(Bounce, 2), Pair(Next, 1), Pair(Ended, 0)));

    sprite->setSequence("loop");
    sprite->play();
    engine.stepFor(1000);
    EXPECT_THAT(seen, ElementsAre(Pair(Began, 0), Pair(Next, 1), Pair(Loop, 0)));
}

TEST_F(DisplayTest, TextMeasuresAtOnceAndWrapsInAnyFont) {
    // A font that does not exist must still give a usable size, without waiting for a frame to be
    // drawn.
    const auto text = group->add<Text>(TextOptions{.text = "sweet", .font = "No such font"});
    const Size word = text->size();
    EXPECT_GT(word.width, 20);
    EXPECT_TRUE(text->isText());

    // Gives three lines, the empty one included. The first holds two words and a space, so it is
    // wider than two words.
    text->setText("sweet sweet\n\nsweet");
    EXPECT_GT(text->width(), 2 * word.width);
    EXPECT_EQ(text->height(), 3 * word.height);
    // Only one word now fits on a line, so the first line splits and three lines become four. The
    // reported width is the one that was set, not that of the ink.
    text->setWidth(word.width + 2);
    EXPECT_EQ(text->size(), (Size{word.width + 2, 4 * word.height}));
    text->setText("sweetsweet");
    EXPECT_EQ(text->height(), 2 * word.height) << "a word too long for a line is cut";
}

TEST_F(DisplayTest, ANameTooLongForALineBreaksAfterAFolderOrAPunctuationMark) {
    // Each text is set in a box as wide as its first line would be if it were cut at the last letter that
    // fits; the ink of its first line must end at the folder or the mark instead.
    struct Case {
        std::string text;
        std::string cutLetters;  // the first line, cut there
        std::string line;        // the first line, broken well
    };
    const std::vector<Case> cases{
        {"src/QZNativePluginLoader.cpp", "src/QZNativePluginLoa", "src/"},
        {"QZNativePluginLoader.cpp:42", "QZNativePluginLoader.c", "QZNativePluginLoader."}};
    for (const auto& [text, cutLetters, line] : cases) {
        SCOPED_TRACE(text);
        // Measures with a throwaway text and removes it at once, so it does not show up in the
        // captured picture.
        const auto sizeOf = [&](const std::string& letters) {
            const auto measured = group->add<Text>(TextOptions{.text = letters});
            const Size size = measured->size();
            measured->removeSelf();
            return size;
        };
        const auto widthOf = [&](const std::string& letters) { return sizeOf(letters).width; };
        const auto shown = group->add<Text>(TextOptions{.text = text, .width = widthOf(cutLetters)});
        shown->setFillColor(kWhite);
        shown->setPosition(display.screen().center());
        const Box box = shown->contentBounds();
        const double pixels = display.screen().pixelsPerUnit();
        const Bitmap picture = Offscreen(display).capture();
        int inkEnd = 0;
        // The scan stops at the first line's height, or ink of the wrapped rest would count too.
        const double firstLineEnd = box.yMin + sizeOf(line).height;
        for (int y = static_cast<int>(box.yMin * pixels); y < static_cast<int>(firstLineEnd * pixels); ++y) {
            for (int x = static_cast<int>(box.xMin * pixels); x < static_cast<int>(box.xMax * pixels); ++x) {
                // Keeps the rightmost bright pixel; the text was filled white so that it passes
                // this threshold.
                if (picture.at(x, y).g > 128) inkEnd = std::max(inkEnd, x);
            }
        }
        const double lineEnd = (box.xMin + widthOf(line)) * pixels;
        // The ink may pass the line's end by one pixel of rounding. It may fall short by the width
        // of a slash and two pixels, as the last glyph can have blank space at its right. A cut at
        // the last fitting letter would end further right.
        EXPECT_LE(inkEnd, lineEnd + 1);
        EXPECT_GT(inkEnd, lineEnd - widthOf("/") * pixels - 2);
        shown->removeSelf();
    }
}

TEST_F(DisplayTest, TexturesComeInTheScreensVariantOrNotAtAll) {
    const auto path = [&](const char* name) { return (directory.path() / name).string(); };
    Bitmap({4, 2}).save(path("both.png"));
    Bitmap({8, 4}).save(path("both-ipad.png"));
    Bitmap({16, 8}).save(path("both-ipadhd.png"));
    Bitmap({4, 2}).save(path("plain.png"));
    Bitmap({4, 2}).save(path("short.png"));
    // Forty bytes keep the PNG signature and header, 33 bytes together, but not the whole pixel
    // data, so the file looks valid until it is decoded.
    std::filesystem::resize_file(path("short.png"), 40);
    directory.write("garbage.png", std::string(100, 'x'));

    Textures& textures = display.textures();
    const TexturePtr both = textures.load(path("both.png"));
    // The fixture's screen takes the "-ipad" file. Its 8 by 4 pixels are reported as 4 by 2 units,
    // so layout does not depend on the variant chosen.
    EXPECT_EQ(both->pixelSize(), (PixelSize{8, 4}));
    EXPECT_EQ(both->size(), (Size{4, 2}));
    EXPECT_EQ(both, textures.load(path("both.png")));
    EXPECT_EQ(textures.load(path("plain.png"))->size(), (Size{4, 2}));
    // An exact load takes the file as named and does not scale its size: 8 pixels are 8 units.
    EXPECT_EQ(textures.loadExact(path("both-ipad.png"))->size(), (Size{8, 4}));
    for (const char* name : {"missing.png", "short.png", "garbage.png"})
        EXPECT_EQ(textures.load(path(name)), nullptr) << name;
}

TEST_F(DisplayTest, OnlyTexturesLoadedAheadAreOfferedForDecoding) {
    const auto path = [&](const char* name) { return (directory.path() / name).string(); };
    for (const char* name : {"ahead.png", "later.png", "both.png"}) Bitmap({2, 2}).save(path(name));
    // Textures that became fresh earlier are taken out first, so the lists compared below hold
    // only those of this test.
    Textures& textures = display.textures();
    (void)textures.takeFresh();

    const TexturePtr ahead = textures.load(path("ahead.png"));
    const TexturePtr later = textures.loadExact(path("later.png"), Preparation::OnFirstDraw);
    const TexturePtr both = textures.load(path("both.png"), Preparation::OnFirstDraw);
    EXPECT_EQ(textures.takeFresh(), std::vector<TexturePtr>{ahead});
    EXPECT_TRUE(textures.takeFresh().empty()) << "each is offered once";

    // Loading again without the first-draw preparation returns the same texture but makes it due
    // for decoding. The one already offered is not offered a second time.
    EXPECT_EQ(textures.load(path("both.png")), both);
    EXPECT_EQ(textures.load(path("ahead.png")), ahead);
    EXPECT_EQ(textures.takeFresh(), std::vector<TexturePtr>{both})
        << "one loaded for its first draw, then ahead, is offered then";
    EXPECT_TRUE(textures.takeFresh().empty());
}

/// A picture decoded before the engine was made, as the window's launch picture is, is drawn from those
/// pixels when its texture is loaded for the same file, and only then.
TEST_F(DisplayTest, ATextureOfAFileDecodedAheadIsDrawnFromThosePixels) {
    // The file is red and the pixels decoded ahead are blue, so the colour drawn tells which
    // source was used.
    constexpr Pixel kRed{255, 0, 0, 255};
    constexpr Pixel kBlue{0, 0, 255, 255};
    const auto path = [&](const char* name) { return directory.path() / name; };
    for (const char* name : {"launch.png", "other.png"}) Bitmap({4, 4}, kRed).save(path(name));
    const auto ahead = [&](const char* name) {
        std::promise<Bitmap> decoded;
        // The value is set before the future is handed over, so it is ready at once and stays
        // valid after the promise is gone.
        decoded.set_value(Bitmap({4, 4}, kBlue));
        return DecodedAhead{path(name), decoded.get_future()};
    };
    const auto shownOf = [&](const TexturePtr& texture) {
        // Drawn at 40 by 40 units in the middle of the screen, so the centre pixel read below lies
        // well inside the image, away from its edges.
        const auto image = display.create<Image>(texture, Size{40, 40});
        image->setPosition(display.screen().center());
        const Bitmap picture = Offscreen(display).capture();
        image->removeSelf();
        return picture.at(picture.width() / 2, picture.height() / 2);
    };
    const TexturePtr launch = display.textures().load(path("launch.png").string(), ahead("launch.png"));
    EXPECT_EQ(shownOf(launch), kBlue);
    EXPECT_EQ(display.textures().load(path("launch.png").string()), launch);
    // The decoded picture names another path than the one loaded, so it is ignored and the red
    // file is read.
    EXPECT_EQ(shownOf(display.textures().load(path("other.png").string(), ahead("launch.png"))), kRed)
        << "pixels of another file";
}

}  // namespace
}  // namespace engine
