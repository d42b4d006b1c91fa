/*
 * Drives a grid without a park around it: coordinates, tiles, pages, camera and the search for
 * free spots. Inserting a builder claims its tiles but makes no page; pages are made when
 * loadVisiblePages() or an engine step finds the builder in view. A test that moves a builder or
 * its page calls updateBuilder() next, so that the model's tiles and layers follow. The camera
 * takes its limits from the same builders, which is why several tests set a world first.
 */
#include "taffyton/park/ScrollableGrid.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/LibraryFixture.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/park/Decoration.hpp"
#include "taffyton/park/FreeSpots.hpp"

namespace taffyton {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr engine::Box kSmall{-10, -10, 10, 10};

/// A running grid on a screen of 480 by 320.
struct ScrollableGridTest : qz::test::LibraryFixture {
    ScrollableGridTest() { grid->gameObject_start(); }

    // The page is an empty group, enough to watch when it is made, moved and dropped. The factory
    // runs later, not during insertBuilder().
    BuilderPtr insert(BuilderConfig settings) {
        auto builder = std::make_shared<Builder>(std::move(settings));
        builder->addPage(Layer::BuildingMain, [](ScrollableGrid& owner) {
            return std::make_shared<engine::Group>(owner.display());
        });
        model.insertBuilder(builder);
        return builder;
    }
    // A builder that is not a filler is what gives the camera its limits; this one serves no other
    // purpose.
    void setWorld(engine::Box bounds) { insert({.worldBounds = bounds, .isFiller = false}); }
    // Dragging moves the content, so the view goes the other way: 100 to the right puts its centre
    // at -100. The step between Moved and Ended lets the engine act on the movement before the
    // finger lifts.
    void drag(Vec2 distance) {
        constexpr Vec2 kFrom{240, 160};
        engine().input.touch(0, TouchPhase::Began, kFrom);
        engine().input.touch(0, TouchPhase::Moved, kFrom + distance);
        engine().step();
        engine().input.touch(0, TouchPhase::Ended, kFrom + distance);
    }

