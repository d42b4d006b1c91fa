/*
 * Draws small scenes offscreen and checks the captured pixels, the draw list and the renderer's
 * counters. Each test puts nodes on the fixture's display, and RendererTest::at captures the frame
 * and reads one pixel by content coordinates, compared through Near. Tests of batches, cutting and
 * hiding often draw once to get textures uploaded and examine a later frame. Where drawing takes a
 * short cut, such as leaving out hidden pixels or redrawing in parts, the result is held against a
 * picture made the long way.
 */
#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Offscreen.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "support/EngineFixture.hpp"
#include "support/KeptFrame.hpp"

namespace engine {

// GoogleTest finds this by the namespace of Pixel, so it must stay outside the unnamed namespace.
// It leaves out alpha, which Near does not compare either.
void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("({}, {}, {})", pixel.r, pixel.g, pixel.b);
}

namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kLit{255, 255, 255, 255};
constexpr Pixel kDark{0, 0, 0, 255};

// Allows each colour channel to be off by 4, which takes up rounding in blending and colour
// conversion. Alpha is ignored.
MATCHER_P(Near, wanted, testing::PrintToString(wanted)) {
    return std::abs(arg.r - wanted.r) <= 4 && std::abs(arg.g - wanted.g) <= 4 &&
           std::abs(arg.b - wanted.b) <= 4;
}

/// 20 by 20 units, its left half one colour and its right half another.
TexturePtr halves(Pixel left, Pixel right) {
    // The colours are captured by value, as the picture is decoded after this function has
    // returned.
    return std::make_shared<Texture>(PixelSize{20, 20}, 1, [=] {
        Bitmap bitmap({20, 20});
        for (int i = 0; i < 400; ++i) bitmap.at(i % 20, i / 20) = i % 20 < 10 ? left : right;
        return bitmap;
    });
}

/// A letterboxed screen of two pixels a unit, so that content and pixel coordinates differ in every way.
class RendererTest : public support::EngineFixture {
protected:
    RendererTest() : EngineFixture({960, 720}) {}

    // Two pixels make a unit, and the content starts 20 units below the top of the window: (115,
    // -15) reads pixel (230, 10), on the upper bar. Valid points run from 0 to below 480 across
    // and from -20 to below 340 down. Each call captures anew, so it sees changes made since the
    // last.
    Pixel at(double x, double y) {
        return offscreen.capture().at(static_cast<int>(x * 2), static_cast<int>((y + 20) * 2));
    }
    std::shared_ptr<Rect> rect(const Box& box, const Color& color = kWhite) {
        auto made = display.create<Rect>(box);
        made->setFillColor(color);
        return made;
    }

    Offscreen offscreen{display};
};

TEST_F(RendererTest, NestsTransformsAlphaAndTintAndDrawsOnTheBars) {
    const auto group = display.create<Group>();
    group->setPosition({100, -10});
    group->setScale({-2, 1});
    const auto image = group->add<Image>(halves(kLit, kBlue));
    // The scale of -2 mirrors the image and doubles its width. Content x 115 is (115 - 100) / -2 =
    // -7.5 within the group, in the left half; 85 is 7.5, in the right half; and 121 is -10.5,
    // just outside.
    EXPECT_THAT(at(115, -15), Near(kLit));
    EXPECT_THAT(at(85, -15), Near(kBlue));
    EXPECT_THAT(at(121, -15), Near(kDark));

    group->setAlpha(0.5);
    group->setFillColor({1, 1, 0});
    image->setFillColor({1, 0.5, 1});
    // White times both tints and half alpha over black: red 1 * 1 * 0.5, green 1 * 0.5 * 0.5, blue
    // 0.
    EXPECT_THAT(at(115, -15), Near(Pixel{128, 64, 0}));

    image->removeSelf();
    EXPECT_THAT(at(115, -15), Near(kDark));
}

TEST_F(RendererTest, TrimmedPixelsLieWithinTheirUntrimmedBox) {
    // The sheet is 40 units wide on a picture of 20 pixels, so the frame from 24 to 34 takes
    // columns 12 to 17, which are blue. Placed 30 from the left of a box 39 wide, its 10 units
    // reach 40, one beyond the box.
    const auto sheet = std::make_shared<ImageSheet>(
        halves(kRed, kBlue), Size{40, 40}, std::vector<SheetFrame>{{{24, 0, 34, 10}, {39, 40}, {30, 0}}});
    display.create<Image>(sheet, 0U)->setAnchor({0, 0});
    EXPECT_THAT(at(29, 5), Near(kDark));
    EXPECT_THAT(at(39.5, 5), Near(kBlue)) << "they may overhang it";
    EXPECT_THAT(at(35, 11), Near(kDark));
}

