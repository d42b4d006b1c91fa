/*
 * Draws scenes off screen and checks that redrawing the changed parts leaves the same picture as
 * drawing all of it. Most tests change nodes, let keptFrameIsWhole draw and compare, and then read
 * what the renderer reports: the boxes it drew again, and how many triangles it took from a kept
 * copy of the still part beneath. That copy depends on earlier frames, so the order and number of
 * moves matter. Other tests look at the window itself through direct GL calls, and at textures
 * whose pixels are swapped in place.
 */
#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Offscreen.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "support/EngineFixture.hpp"
#include "support/KeptFrame.hpp"

namespace engine {
namespace {

TexturePtr stripes(int width, int height, Pixel one, Pixel other) {
    // The pixels are made by a function handed to the texture; it captures by value, as it can run
    // after this call has returned.
    return std::make_shared<Texture>(PixelSize{width, height}, 1, [=] {
        Bitmap bitmap({width, height});
        for (int y = 0; y < height; ++y) {
            // Blocks of 3 by 5 pixels alternate: (0, 0) gives 0 and so the second colour, (3, 0)
            // gives 1 and so the first.
            for (int x = 0; x < width; ++x) bitmap.at(x, y) = (x / 3 + y / 5) % 2 ? one : other;
        }
        return bitmap;
    });
}

/// A letterboxed screen, so that the kept frame is smaller than the window and lies within it.
class PartialRedrawTest : public support::EngineFixture {
protected:
    // At 2 pixels a unit the 480 by 320 content fills 960 by 640, which leaves 80 rows for the
    // bars.
    PartialRedrawTest() : EngineFixture({960, 720}) {}

    /// Also notes what the partial frame drew again.
    testing::AssertionResult keptFrameIsWhole() {
        offscreen.renderer().setRedraw(Redraw::Partial);
        offscreen.draw();
        // Both are read before the comparison, which draws again and would replace them.
        redrawn = offscreen.renderer().redrawn();
        copiedBeneath = offscreen.renderer().copiedBeneath();
        // Drawn again, the same list damages nothing, so the kept frame is what the partial frame left.
        return support::keptFrameIsWhole(offscreen);
    }
    /// The share of the screen that the last partial frame drew again.
    [[nodiscard]] double redrawnShare() const {
        // No list means that everything was drawn, which is not the same as an empty list, where
        // nothing was.
        if (!redrawn) return 1;
        long area = 0;
        // Overlapping boxes count twice, so the share can come out too high but not too low.
        for (const PixelBox& region : *redrawn) area += region.area();
        const PixelSize pixels = display.screen().pixels;
        return static_cast<double>(area) / (static_cast<double>(pixels.width) * pixels.height);
    }

    /// A ground, a picture on it and a shade over both, which stay, beneath a figure that moves and a circle.
    struct StillScene {
        std::shared_ptr<Rect> ground;
        std::shared_ptr<Image> striped;
        std::shared_ptr<Rect> shade;
        std::shared_ptr<Image> figure;
        std::shared_ptr<Circle> above;
    };
    StillScene stillScene() {
        // Braces evaluate their members from left to right, so the nodes are created, and stacked,
        // from the bottom up.
        StillScene scene{display.create<Rect>(Box{0, 0, 480, 320}),
                         display.create<Image>(stripes(160, 100, {255, 255, 0, 255}, {0, 0, 128, 128})),
                         display.create<Rect>(Box{0, 0, 480, 320}),
                         display.create<Image>(stripes(40, 60, {255, 0, 0, 255}, {255, 255, 255, 255})),
                         display.create<Circle>(30)};
        scene.ground->setFillColor({0.2, 0.5, 0.3});
        scene.striped->setPosition({150, 120});
        scene.shade->setFillColor({0.1, 0, 0.2, 0.5});
        scene.figure->setPosition({120, 100});
        scene.above->setFillColor({1, 1, 1, 0.6});
        scene.above->setPosition({140, 130});
        return scene;
    }

