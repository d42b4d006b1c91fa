/*
 * Checks how a parallax shares movement among its layers: a layer's group shifts by the movement
 * times that layer's factor, counted from the layer's own offset. Some tests move by hand, with
 * move for the layers alone and setPosition for the parallax itself; others let frame steps do it
 * between start and stop. The rest cover drawing order, emptying and refilling of the grids, two
 * parallaxes built from one style, and a rendered picture with real artwork.
 */
#include "qzkivolibrary/kits/QZParallax.hpp"

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/style/StyleSheet.hpp"
#include "support/TestArtFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class QZParallaxTest : public TestArtFixture {
protected:
    // With a single image in the list, all cells of the grid look alike. A plain number such as
    // 0.5 serves as the factor for both axes, while a pair such as {1, 0} sets them apart.
    ParallaxLayerParams layer(VelocityFactor factor, double x = 0, double y = 0) {
        return {.grid = {.images = {{GridCellImage{.image = frame("tile")}}}, .width = 100, .height = 100},
                .layerXOffset = x,
                .layerYOffset = y,
                .velocityFactor = factor};
    }
    std::shared_ptr<QZParallax> make(ParallaxParams params) {
        auto parallax = QZParallax::create(engine(), bus(), core().screen, style(), std::move(params));
        display().stage().insert(*parallax);
        return parallax;
    }
    // This is the position inside the parallax, not on the screen. The two differ once the
    // parallax itself has been moved with setPosition.
    static engine::Vec2 at(const QZParallax& parallax, std::size_t layer) {
        return parallax.layers()[layer].group->position();
    }
};

TEST_F(QZParallaxTest, EachLayerMovesByItsShareOnEachAxis) {
    const auto parallax = make({.layers = {layer(1), layer(0.5, 7, 3), layer({1, 0})}});
    parallax->move({-10, 0});
    // The two moves add up: the second layer goes by half of (-10, 8), so from (7, 3) to (7 - 5, 3
    // + 4) = (2, 7).
    parallax->move({0, 8});
    EXPECT_EQ(at(*parallax, 0), (engine::Vec2{-10, 8}));
    EXPECT_EQ(at(*parallax, 1), (engine::Vec2{2, 7})) << "half of it, from its own offset";
    EXPECT_EQ(at(*parallax, 2), (engine::Vec2{-10, 0})) << "deaf to vertical movement";
    EXPECT_EQ(parallax->position(), (engine::Vec2{0, 0}));
}

TEST_F(QZParallaxTest, APositionMovesEachLayerOnTheScreenByItsShareOnly) {
    const auto parallax = make({.layers = {layer(1, 5), layer(0, 5), layer(0.25)}});
    // A layer's group has to make up for the part of the 100 that its factor does not grant: its
    // inner x becomes offset + (factor - 1) * 100. For factor 0 that is 5 - 100 = -95, which the
    // parallax's own 100 brings back to 5 on the screen; for 0.25 it is -75, seen at 25.
    parallax->setPosition({100, 0});
    EXPECT_EQ(parallax->position(), (engine::Vec2{100, 0}));
    EXPECT_EQ(at(*parallax, 0), (engine::Vec2{5, 0}));
    EXPECT_EQ(at(*parallax, 1), (engine::Vec2{-95, 0})) << "unmoved on the screen";
    EXPECT_EQ(parallax->layers()[1].group->localToContent().x, 5);
    EXPECT_EQ(parallax->layers()[2].group->localToContent().x, 25);
}

TEST_F(QZParallaxTest, TheFirstLayerListedIsDrawnInFront) {
    const auto parallax = make({.layers = {layer(1), layer(1), layer(1)}});
    ASSERT_EQ(parallax->numChildren(), 3U);
    // Later children are drawn over earlier ones, so the list goes into the group back to front:
    // layer 0 of three is child 2.
    EXPECT_EQ(parallax->children()[2], parallax->layers()[0].group);
    EXPECT_EQ(parallax->children()[0], parallax->layers()[2].group);
}

TEST_F(QZParallaxTest, AStartedParallaxMovesItsLayersEveryFrameUntilStopped) {
    ParallaxParams params{.layers = {layer(1), layer(0.5)}, .velocity = 2, .orientation = {0, 1}};
    const auto parallax = make(std::move(params));
    const std::size_t cells = parallax->layers()[0].controller->items().size();
    EXPECT_GT(cells, 0U) << "filled for the first screen";
    parallax->start();
    // 30 frames at velocity 2 along (0, 1) make 60 units for factor 1 and 30 for factor 0.5.
    step(30);
    EXPECT_EQ(at(*parallax, 0), (engine::Vec2{0, 60}));
    EXPECT_EQ(at(*parallax, 1), (engine::Vec2{0, 30}));
    parallax->stop();
    step(5);
    EXPECT_EQ(at(*parallax, 0), (engine::Vec2{0, 60}));
    const std::size_t now = parallax->layers()[0].controller->items().size();
    // The layer has moved 60 units, less than one cell height of 100, so cells may change at the
    // borders, but the count must not grow with the distance travelled.
    EXPECT_TRUE(now >= cells - 6 && now <= cells + 6)
        << now << ": cells that left are culled and those that came are made, about one screenful";
}