TEST_F(RendererTest, BlendsAndDrainsColour) {
    rect({0, 0, 100, 100}, {0.5, 0.5, 0});
    const auto top = rect({0, 0, 100, 100}, {0.25, 1, 0.5});
    for (const auto& [mode, expected] :
         std::vector<std::pair<BlendMode, Pixel>>{{BlendMode::Normal, {64, 255, 128}},
                                                  {BlendMode::Add, {191, 255, 128}},
                                                  {BlendMode::Multiply, {32, 128, 0}},
                                                  {BlendMode::Screen, {159, 255, 128}}}) {
        top->setBlendMode(mode);
        EXPECT_THAT(at(50, 50), Near(expected));
    }
    const auto image = display.create<Image>(halves(kRed, {255, 255, 255, 0}));
    image->setGreyscale(true);
    image->setPosition({200, 50});
    // Grey weighs the channels by brightness, so full red becomes about 0.3 * 255 = 76 and not a
    // third of 255. The other half is white with no alpha, and must stay unseen.
    EXPECT_THAT(at(195, 50), Near(Pixel{76, 76, 76}));
    EXPECT_THAT(at(205, 50), Near(kDark));
}

TEST_F(RendererTest, FillsWrapScaleShiftAndTurn) {
    const auto filled = rect({0, 0, 100, 100});
    const auto stripes = [&](const TextureFill& fill) {
        filled->setFill(fill);
        const Bitmap picture = offscreen.capture();
        std::string seen;
        // Samples ten points, at 5, 15, up to 95 units across the rectangle, along one row 10
        // units below its top.
        for (int x = 10; x < 200; x += 20) seen += picture.at(x, 60).r > 128 ? 'r' : 'b';
        return seen;
    };
    const TexturePtr texture = halves(kRed, kBlue);
    // At scale 0.2 the picture covers 40 to 60, in the middle of the rectangle. Without wrapping
    // its edge colours run on to both sides; repeated, it starts again every 20 units; mirrored,
    // each second copy is turned round, which puts equal colours side by side.
    EXPECT_EQ(stripes({.texture = texture, .scale = {0.2, 1}}), "rrrrrbbbbb");
    EXPECT_EQ(stripes({.texture = texture, .wrapX = Wrap::Repeat, .scale = {0.2, 1}}), "rbrbrbrbrb");
    EXPECT_EQ(stripes({.texture = texture, .wrapX = Wrap::MirroredRepeat, .scale = {0.2, 1}}), "rbbrrbbrrb");
    // An offset of 0.3 moves the picture to the left, so the change of colour goes from 50 to 20
    // and two samples stay red.
    EXPECT_EQ(stripes({.texture = texture, .offset = {0.3, 0}}), "rrbbbbbbbb");
    EXPECT_EQ(stripes({.texture = texture, .rotation = 90}), "rrrrrrrrrr");
    // The region is the blue half alone. Repeating has to wrap within it: wrapping over the whole
    // texture would bring in red.
    EXPECT_EQ(
        stripes({.texture = texture, .region = {0.5, 0, 1, 1}, .wrapX = Wrap::Repeat, .scale = {0.1, 1}}),
        "bbbbbbbbbb");

    filled->setFill(GradientFill{{1, 0, 0}, {0, 0, 1}, GradientFill::Direction::Up});
    // The gradient starts with red at the bottom, y 100. At 75 a quarter of the way is done: 0.75
    // red and 0.25 blue.
    EXPECT_THAT(at(50, 75), Near(Pixel{191, 0, 64}));
    filled->setCornerOffset(Rect::Vertex::TopRight, {100, 0});
    // Moving the corner by 100 stretches the top edge to x 200, so a point that lay outside is now
    // covered.
    EXPECT_THAT(at(190, 0.5), Near(kBlue));
}

TEST_F(RendererTest, MasksMoveWithTheirNodeAndNest) {
    const auto group = display.create<Group>();
    group->setPosition({100, 100});
    const auto masked = group->add<Rect>(Size{100, 100});
    masked->setMask({.texture = halves(kLit, kDark), .position = {20, 0}});
    // The mask is 20 units wide round x 120 and y 100. The point at y 120 lies below it and is lit
    // all the same, because the mask's edge carries on beyond its picture.
    EXPECT_THAT(at(115, 120), Near(kLit));
    EXPECT_THAT(at(125, 120), Near(kDark));

    group->setMask({.texture = halves(kLit, kDark), .scale = {5, 5}, .rotation = 90});
    // The group's mask, turned by 90 degrees, lets through what is above y 100. The rectangle's
    // own mask still ends at x 120, so of the three points just the one at (115, 80) passes both.
    EXPECT_THAT(at(115, 120), Near(kDark));
    EXPECT_THAT(at(115, 80), Near(kLit));
    EXPECT_THAT(at(125, 80), Near(kDark));
}