    // Must stay declared ahead of model and camera, which are references taken from it as the
    // members are initialised.
    std::shared_ptr<ScrollableGrid> grid = engine().display.create<ScrollableGrid>(library().ui);
    Isometric& model = grid->model();
    Scroll2D& camera = grid->controller();
};

TEST_F(ScrollableGridTest, ConvertsBetweenTheGridAndTheWorldExactly) {
    // A tile lies at x = 22 * (col - row) and y = 13 * (col + row). Row -10, column -10 gives 0
    // and -260; row 0, column 1 gives 22 and 13.
    EXPECT_EQ(model.getWorldCoordinatesFromGridPosition({-10, -10}), (Vec2{0, -260}));
    EXPECT_EQ(model.getWorldCoordinatesFromGridPosition({0, 1}), (Vec2{22, 13}));
    for (int row = -13; row <= 13; ++row) {
        const GridPoint back =
            model.getGridCoordinatesFromWorldPosition(model.getWorldCoordinatesFromGridPosition({row, 5}));
        // Compared without a tolerance: the way back must give whole tile numbers exactly.
        EXPECT_EQ(std::pair(back.row, back.col), std::pair(1.0 * row, 5.0));
    }
}

TEST_F(ScrollableGridTest, TilesFollowTheirBuilders) {
    const auto ride = insert({.shape = Shape::square(3), .occupiesTiles = true});
    // The path does not occupy its tile. It is listed there but does not block it, so the same
    // tile can be built on once the ride has moved away.
    const auto path = insert({.position = {1, 1}});
    EXPECT_THAT(model.buildersOn({1, 1}), ElementsAre(ride.get(), path.get()));
    EXPECT_FALSE(model.canPlace(Shape::square(2), {-2, -2}));
    // The builder passed last is ignored, which lets a building be placed over tiles it holds
    // itself.
    EXPECT_TRUE(model.canPlace(Shape::square(2), {-2, -2}, ride.get()));

    // A square of 3 spreads one tile each way from its position, so the ride now covers rows -2 to
    // 0 and leaves row 1.
    ride->setPosition({-1, 0});
    model.updateBuilder(*ride);
    EXPECT_THAT(model.buildersOn({1, 1}), ElementsAre(path.get()));
    EXPECT_TRUE(model.canPlace({}, {1, 1}));

    model.removeBuilder(*ride);
    EXPECT_THAT(model.buildersOn({0, 0}), IsEmpty());
    EXPECT_EQ(ride->scrollPages(), nullptr);
    EXPECT_EQ(model.layer(Layer::BuildingMain).numChildren(), 0U);
}

TEST_F(ScrollableGridTest, ALongLakeBlocksItsTwelveTiles) {
    const auto lake = std::make_shared<Decoration>(*findDecoration("lake02"), Tile{});
    model.insertBuilder(lake);
    EXPECT_EQ(lake->tiles().size(), 12U);
    // Rows -1 to 2 and columns -1 to 1 make 4 * 3 = 12 tiles, and the row 2, column 1 tried below
    // is the last of them.
    EXPECT_EQ(lake->shape().space(), (TileRange{-1, 2, -1, 1}));
    EXPECT_FALSE(model.canPlace({}, {2, 1}));
}

TEST_F(ScrollableGridTest, PagesStayInDepthOrderAndChangeLayersWithoutBeingRebuilt) {
    const auto far = insert({.position = {1, 2}});
    const auto near = insert({.position = {5, 0}});
    const auto middle = insert({.position = {2, 2}});
    EXPECT_FALSE(middle->hasPages());
    EXPECT_EQ(model.loadVisiblePages().size(), 3U);
    const auto pageOf = [](const BuilderPtr& builder) { return builder->page(Layer::BuildingMain); };
    const auto& pages = model.layer(Layer::BuildingMain).children();
    // The order follows height on the screen, 13 * (row + col): 39 for far, 52 for middle and 65
    // for near. Insertion order plays no part. At row 6, column 0 far comes to 78 and moves to the
    // end.
    EXPECT_THAT(pages, ElementsAre(pageOf(far), pageOf(middle), pageOf(near)));

    far->setPosition({6, 0});
    model.updateBuilder(*far);
    EXPECT_THAT(pages, ElementsAre(pageOf(middle), pageOf(near), pageOf(far)));
    EXPECT_EQ(pageOf(far)->position(), (Vec2{-132, 78}));

    const auto page = pageOf(near);
    // The page object itself changes layers. Reloading, by contrast, removes it and makes a new
    // one on the layer it had reached.
    near->movePage(Layer::BuildingMain, Layer::BuildingDrag);
    model.updateBuilder(*near);
    EXPECT_THAT(model.layer(Layer::BuildingDrag).children(), ElementsAre(page));

    model.reloadBuilder(*near);
    EXPECT_TRUE(page->isRemoved());
    EXPECT_THAT(model.layer(Layer::BuildingDrag).children(), ElementsAre(near->page(Layer::BuildingDrag)));
}

TEST_F(ScrollableGridTest, AKeptPageIsHadBackOnlyWhileItIsTheBuildersPageAtThatLayer) {
    KeptPage<engine::Group> kept;
    const auto builder = std::make_shared<Builder>(BuilderConfig{});
    // keeping() wraps the factory, so the keeper learns of each page made, including the one a
    // reload makes.
    builder->addPage(Layer::BuildingMain, kept.keeping([](ScrollableGrid& owner) {
        return std::make_shared<engine::Group>(owner.display());
    }));
    model.insertBuilder(builder);
    EXPECT_EQ(kept.in(*builder, Layer::BuildingMain), nullptr) << "not built yet";

    model.loadVisiblePages();
    const std::shared_ptr<engine::Group> page = kept.in(*builder, Layer::BuildingMain);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, builder->page(Layer::BuildingMain));

    builder->movePage(Layer::BuildingMain, Layer::BuildingDrag);
    model.updateBuilder(*builder);
    EXPECT_EQ(kept.in(*builder, Layer::BuildingMain), nullptr);
    EXPECT_EQ(kept.in(*builder, Layer::BuildingDrag), page);

    model.reloadBuilder(*builder);
    const auto rebuilt = kept.in(*builder, Layer::BuildingDrag);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, page);
    EXPECT_EQ(rebuilt, builder->page(Layer::BuildingDrag));

    // Taken down while something still holds it.
    model.removeBuilder(*builder);
    EXPECT_EQ(kept.in(*builder, Layer::BuildingDrag), nullptr);
}

TEST_F(ScrollableGridTest, APageThatCannotBeMadeIsReportedOnceAndSparesTheOthers) {
    const auto broken = std::make_shared<Builder>(BuilderConfig{});
    // Inserted ahead of the sound builder, so its exception must not end the loading of the pages
    // that follow. The frames after it must not report it again.
    broken->addPage(Layer::BuildingMain,
                    [](ScrollableGrid&) -> engine::NodePtr { throw std::runtime_error("no picture"); });
    model.insertBuilder(broken);
    const auto sound = insert({});
    engine().stepFor(50);
    EXPECT_NE(sound->page(Layer::BuildingMain), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("no picture")));
}