TEST_F(QZParallaxTest, LoadingAPositionEmptiesTheLayersUntilTheNextMovement) {
    const auto parallax = make({.layers = {layer(1), layer(0.5)}});
    parallax->loadPosition({250, 0});
    for (const auto& each : parallax->layers()) {
        EXPECT_EQ(each.group->numChildren(), 0U);
        EXPECT_TRUE(each.controller->items().empty());
    }
    // A movement of zero distance is enough to fill the grids again.
    parallax->move({0, 0});
    for (const auto& each : parallax->layers()) EXPECT_GT(each.group->numChildren(), 0U);
}

TEST_F(QZParallaxTest, TwoParallaxesFromOneStyleStartAlike) {
    StyleSheet backdrops("backdrops");
    backdrops.add(1, ParallaxParams{.layers = {layer(0.5, 10)}, .velocity = 3});
    const auto first = newParallax(library().ui, {.styleSheet = &backdrops});
    // This takes the first one's layer from x 10 to -10. If the two shared layers through the
    // style sheet, the second would not begin at 10.
    first->move({-40, 0});
    const auto second = newParallax(library().ui, {.styleSheet = &backdrops});
    EXPECT_NE(first->layers()[0].group, second->layers()[0].group);
    EXPECT_EQ(second->layers()[0].group->position(), (engine::Vec2{10, 0}));
    EXPECT_EQ(second->velocity(), 3);
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

TEST_F(QZParallaxTest, PictureOfAParallax) {
    const SheetPaths landmarks = SheetPaths::in("assets/ContentGame/", "Landmarks");
    const SheetPaths stands = SheetPaths::in("assets/ContentGame/", "Stands");
    const auto& screen = core().screen;
    const auto sky = display().create<engine::Rect>(screen.bounds());
    sky->setFillColor({0.75, 0.88, 0.98, 1});
    // The image is a function that runs when a cell is made, so colour and sizes are captured by
    // value: hill's parameters are gone by then. offsetY plus half the height is screenHeight / 2
    // - 60 whatever the height, which gives hills of 140 and 110 one base line.
    auto hill = [this, &screen](engine::Color colour, double width, double height) {
        return GridCellImage{.image =
                                 [this, colour, width, height] {
                                     auto shape = engine::makeNode<engine::RoundedRect>(
                                         display(), engine::Size{width, height}, height / 2);
                                     shape->setFillColor(colour);
                                     return shape;
                                 },
                             .offsetY = (screen.screenHeight - height) / 2 - 60};
    };
    auto image = [](std::string name, const SheetPaths& paths, double offsetY) {
        return GridCellImage{.image = ImageStyle{std::move(name), paths}, .offsetY = offsetY};
    };
    auto strip = [this, &screen](engine::Color colour, double width, double height) {
        return GridCellImage{
            .image =
                [this, colour, width, height] {
                    auto shape = engine::makeNode<engine::Rect>(display(), engine::Size{width, height});
                    shape->setFillColor(colour);
                    return shape;
                },
            .offsetY = (screen.screenHeight - height) / 2};
    };
    // Inside this test the name hides the fixture's layer method. The grid repeats along x only,
    // and the vertical factor of 0 keeps it from moving up or down.
    auto layer = [&](std::vector<GridCellImage> cells, double width, double factor) {
        return ParallaxLayerParams{.grid = {.images = {std::move(cells)},
                                            .width = width,
                                            .height = screen.screenHeight,
                                            .loops = {.x = true, .y = false}},
                                   .layerYOffset = screen.screenTop,
                                   .velocityFactor = {factor, 0}};
    };
    ParallaxParams params{
        .layers = {layer({image("stand_icecream", stands, 95), image("rock01", landmarks, 120),
                          image("stand_popcorn", stands, 95), image("tree01", landmarks, 90)},
                         150, 1),
                   layer({image("tree01", landmarks, 40), image("lake01", landmarks, 75)}, 170, 0.5),
                   layer({strip({0.6, 0.83, 0.47, 1}, 170, 110)}, 170, 0.5),
                   layer({hill({0.96, 0.72, 0.83, 1}, 260, 140), hill({0.85, 0.7, 0.95, 1}, 200, 110)}, 220,
                         0.2)},
        .velocity = 3};
    const auto parallax = make(std::move(params));
    parallax->setX(screen.screenLeft);
    parallax->start();
    step(40);
    const auto shown = picture(display(), "parallax");
    // Without an orientation the layers run to the left: 40 frames at 3 are 120 units, and a fifth
    // of that is 24.
    EXPECT_DOUBLE_EQ(at(*parallax, 0).x, -120);
    EXPECT_DOUBLE_EQ(at(*parallax, 3).x, -24);
    EXPECT_NE(shown.at(2, 2), shown.at(2, 500)) << "something stands in front of the sky";
}

}  // namespace
}  // namespace qz::test