TEST_F(RendererTest, DrawsShapesAndStrokes) {
    const auto circle = display.create<Circle>(40.0);
    circle->setPosition({50, 50});
    circle->setStrokeWidth(6);
    circle->setStrokeColor({1, 0, 0});
    display.create<RoundedRect>(Size{80, 80}, 30.0)->setPosition({150, 50});
    // A notch runs from the top corners down to (40, 60), which makes the outline concave. A plain
    // fan of triangles from the first point would fill the notch, and the dark check at (250, 40)
    // would find it lit.
    const std::vector<Vec2> notched{{0, 0}, {0, 80}, {80, 80}, {80, 0}, {40, 60}};
    display.create<Polygon>(notched)->setPosition({250, 50});
    const auto line = display.create<Line>(std::vector<Vec2>{{300, 10}, {400, 10}, {400, 90}});
    line->setStrokeWidth(4);

    for (const Vec2 lit : {Vec2{50, 50}, {112, 50}, {215, 40}, {250, 80}, {350, 10}, {401, 50}}) {
        EXPECT_THAT(at(lit.x, lit.y), Near(kLit)) << lit.x;
    }
    // The last point, (350, 50), is the middle of the edge that would join the line's ends, from
    // (400, 90) to (300, 10). It is dark as long as the line is neither closed nor filled.
    for (const Vec2 dark : {Vec2{12, 12}, {112, 12}, {250, 40}, {350, 50}}) {
        EXPECT_THAT(at(dark.x, dark.y), Near(kDark)) << dark.x;
    }
    // This is 41 units from the circle's centre, so the stroke must reach past the radius of 40.
    EXPECT_THAT(at(91, 50), Near(kRed));
}

TEST_F(RendererTest, TextIsAlignedAndEquallySharpWhereverItLies) {
    const auto text = display.create<Text>(
        TextOptions{.text = "Hl", .fontSize = 30, .width = 200, .align = TextAlign::Right});
    // Counts pixels at full white, which measures sharpness: a stem that falls between two pixels
    // splits its light over both and leaves fewer of them at 255.
    const auto fullyLit = [&](int fromX, int toX) {
        const Bitmap picture = offscreen.capture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = fromX; x < toX; ++x) count += picture.at(x, y).r == 255 ? 1 : 0;
        }
        return count;
    };
    text->setPosition({100, 100});
    // The text box covers pixels 0 to 400, and two letters aligned right leave its first 300
    // columns free of full white.
    EXPECT_EQ(fullyLit(0, 300), 0);
    const int sharp = fullyLit(300, 410);
    EXPECT_GT(sharp, 100);
    // A shift of 0.2 and 0.3 units is 0.4 and 0.6 of a pixel. The count stays equal only if glyphs
    // are set on whole pixels.
    text->setPosition({100.2, 100.3});
    EXPECT_EQ(fullyLit(300, 410), sharp);
}

TEST_F(RendererTest, BatchesOneTextureAndSkipsWhatCannotBeSeen) {
    const TexturePtr texture = halves(kRed, kBlue);
    for (int i = 0; i < 20'000; ++i) {
        const auto image = display.create<Image>(texture);
        // The first hundred images are on the screen. The others sit at x 1000, beyond its right
        // edge at 480, and must add no vertices: 100 * 4 = 400.
        image->setPosition({i < 100 ? 50.0 + i : 1000, 50});
        // Normal and Add alternate from one image to the next, yet all are expected in a single
        // batch.
        if (i % 2 == 0) image->setBlendMode(BlendMode::Add);
    }
    offscreen.draw();
    EXPECT_EQ(offscreen.drawList().batches().size(), 1U);
    EXPECT_EQ(offscreen.drawList().vertices().size(), 400U);
    EXPECT_EQ(offscreen.renderer().uploadCount(), 1U);

    for (const NodePtr& image : display.stage().children()) {
        // Brings all 20,000 images into view as specks, so with four corners each there are 80,000
        // vertices to number. The image added next is drawn last, and would suffer first if the
        // numbering wrapped.
        image->setScale(0.01);
        image->setX(300);
    }
    display.create<Image>(texture)->setPosition({20, 20});
    EXPECT_THAT(at(15, 20), Near(kRed)) << "more vertices than one batch can number";

    rect(display.screen().visible);
    offscreen.draw();
    // The white rectangle covers the screen and is opaque, so its own four corners are all that is
    // left to draw.
    EXPECT_EQ(offscreen.drawList().vertices().size(), 4U);
}