    Offscreen offscreen{display};
    std::optional<std::vector<PixelBox>> redrawn;
    std::size_t copiedBeneath = 0;
};

TEST_F(PartialRedrawTest, TheKeptFrameEqualsAWholeRedrawAfterEveryChange) {
    const auto back = display.create<Rect>(Box{0, 0, 480, 320});
    back->setFillColor({0.2, 0.3, 0.4});
    const auto group = display.create<Group>();
    group->setPosition({200, 150});
    const auto striped = group->add<Image>(stripes(60, 40, {255, 255, 0, 255}, {0, 128, 0, 128}));
    const auto circle = group->add<Circle>(25);
    circle->setFillColor({1, 0, 0, 0.7});
    circle->setPosition({30, 10});
    const auto masked = display.create<Rect>(Box{300, 40, 380, 120});
    masked->setMask({.texture = stripes(20, 20, {255, 255, 255, 255}, {0, 0, 0, 255})});
    const auto label = display.create<Text>(TextOptions{.text = "Taffy", .fontSize = 24});
    label->setPosition({100, 250});
    const auto lone = display.create<Rect>(Box{400, 200, 440, 240});
    ASSERT_TRUE(keptFrameIsWhole());
    EXPECT_FALSE(redrawn) << "the first frame draws everything";

    struct Change {
        std::string name;
        std::function<void()> make;
        bool partial = true;  ///< whether it leaves most of the screen alone
    };
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"a move",
         [&] {
             circle->translate({7.3, -2.1});
         }},
        {"a move of a group",
         [&] {
             group->translate({-11, 4.5});
         }},
        {"a tint",
         [&] {
             striped->setFillColor({1, 0.5, 0.5});
         }},
        {"a fade", [&] { group->setAlpha(0.4); }},
        {"a turn and a scale",
         [&] {
             striped->setRotation(20), striped->setScale({1.3, 0.8});
         }},
        {"a blend mode", [&] { circle->setBlendMode(BlendMode::Add); }},
        {"a moved mask",
         [&] {
             // Written straight into the mask, past the setters of the node; the change must still
             // be noticed.
             masked->mask()->position = {5, 3};
         }},
        {"a new text", [&] { label->setText("Toffee!"); }},
        {"bringing to the front", [&] { circle->toBack(), group->toFront(); }},
        {"sending to the back", [&] { group->toBack(), back->toBack(); }},
        {"a hiding", [&] { group->setVisible(false); }},
        {"a showing", [&] { group->setVisible(true); }},
        {"a new node",
         [&] {
             display.create<Circle>(12)->setPosition({50, 60});
         }},
        {"a removal", [&] { lone->removeSelf(); }},
        {"a removal of a group", [&] { group->removeSelf(); }},
        {"a fade of the whole screen",
         [&] {
             // Larger than the screen on all sides, so everything changes and the share is not
             // checked.
             display.overlay().add<Rect>(Box{-100, -100, 600, 500})->setFillColor({0, 0, 0, 0.5});
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The changes build on one another: each starts from the picture the last one left, so
        // their order matters, as with hiding, showing and removing the group.
        change.make();
        EXPECT_TRUE(keptFrameIsWhole());
        if (change.partial) {
            EXPECT_LT(redrawnShare(), 0.5);
        }
        display.endFrame();
    }
}

TEST_F(PartialRedrawTest, WhatMovesOverAStillPartIsDrawnOverACopyOfIt) {
    const StillScene scene = stillScene();
    const auto& ground = scene.ground;
    const auto& striped = scene.striped;
    const auto& shade = scene.shade;
    const auto& figure = scene.figure;
    const auto& above = scene.above;
    ASSERT_TRUE(keptFrameIsWhole());
    // Three indices make a triangle, the unit in which copies are counted.
    const std::size_t all = offscreen.drawList().indices().size() / 3;

    // The first move shows where the still part ends; the next ones draw only what lies above it.
    for (int move = 0; move < 4; ++move) {
        SCOPED_TRACE(move);
        figure->translate({3.5, 1.25});
        EXPECT_TRUE(keptFrameIsWhole());
        ASSERT_TRUE(redrawn);
        if (move == 0) {
            EXPECT_EQ(copiedBeneath, 0);
        } else {
            EXPECT_GT(copiedBeneath, 0);
            EXPECT_LT(copiedBeneath, all);
        }
        display.endFrame();
    }
    // For this scene that is 6, two triangles each for the ground, the striped picture and the
    // shade.
    const std::size_t still = copiedBeneath;

    struct Change {
        std::string name;
        std::function<void()> make;
        std::size_t copied;  ///< by the frame that makes it, as the figure moves too
    };
    // A change within the still part is drawn into its picture, which then holds what the frame keeps below.
    const std::vector<Change> changes{
        {"what lies above",
         [&] {
             above->translate({-6, 2});
         },
         still},
        {"the still part itself",
         [&] {
             striped->translate({4, -3});
         },
         still},
        {"a new node beneath",
         [&] {
             // One rectangle adds two triangles to what is copied, 8 in all. Bringing the striped
             // picture to the front next takes two away again, which is why that case expects 6.
             display.create<Rect>(Box{130, 90, 170, 140})->toBack();
         },
         still + 2},
        {"a node beneath brought above", [&] { striped->toFront(); }, still},
        {"a removal beneath that uncovers the screen", [&] { ground->removeSelf(); }, 0},
        {"a fade of the shade", [&] { shade->setAlpha(0.5); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        figure->translate({-2, 1.5});
        EXPECT_TRUE(keptFrameIsWhole());
        EXPECT_EQ(copiedBeneath, change.copied);
        display.endFrame();
        // A frame in which just the figure moves comes between the changes, so that the next one
        // does not follow directly on this one.
        figure->translate({-2, 1.5});
        EXPECT_TRUE(keptFrameIsWhole());
        display.endFrame();
    }
}

TEST_F(PartialRedrawTest, WhatGoesOnChangingWithinAStillPartIsLeftAboveWhatIsKept) {
    const StillScene scene = stillScene();
    ASSERT_TRUE(keptFrameIsWhole());
    // The first move finds the still part and the later ones draw over a copy of it, as the count
    // of 6 confirms.
    for (int move = 0; move < 3; ++move) {
        scene.figure->translate({3.5, 1.25});
        ASSERT_TRUE(keptFrameIsWhole());
        display.endFrame();
    }
    ASSERT_EQ(copiedBeneath, 6) << "the ground, the striped picture and the shade";

    std::vector<std::size_t> copied;
    for (int move = 0; move < 4; ++move) {
        SCOPED_TRACE(move);
        // From here two things move. The first frame still copies all 6; after that the ground's 2
        // remain, as the shade lies over the moving picture and cannot be kept without it.
        scene.striped->translate({-2, 1});
        scene.figure->translate({3.5, 1.25});
        EXPECT_TRUE(keptFrameIsWhole());
        copied.push_back(copiedBeneath);
        display.endFrame();
    }
    // Drawn into the picture once; as it goes on, only the ground beneath it is kept.
    EXPECT_THAT(copied, testing::ElementsAre(6, 2, 2, 2));

    // Without the shade over it, the striped picture moves out of what is kept at once.
    scene.shade->removeSelf();
    // Without the shade these moves settle on 4: the ground and the striped picture.
    for (int move = 0; move < 3; ++move) {
        scene.figure->translate({3.5, 1.25});
        ASSERT_TRUE(keptFrameIsWhole());
        display.endFrame();
    }
    ASSERT_EQ(copiedBeneath, 4);
    scene.striped->translate({-2, 1});
    scene.figure->translate({3.5, 1.25});
    EXPECT_TRUE(keptFrameIsWhole());
    EXPECT_EQ(copiedBeneath, 2);
}

TEST_F(PartialRedrawTest, DrawsNothingAgainWhenNothingChangesAndAllOfItAfterAResize) {
    display.create<Rect>(Box{10, 10, 100, 100});
    offscreen.draw();
    offscreen.draw();
    // A list that is there but empty: the frame was partial and drew nothing.
    ASSERT_TRUE(offscreen.renderer().redrawn());
    EXPECT_THAT(*offscreen.renderer().redrawn(), testing::IsEmpty());

    display.resize({640, 960});
    EXPECT_TRUE(keptFrameIsWhole());
    EXPECT_FALSE(redrawn);
}

TEST_F(PartialRedrawTest, AFrameThatChangesNothingLeavesTheWindowAloneTillItIsShownAgain) {
    const auto square = display.create<Rect>(Box{10, 10, 100, 100});
    const Bitmap shown = offscreen.capture();
    // The window loses its picture, as an uncovered one does.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Magenta is used nowhere in the scene, so finding it means the window was not drawn into.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear colour is state of the context and outlasts this clear, so magenta is taken back
    // before the renderer draws.
    glClearColor(0, 0, 0, 1);
    const Pixel lost{255, 0, 255, 255};
    EXPECT_EQ(offscreen.capture().at(0, 0), lost) << "nothing changed, so nothing is drawn into the window";
    offscreen.renderer().showAgain();
    EXPECT_TRUE(offscreen.capture() == shown);

    // A change shows the whole frame, not only what changed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    square->setFillColor({0, 1, 0});
    const Bitmap changed = offscreen.capture();
    // This corner is outside the square, which starts at 10, so the magenta goes away only if
    // unchanged parts are shown too.
    EXPECT_NE(changed.at(0, 0), lost);
    EXPECT_TRUE(support::keptFrameIsWhole(offscreen));
}

TEST_F(PartialRedrawTest, AWindowLargerThanThePictureIsBlackRoundIt) {
    display.create<Rect>(Box{0, 0, 480, 320})->setFillColor({0, 1, 0});
    offscreen.draw();
    const PixelSize window = display.screen().pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    // The picture is narrowed by 40 pixels on either side. In a window 960 wide it covers 40 to
    // 919, and the points at 10 and 950 fall in the bars.
    ASSERT_TRUE(offscreen.renderer().render(
        offscreen.drawList(),
        {.x = 40, .y = 0, .size = {window.width - 80, window.height}, .window = window}));
    const auto at = [](int x, int y) {
        Pixel pixel;
        // Writes four bytes straight into the pixel, so its layout has to be red, green, blue,
        // alpha. Rows count from the bottom of the window.
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    };
    EXPECT_EQ(at(10, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(window.width - 10, 10), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(window.width / 2, window.height / 2), (Pixel{0, 255, 0, 255}));
}

TEST_F(PartialRedrawTest, PicturesOnScreenTakeTheVariantOfANewDensityInPlace) {
    const Pixel plain{255, 0, 0, 255};
    const Pixel double_{0, 255, 0, 255};
    const Pixel quadruple{0, 0, 255, 255};
    const auto file = [&](const char* name) { return (directory.path() / name).string(); };
    // One picture at one, two and four times its size, each in its own colour, so that counting a
    // colour tells which file is on screen.
    Bitmap({30, 20}, plain).save(file("taffy.png"));
    Bitmap({60, 40}, double_).save(file("taffy-ipad.png"));
    Bitmap({120, 80}, quadruple).save(file("taffy-ipadhd.png"));
    const TexturePtr texture = display.textures().load(file("taffy.png"));
    const auto image = display.create<Image>(texture);
    image->setPosition({200, 150});
    const auto shows = [&](Pixel pixel) {
        const Bitmap picture = offscreen.capture();
        return std::count(picture.data(), picture.data() + picture.width() * picture.height(), pixel);
    };
    // The window gives 2 pixels a unit, which picks the double variant: 30 by 20 units cover 60 by
    // 40 pixels.
    ASSERT_EQ(texture->pixelSize(), (PixelSize{60, 40}));
    EXPECT_EQ(shows(double_), 60 * 40);

    // The content of 480 by 320 now fits 5 times (1600 / 320, as 2560 / 480 is more), so 30 by 20
    // units cover 150 by 100 pixels and the largest file is taken.
    display.resize({2560, 1600});
    EXPECT_EQ(display.textures().load(file("taffy.png")), texture) << "the same texture, not a new one";
    EXPECT_EQ(texture->pixelSize(), (PixelSize{120, 80}));
    // The size in units stays that of the plain file; otherwise the swap would resize what is on
    // screen.
    EXPECT_EQ(texture->size(), (Size{30, 20}));
    EXPECT_EQ(image->size(), (Size{30, 20}));
    EXPECT_EQ(shows(quadruple), 150 * 100) << "at 5 pixels a unit";
    EXPECT_EQ(shows(double_), 0);

    // Without a resize, only the partial redraw can notice the new pixels.
    display.textures().useVariants({{"-ipad", 2, 1.5}});
    EXPECT_TRUE(keptFrameIsWhole());
    ASSERT_TRUE(redrawn);
    // No node has changed, yet the picture's place must be drawn again.
    EXPECT_GT(redrawnShare(), 0);
    EXPECT_EQ(shows(double_), 150 * 100);
    EXPECT_EQ(texture->size(), (Size{30, 20}));
}

}  // namespace
}  // namespace engine