TEST_F(ScrollableGridTest, PagesAreBuiltAtTheEdgeOfTheViewAndDroppedWhenTheDragEnds) {
    setWorld({-1000, -1000, 1000, 1000});
    // The view is 480 wide and centred on 0, so its right edge is at 240. A box that starts there
    // counts as in view; one that starts at 241 does not.
    const auto touching = insert({.worldBounds = {240, 0, 250, 10}});
    const auto beyond = insert({.worldBounds = {241, 0, 250, 10}});
    engine().step();
    EXPECT_TRUE(touching->hasPages());
    EXPECT_FALSE(beyond->hasPages());

    drag({100, 0});
    EXPECT_EQ(camera.viewCenter(), (Vec2{-100, 0}));
    // The right edge is now at 140. The page goes, but the builder stays in the model and keeps
    // its tile.
    EXPECT_FALSE(touching->hasPages());
    EXPECT_THAT(touching->tiles(), ElementsAre(Tile{}));
}

TEST_F(ScrollableGridTest, TheViewStaysWithinTheBuildersThatAreNotFillers) {
    insert({.worldBounds = kSmall});
    EXPECT_TRUE(std::isinf(model.worldBounds().xMin));

    setWorld({-300, -100, 400, 100});
    drag({-1000, 50});
    // Half the view is 240, so the centre may go from -300 + 240 = -60 to 400 - 240 = 160. The
    // world is 200 high and the view 320, so its lower edge is fixed at 100 and the centre at 100
    // - 160 = -60, whatever the drag.
    EXPECT_EQ(camera.viewCenter(), (Vec2{160, -60}))
        << "a world that is too low rests on the screen's bottom";
    camera.transitionContentTo({-5000, 0}, {.time = 0});
    EXPECT_EQ(camera.viewCenter(), (Vec2{-60, -60}));
}

TEST_F(ScrollableGridTest, AGlideIgnoresDragsAndTheScrollLockAndGivesWayToTheNext) {
    setWorld({-1000, -1000, 1000, 1000});
    std::vector<std::string> calls;
    camera.setScrollLock(true);
    drag({50, 0});
    EXPECT_EQ(camera.viewCenter(), Vec2{});

    camera.transitionContentTo({300, 0}, {.onCancel = [&] { calls.emplace_back("cancelled"); }});
    engine().stepFor(100);
    EXPECT_GT(camera.viewCenter().x, 0);
    camera.setScrollLock(false);
    // Reads the camera when called, so "at 200" also shows that the view has arrived before the
    // callback runs.
    const auto onComplete = [&] { calls.push_back(fmt::format("at {}", camera.viewCenter().y)); };
    camera.transitionContentTo({0, 200}, {.time = 200, .onComplete = onComplete});
    engine().step();
    engine().input.touch(0, TouchPhase::Began, {100, 100});
    // During a glide the grid does not take the touch. It is cancelled afterwards so that it
    // cannot mix with the drag below.
    EXPECT_EQ(engine().input.focusOf(0), nullptr);
    engine().input.cancelTouches();
    engine().stepFor(200);
    EXPECT_THAT(calls, ElementsAre("cancelled", "at 200"));

    drag({0, 30});
    EXPECT_EQ(camera.viewCenter(), (Vec2{0, 170}));
}

TEST_F(ScrollableGridTest, FindsTheNearestFreeSpotAndOnlyBareTilesForFigures) {
    const TileRange area{-1, 1, -1, 1};
    EXPECT_EQ(nearestFreeSpot(model, {}, area, {}), Tile{});
    insert({.occupiesTiles = true});
    EXPECT_EQ(nearestFreeSpot(model, {}, area, {}), (Tile{-1, -1})) << "the first of two that are as near";
    EXPECT_EQ(nearestFreeSpot(model, {}, area, {500, 0}), (Tile{-1, 1}));
    // Each 2 by 2 block within a 3 by 3 area covers the centre, which is taken.
    EXPECT_EQ(nearestFreeSpot(model, Shape::square(2), area, {}), std::nullopt);

    // A figure prefers a tile that suits it, and takes any bare one when none does.
    const auto onTheLeft = [](Tile tile) { return tile.col < 0; };
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_LT(randomBareTile(model, area, engine().random, onTheLeft).value().col, 0);
    EXPECT_NE(randomBareTile(model, area, engine().random, [](Tile) { return false; }), std::nullopt);

    // The gap is in the third row, second column. Counted from the shape's origin at 1, 1 it falls
    // on tile 1, 0, the one bare tile left.
    insert({.shape = {{{true, true, true}, {true, true, true}, {true, false, true}}, {1, 1}}});
    EXPECT_EQ(randomBareTile(model, area, engine().random), (Tile{1, 0}));
    // This builder does not occupy its tile, yet the tile is no longer bare: figures avoid tiles
    // that could still be built on.
    insert({.position = {1, 0}});
    EXPECT_EQ(randomBareTile(model, area, engine().random), std::nullopt);
}

}  // namespace
}  // namespace taffyton