TEST_F(RendererTest, AnOpaqueFrameOfASheetThatFillsTheScreenHidesWhatLiesBeneathIt) {
    // A blue frame in a sheet whose edge of two pixels is clear.
    const auto sheet = std::make_shared<Texture>(PixelSize{20, 20}, 1, [] {
        Bitmap bitmap({20, 20});
        for (int y = 2; y < 18; ++y) {
            for (int x = 2; x < 18; ++x) bitmap.at(x, y) = kBlue;
        }
        return bitmap;
    });
    rect({0, 0, 100, 100}, {1, 0, 0});
    const auto cover = rect(display.screen().visible);
    struct Case {
        Box region;
        bool hides;
    };
    // The clear edge is 2 of 20 pixels, so the region from 0.1 to 0.9 is just the opaque part.
    // Starting at 0.05 or ending at 0.95 lets in one clear column or row, and the red rectangle
    // below must then be drawn as a second batch.
    for (const auto& [region, hides] : {Case{{0.1, 0.1, 0.9, 0.9}, true}, Case{{0.05, 0.1, 0.9, 0.9}, false},
                                        Case{{0.1, 0.1, 0.9, 0.95}, false}, Case{kWholeTexture, false}}) {
        SCOPED_TRACE(testing::Message() << region.xMin << " " << region.yMax);
        cover->setFill(TextureFill{.texture = sheet, .region = region});
        offscreen.draw();  // which uploads the sheet
        offscreen.draw();
        EXPECT_EQ(offscreen.drawList().batches().size(), hides ? 1U : 2U);
        EXPECT_EQ(offscreen.drawList().batches().back().opaque, hides);
        if (hides) {
            EXPECT_THAT(at(50, 50), Near(kBlue));
        }
    }
}

/// A whole picture drawn as its two triangles, as every sprite was before sprites were cut to what shows.
class UncutImage final : public Image {
public:
    UncutImage(Display& display, TexturePtr texture)
        : Image(display, texture), texture_(std::move(texture)) {}

protected:
    // Does without the cutting that Image does, while applying the same transform, tint and
    // material, so that a difference in the picture can come from the cut alone. It centres the
    // box on the node and so suits nodes that keep the default anchor, as those in the test below
    // do.
    void draw(DrawList& list, const DrawState& state) const override {
        Material material = state.material;
        material.texture = texture_.get();
        const Box box = Box::around({}, texture_->size());
        const Color color = state.color * fillColor();
        const std::array<Corner, 4> corners{
            Corner{state.transform.apply({box.xMin, box.yMin}), {0, 0}, color},
            Corner{state.transform.apply({box.xMax, box.yMin}), {1, 0}, color},
            Corner{state.transform.apply({box.xMax, box.yMax}), {1, 1}, color},
            Corner{state.transform.apply({box.xMin, box.yMax}), {0, 1}, color}};
        // The corners go round the box, and both triangles share the diagonal from corner 0 to
        // corner 2.
        constexpr std::array<DrawList::Index, 6> kTwoTriangles{0, 1, 2, 0, 2, 3};
        list.addTriangles(material, corners, kTwoTriangles);
    }

private:
    TexturePtr texture_;
};

TEST_F(RendererTest, ASpriteIsCutToWhatOfItCanShowAndPaintsAsIfWhole) {
    // A disc with a soft edge in the middle of a clear picture, and a sheet of it with a clear frame.
    const auto disc = std::make_shared<Texture>(PixelSize{40, 30}, 1, [] {
        Bitmap bitmap({40, 30});
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Distance inside a circle of radius 9 round (22, 14), measured from pixel
                // centres. Alpha grows by 80 for each pixel inwards: 1 inside gives 80, and from
                // about 3.2 inside it is full.
                const double edge = 9 - std::hypot(x + 0.5 - 22, y + 0.5 - 14);
                const auto alpha = static_cast<std::uint8_t>(std::clamp(edge * 80, 0.0, 255.0));
                bitmap.at(x, y) = {static_cast<std::uint8_t>(6 * x), 200, static_cast<std::uint8_t>(8 * y),
                                   alpha};
            }
        }
        return bitmap;
    });
    struct Placing {
        Vec2 position;
        double degrees;
        BlendMode mode;
    };
    std::vector<Placing> placings;
    for (const BlendMode mode : {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen}) {
        for (const double degrees : {0.0, 21.5, 120.0}) {
            const auto i = static_cast<double>(placings.size());
            // Sets the twelve placings in rows of four. Number 5, for example, lies at 30.25 + 55
            // = 85.25 and 22.4 + 36 = 58.4. The fractions keep edges off pixel borders.
            placings.push_back(
                {{30.25 + 55 * std::fmod(i, 4), 22.4 + 36 * std::floor(i / 4)}, degrees, mode});
        }
    }
    const auto paint = [&](const std::function<NodePtr()>& make) {
        // Each run starts from an empty stage and the same backdrop, half of it translucent, so
        // that the two captures differ in the kind of sprite alone.
        display.stage().removeChildren();
        rect({0, 0, 240, 60}, {0.2, 0.4, 0.9});
        rect({0, 60, 240, 120}, {0.9, 0.7, 0.1, 0.6});
        for (const Placing& placing : placings) {
            const NodePtr node = make();
            node->setPosition(placing.position);
            node->setRotation(placing.degrees);
            node->setScale({1.3, 0.9 + placing.degrees / 200});
            node->setBlendMode(placing.mode);
            node->setFillColor({1, 0.8, 0.9, 0.85});
        }
        offscreen.draw();  // which uploads the picture
        return offscreen.capture();
    };
    const Bitmap whole = paint([&] { return display.create<UncutImage>(disc); });
    const Bitmap cut = paint([&] { return display.create<Image>(disc); });
    const std::size_t vertices = offscreen.drawList().vertices().size();
    // The two rectangles of the backdrop have 8 vertices. Twelve uncut sprites would add 48, so
    // more than 56 shows that sprites are drawn with finer outlines than a box.
    EXPECT_GT(vertices, 8 + 4 * placings.size()) << "the disc's corners are left out";

    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const Pixel a = whole.at(x, y);
            const Pixel b = cut.at(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    // The corners of the triangles differ, which may round a pixel the other way.
    EXPECT_LE(worst, 1);

    // The first frame ends at (10, 8), more than 9 pixels from the disc's centre, and so is wholly
    // clear. The second holds the entire disc with a clear margin round it.
    const auto sheet = std::make_shared<ImageSheet>(
        disc, Size{40, 30}, std::vector<SheetFrame>{{{0, 0, 10, 8}}, {{10, 2, 36, 28}}});
    display.create<Image>(sheet, 0U)->setPosition({100, 100});
    offscreen.draw();
    EXPECT_EQ(offscreen.drawList().vertices().size(), vertices) << "a clear frame draws nothing";
    display.create<Image>(sheet, 1U)->setPosition({100, 100});
    offscreen.draw();
    EXPECT_GT(offscreen.drawList().vertices().size(), vertices + 4) << "a frame is cut within its sheet";
}

TEST_F(RendererTest, PixelsThatAnOpaqueSpriteHidesAreLeftOutToTheSamePicture) {
    // A tile with an opaque middle, a soft edge and clear corners, in colours that vary from pixel to pixel.
    const auto tile = std::make_shared<Texture>(PixelSize{40, 30}, 1, [] {
        Bitmap bitmap({40, 30});
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Falls off linearly from the middle in both directions, which gives a diamond.
                // Alpha is full where this is at least 2.84, and zero from about 17 pixels to the
                // side or 12 up or down.
                const double edge = 12 - std::abs(x + 0.5 - 20) / 1.4 - std::abs(y + 0.5 - 15);
                const auto alpha = static_cast<std::uint8_t>(std::clamp(edge * 90, 0.0, 255.0));
                bitmap.at(x, y) = {static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(255 - 7 * y),
                                   static_cast<std::uint8_t>(3 * x + 4 * y), alpha};
            }
        }
        return bitmap;
    });
    struct Placing {
        double degrees;
        double scale;
        Color tint;
        BlendMode mode;
        bool greyscale;
        bool hides;  ///< whether it is drawn opaque where its picture is
    };
    const Color kPink{1, 0.8, 0.9};
    // A tile is expected to hide when its blend mode is Normal and its tint has full alpha.
    // Greyscale, a coloured tint, turning and scaling do not change that.
    const std::vector<Placing> placings{
        {0, 1, kWhite, BlendMode::Normal, false, true},
        {21.5, 1.3, kPink, BlendMode::Normal, false, true},
        {0, 0.6, kWhite, BlendMode::Normal, true, true},
        {120, 2.2, kWhite, BlendMode::Normal, false, true},
        {45, 1, {1, 1, 1, 0.7}, BlendMode::Normal, false, false},
        {10, 1.5, kWhite, BlendMode::Add, false, false},
        {0, 1.7, kWhite, BlendMode::Multiply, false, false},
        {-30, 1.1, kWhite, BlendMode::Screen, false, false},
        {90, 0.9, kPink, BlendMode::Normal, false, true},
        {0, 3.1, kWhite, BlendMode::Normal, false, true},
    };
    rect({0, 0, 240, 60}, {0.2, 0.4, 0.9});
    rect({0, 60, 240, 120}, {0.9, 0.7, 0.1, 0.6});
    // Drawing order counts from 0. The two backdrop rectangles are 0 and 1, tile i is 2 + i, and
    // the masked tile, the last, is 12.
    constexpr std::uint32_t kBeforeTiles = 2;
    std::vector<NodePtr> tiles;
    for (std::size_t i = 0; i < placings.size(); ++i) {
        const Placing& placing = placings[i];
        const auto image = display.create<Image>(tile);
        // Each overlaps the one before it.
        image->setPosition({40.3 + 17.5 * static_cast<double>(i), 30.6 + 6.1 * static_cast<double>(i % 4)});
        image->setRotation(placing.degrees);
        image->setScale({placing.scale, placing.scale * 0.9});
        image->setFillColor(placing.tint);
        image->setBlendMode(placing.mode);
        image->setGreyscale(placing.greyscale);
        tiles.push_back(image);
    }
    // Over it all, a tile under a mask, which shows only part of it.
    const auto masked = display.create<Image>(tile);
    masked->setPosition({120, 60});
    masked->setScale({2, 2});
    masked->setMask({.texture = halves(kLit, kDark)});
    offscreen.draw();  // which uploads the tile and the mask

    offscreen.draw();
    // One entry for each tile and one for the masked tile at the end. A tile may have several
    // hiders, which all set the same entry.
    std::vector<bool> hid(placings.size() + 1, false);
    for (const DrawList::Hider& hider : offscreen.drawList().hiders()) {
        // Guards the unsigned subtraction below, and also demands that neither backdrop rectangle
        // is listed as a hider.
        ASSERT_GE(hider.order, kBeforeTiles);
        hid.at(hider.order - kBeforeTiles) = true;
    }
    for (std::size_t i = 0; i < placings.size(); ++i) EXPECT_EQ(hid[i], placings[i].hides) << "tile " << i;
    EXPECT_FALSE(hid.back()) << "a masked tile hides nothing";

    // Full redraw makes each capture paint everything. Otherwise the second could keep pixels of
    // the first, and the comparison would prove little.
    offscreen.renderer().setRedraw(Redraw::Full);
    const Bitmap skipped = offscreen.capture();
    offscreen.renderer().setHidden(Hidden::Painted);
    const Bitmap painted = offscreen.capture();
    offscreen.renderer().setHidden(Hidden::Skipped);
    // Skipping hidden pixels may save work but must not alter a single one, so no tolerance is
    // given here.
    EXPECT_EQ(support::differingPixels(skipped, painted), 0);

    // Redrawn in parts round a tile that moves over the others, and one that goes.
    offscreen.renderer().setRedraw(Redraw::Partial);
    // Partial redraw builds on a kept frame, so one is drawn before anything changes. The next
    // draw then has to repair the places that the three tiles left as well as those they now
    // cover.
    offscreen.draw();
    tiles[3]->translate({-23.7, 4.2});
    tiles[9]->setRotation(13);
    tiles[1]->removeSelf();
    offscreen.draw();
    EXPECT_TRUE(offscreen.renderer().redrawn()) << "only part is drawn again";
    EXPECT_TRUE(support::keptFrameIsWhole(offscreen));
}

TEST_F(RendererTest, AnOpaqueSpriteWithWindowsHidesOnEverySideOfThemAndNotWithin) {
    // Opaque but for two clear windows side by side, so that the rows across them are solid in three runs.
    constexpr std::array<Box, 2> kWindows{Box{12, 8, 22, 30}, Box{36, 8, 46, 30}};
    const auto wall = std::make_shared<Texture>(PixelSize{60, 40}, 1, [&] {
        Bitmap bitmap({60, 40});
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool clear = std::ranges::any_of(kWindows, [&](const Box& w) {
                    // Tests pixel centres, so a window from 12 to 22 clears columns 12 to 21.
                    return w.contains({x + 0.5, y + 0.5});
                });
                bitmap.at(x, y) = {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(6 * y), 90,
                                   static_cast<std::uint8_t>(clear ? 0 : 255)};
            }
        }
        return bitmap;
    });
    rect({0, 0, 240, 120}, {0.9, 0.1, 0.1});
    rect({0, 50, 240, 70}, {0.1, 0.8, 0.3});
    const auto upright = display.create<Image>(wall);
    upright->setPosition({100, 60});  // its pixels from (70, 40)
    const auto turned = display.create<Image>(wall);
    turned->setPosition({150.3, 55.7});
    turned->setRotation(27);
    turned->setScale({1.6, 1.2});
    offscreen.draw();  // which uploads the wall

    // This second frame is the one to read hiders from, now that the wall is uploaded.
    offscreen.draw();
    std::vector<Box> hiding;
    for (const DrawList::Hider& hider : offscreen.drawList().hiders()) {
        // Order 2 is the upright wall, after the two rectangles. It is not turned, so the box
        // round a hider's corners is the hider itself; for the turned wall such a box would claim
        // too much.
        if (hider.order == 2) hiding.push_back(Box::enclosing(hider.corners));
    }
    const auto hidden = [&](Vec2 at) {
        return std::ranges::any_of(hiding, [&](const Box& box) { return box.contains(at); });
    };
    // Subtracting (70, 40) gives picture coordinates: (76, 60) is column 6, row 20, beside the
    // first window. The next two are columns 29 and 53 in the same row, and (100, 42.5) is above
    // both windows.
    EXPECT_TRUE(hidden({76, 60})) << "left of the windows";
    EXPECT_TRUE(hidden({99, 60})) << "between them";
    EXPECT_TRUE(hidden({123, 60})) << "right of them";
    EXPECT_TRUE(hidden({100, 42.5})) << "above them";
    for (const Box& window : kWindows) {
        const Box within{70 + window.xMin, 40 + window.yMin, 70 + window.xMax, 40 + window.yMax};
        for (const Box& box : hiding) {
            // Strict comparisons let a hider touch a window's border. Any real overlap would
            // wrongly remove what is seen through the window.
            EXPECT_FALSE(box.xMin < within.xMax && within.xMin < box.xMax && box.yMin < within.yMax &&
                         within.yMin < box.yMax)
                << "a window at " << within.xMin;
        }
    }

    offscreen.renderer().setRedraw(Redraw::Full);
    const Bitmap skipped = offscreen.capture();
    offscreen.renderer().setHidden(Hidden::Painted);
    EXPECT_EQ(support::differingPixels(skipped, offscreen.capture()), 0);
    offscreen.renderer().setHidden(Hidden::Skipped);
    offscreen.renderer().setRedraw(Redraw::Partial);
    offscreen.draw();
    turned->translate({-31.4, 6.2});
    offscreen.draw();
    EXPECT_TRUE(support::keptFrameIsWhole(offscreen));
}

// GL's copy of a picture goes with its texture, which goes once nothing shows or holds it.
TEST_F(RendererTest, HoldsACopyOfAPictureForAsLongAsItsTextureLives) {
    // The texture is made in the call and kept by no variable here, so the image is what keeps it
    // alive.
    auto shown = display.create<Image>(halves(kRed, kBlue));
    display.create<Image>(halves(kBlue, kBlue))->setPosition({40, 0});
    offscreen.draw();
    EXPECT_EQ(offscreen.renderer().copyCount(), 2U);
    // Each copy takes 20 * 20 pixels of 4 bytes, 1600, so the two take 3200.
    EXPECT_EQ(offscreen.renderer().copyBytes(), 2U * 20 * 20 * sizeof(Pixel));

    // Three holds must end before the texture can go: the stage's, this variable's, and what the
    // engine keeps until its next step. The draw that follows is when the renderer's counts are
    // expected to drop.
    shown->removeSelf();
    shown.reset();
    engine.step();  // which frees what was removed
    offscreen.draw();
    EXPECT_EQ(offscreen.renderer().copyCount(), 1U);
    EXPECT_EQ(offscreen.renderer().copyBytes(), 20U * 20 * sizeof(Pixel));
    EXPECT_THAT(at(45, 5), Near(kBlue));
}

TEST_F(RendererTest, PreloadsAheadOfUseAndReportsAnUndecodablePictureOnce) {
    const TexturePtr good = halves(kRed, kRed);
    // Throws whenever it is decoded. It is both preloaded and drawn, and its error must still be
    // reported a single time.
    const auto bad = std::make_shared<const Texture>(PixelSize{1, 1}, 1,
                                                     []() -> Bitmap { throw std::runtime_error("bad.png"); });
    // Two uploads are awaited although three pictures are asked for, as the bad one cannot be
    // uploaded. Frames are drawn with an empty stage, so preloading must go on without any node
    // that shows the pictures.
    offscreen.renderer().preload({good, halves(kBlue, kBlue), bad});
    while (offscreen.renderer().uploadCount() < 2) offscreen.draw();

    display.create<Image>(good);
    display.create<Image>(bad, Size{100, 100});
    EXPECT_THAT(at(5, 5), Near(kRed));
    // Still two, so drawing the good picture used the copy that preloading had made.
    EXPECT_EQ(offscreen.renderer().uploadCount(), 2U);
    EXPECT_THAT(std::exchange(errors, {}), testing::ElementsAre("bad.png"));
}

/// A frame that waits for pictures decodes those that are waiting side by side, not one after another on
/// its own thread: each of these waits, a while at most, until all are being decoded at once.
TEST_F(RendererTest, DecodesThePicturesThatAFrameWaitsForSideBySide) {
    constexpr int kPictures = 4;
    // The standard lets this return 0 when the number of cores is unknown, and the test is then
    // skipped too.
    if (std::thread::hardware_concurrency() < kPictures)
        GTEST_SKIP() << "too few cores to decode four at once";
    std::mutex mutex;
    std::condition_variable changed;
    int decoding = 0;
    int most = 0;
    std::vector<TexturePtr> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures.push_back(std::make_shared<Texture>(PixelSize{2, 2}, 0.1, [&] {
            std::unique_lock lock(mutex);
            // Counts under the lock how many decoders are inside, and keeps the highest number
            // seen.
            most = std::max(most, ++decoding);
            changed.notify_all();
            // Waiting gives up the lock, so that the other decoders can enter. The condition looks
            // at most, which never falls: decoding drops as soon as one leaves, and those that
            // wake later would miss it. The limit of five seconds turns decoding one by one into a
            // failed check instead of a hang.
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return most == kPictures; });
            --decoding;
            Bitmap bitmap({2, 2});
            for (int pixel = 0; pixel < 4; ++pixel) bitmap.at(pixel % 2, pixel / 2) = kRed;
            return bitmap;
        }));
        display.create<Image>(pictures.back())->setPosition({30.0 + 40 * i, 30});
    }
    offscreen.renderer().preload(pictures);
    for (int i = 0; i < kPictures; ++i) EXPECT_THAT(at(30.0 + 40 * i, 30), Near(kRed));
    // All four pictures have been seen on the screen by now, so their decoders are done with the
    // counter and it is read without the lock.
    EXPECT_EQ(most, kPictures);
}

/// A picture that nothing decoded ahead, such as one loaded for its first draw, is decoded off the thread
/// that draws when its source may run anywhere, and on that thread when it may not.
TEST_F(RendererTest, DecodesAPictureThatNothingDecodedAheadOffTheDrawingThreadWhereItsSourceAllows) {
    for (const Texture::Decoding decoding :
         {Texture::Decoding::AnyThread, Texture::Decoding::OnDrawingThread}) {
        std::thread::id decodedOn;
        const auto picture = std::make_shared<Texture>(
            PixelSize{2, 2}, 0.1,
            [&] {
                decodedOn = std::this_thread::get_id();
                return Bitmap({2, 2}, kRed);
            },
            decoding);
        const auto image = display.create<Image>(picture);
        image->setPosition({30, 30});
        // Seeing red proves that the picture was decoded, so decodedOn has been set. Left unset it
        // would also differ from this thread, and the next check would pass for AnyThread without
        // cause.
        EXPECT_THAT(at(30, 30), Near(kRed));
        EXPECT_EQ(decodedOn != std::this_thread::get_id(), decoding == Texture::Decoding::AnyThread);
        // Clears the place for the second round, which shows a new texture at the same point.
        image->removeSelf();
    }
}

/// What a window shows while its first frame is made: the picture centred and scaled to cover it, top up.
TEST_F(RendererTest, ShowsAPictureOverTheWholeWindow) {
    constexpr Pixel kYellow{255, 255, 0, 255};
    constexpr Pixel kGreen{0, 255, 0, 255};
    // 40 by 20 pixels, which a window of 960 by 720 shows 36 times as large, from 6.7 to 33.3 across.
    Bitmap picture({40, 20});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool left = x < 20;
            const Pixel quarter = y < 10 ? (left ? kRed : kBlue) : (left ? kGreen : kLit);
            // The window cuts off 6.7 columns on each side, so the 6 yellow ones at either edge
            // must not be seen.
            picture.at(x, y) = x < 6 || x >= 34 ? kYellow : quarter;
        }
    }
    const PixelSize window = display.screen().pixels;
    ASSERT_EQ(window, (PixelSize{960, 720}));
    // The scale is the larger of 960 / 40 = 24 and 720 / 20 = 36. The picture becomes 1440 pixels
    // wide, and 240 are cut from each side.
    offscreen.renderer().showPicture(picture.covering(window));
    Bitmap shown(window);
    glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    // glReadPixels delivers the bottom row first, while a Bitmap has its top row first.
    shown.flipVertically();
    // Window pixel (100, 100) is column (240 + 100) / 36 = 9.4 and row 2.8, in the upper left
    // quarter. The other three points fall in the other quarters, which would show a picture
    // turned over either way.
    EXPECT_EQ(shown.at(100, 100), kRed);
    EXPECT_EQ(shown.at(860, 100), kBlue);
    EXPECT_EQ(shown.at(100, 620), kGreen);
    EXPECT_EQ(shown.at(860, 620), kLit);
    EXPECT_EQ(shown.at(0, 0), kRed) << "cut to the window, not fitted into it";
    EXPECT_EQ(shown.at(959, 719), kLit);

    // Made smaller, each pixel is the mean of those that it covers.
    Bitmap fine({4, 2});
    for (int i = 0; i < 8; ++i) fine.at(i % 4, i / 4) = std::array{kRed, kBlue, kGreen, kGreen}[i % 4];
    const Bitmap coarse = fine.covering({2, 1});
    // This pixel covers two red and two blue ones, so red and blue are each 127.5 on average,
    // rounded up to 128. The other covers four green ones and stays exact.
    EXPECT_EQ(coarse.at(0, 0), (Pixel{128, 0, 128, 255}));
    EXPECT_EQ(coarse.at(1, 0), kGreen);
}

}  // namespace
}  // namespace engine
