/*
 * Moves a display group about and checks which cells QZGridController keeps alive on the screen,
 * which image a cell shows and which cells are freed. make() puts the group at the screen's top
 * left corner, and the controller fills its first cells during creation; after that the tests call
 * update() to let cells come and go. An update extends the live cells to their neighbours, so
 * tests often call it again after scrollTo(), which has already run it once. Cells are counted
 * from 1, column first.
 */
#include "qzkivolibrary/kits/QZGridController.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

class QZGridControllerTest : public TestArtFixture {
protected:
    QZGridController& make(GridControllerParams params) {
        group = display().create<engine::Group>();
        group->setPosition({core().screen.screenLeft, core().screen.screenTop});
        params.group = group;
        grid = QZGridController::create(bus(), core().screen, style(), engine().random, std::move(params));
        return *grid;
    }
    /// Rows by columns of the frame "tile".
    std::vector<std::vector<GridCellImage>> tiles(int rows, int columns) {
        return std::vector(
            static_cast<std::size_t>(rows),
            std::vector(static_cast<std::size_t>(columns), GridCellImage{.image = frame("tile")}));
    }
    std::vector<GridCell> liveCells() {
        std::vector<GridCell> cells;
        // The order of items() is not relied on; sorting makes the list comparable and puts the
        // lowest cell first.
        for (const auto& item : grid->items()) cells.push_back(item->cell.value_or(GridCell{}));
        std::ranges::sort(cells);
        return cells;
    }
    // Moving the group back by the point brings that point of the grid to the screen's top left
    // corner.
    void scrollTo(engine::Vec2 point) {
        group->setPosition(engine::Vec2{core().screen.screenLeft, core().screen.screenTop} - point);
        grid->update();
    }

    std::shared_ptr<engine::Group> group;
    // Declared after group, so it is destroyed before it.
    std::unique_ptr<QZGridController> grid;
};

TEST_F(QZGridControllerTest, ALoopingAxisRepeatsTheGridWithAFlooredModulo) {
    make({.images = tiles(1, 3), .width = 100, .height = 100, .loops = {.x = true, .y = false}});
    struct Case {
        GridCell cell;
        std::optional<GridCell> image;
    };
    // With 3 columns the image column is the floored (column - 1) mod 3, plus 1: for column 0 that
    // is -1 mod 3 = 2, so 3. The % of C++ would give -1 and so column 0, which does not exist. The
    // row does not loop, so 0 and 2 have no image.
    for (const Case& c :
         {Case{{0, 1}, GridCell{3, 1}}, Case{{-2, 1}, GridCell{1, 1}}, Case{{4, 1}, GridCell{1, 1}},
          Case{{1, 0}, std::nullopt}, Case{{1, 2}, std::nullopt}}) {
        EXPECT_EQ(grid->imageIndexForIndex(c.cell), c.image) << c.cell.column << "," << c.cell.row;
    }
    // Column = floor(-0.5 / 100) + 1 = 0 and row = floor(99.9 / 100) + 1 = 1; a position is the
    // centre of its cell, (0 - 0.5) * 100 = -50.
    EXPECT_EQ(grid->indexForPosition({-0.5, 99.9}), (GridCell{0, 1}));
    EXPECT_EQ(grid->positionForIndex({0, 1}), (engine::Vec2{-50, 50}));
}

TEST_F(QZGridControllerTest, AScreenSizedCellFillsTheScreenAndItsNeighboursFollowOnTheNextUpdate) {
    const auto& screen = core().screen;
    make({.images = tiles(2, 2), .width = screen.screenWidth, .height = screen.screenHeight});
    EXPECT_EQ(liveCells(), (std::vector<GridCell>{{1, 1}}));
    EXPECT_EQ(group->numChildren(), 1U);
    grid->update();
    // Nine cells from a 2 by 2 grid show that both axes loop unless told otherwise.
    EXPECT_EQ(liveCells().size(), 9U) << "the neighbours touch the screen's edges";
    for (const auto& entry : grid->itemParamsBuffer()) {
        EXPECT_FALSE(grid->getOccupiedForColumnRow(*entry->cell)) << "a live cell is never buffered";
    }
}

TEST_F(QZGridControllerTest, AGridThatDoesNotLoopLeavesThePlaneBeyondItEmpty) {
    make({.images = tiles(2, 2), .width = 100, .height = 100, .loops = {.x = false, .y = false}});
    for (const engine::Vec2 point :
         {engine::Vec2{150, 150}, engine::Vec2{-300, -300}, engine::Vec2{900, 50}}) {
        scrollTo(point);
        grid->update();
        for (const GridCell cell : liveCells()) {
            EXPECT_TRUE(cell.column >= 1 && cell.column <= 2 && cell.row >= 1 && cell.row <= 2)
                << cell.column << "," << cell.row;
        }
    }
    EXPECT_TRUE(liveCells().empty()) << "the grid is far off screen";
}

TEST_F(QZGridControllerTest, ScrollingRepeatsALoopingAxisAndFreesTheCellsItLeaves) {
    make({.images = tiles(1, 3), .width = 100, .height = 100, .loops = {.x = true, .y = false}});
    grid->update();
    const auto before = liveCells();
    ASSERT_FALSE(before.empty());
    scrollTo({1000, 0});
    grid->update();
    const auto after = liveCells();
    ASSERT_FALSE(after.empty());
    // At 1000 the corner lies between column 10, which ends there, and column 11; a cell that only
    // touches the edge may live, hence 10 and not 11.
    EXPECT_GE(after.front().column, 10) << "cells far to the right exist now";
    EXPECT_FALSE(grid->getOccupiedForColumnRow(before.front())) << "and those left behind are free";
    for (const GridCell cell : after) EXPECT_EQ(cell.row, 1) << "only the grid's one row";

    scrollTo({1000, 500});
    grid->update();
    EXPECT_TRUE(liveCells().empty()) << "below the grid the plane is empty";
}

TEST_F(QZGridControllerTest, ACellWithoutAnImageShowsNothingYetIsOccupiedAndFreed) {
    int asked = 0;
    make({.width = 100,
          .height = 100,
          .loops = {.x = false, .y = false},
          .getImageForCoordinates =
              [&](QZGridController&, int, int) {
                  ++asked;
                  return GridCellImage{};
              },
          .getGridDimensions =
              [] {
                  return std::pair{1, 1};
              }});
    ASSERT_EQ(liveCells(), (std::vector<GridCell>{{1, 1}}));
    // The neighbours lie outside the 1 by 1 grid, so no image is asked for them.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(group->numChildren(), 0U);
    EXPECT_TRUE(grid->getOccupiedForColumnRow({1, 1}));
    scrollTo({-2000, 0});
    grid->update();
    EXPECT_TRUE(liveCells().empty());
    EXPECT_FALSE(grid->getOccupiedForColumnRow({1, 1}));

    // Neither images nor the two callbacks are given here.
    EXPECT_THROW(
        (void)QZGridController::create(bus(), core().screen, style(), engine().random, {.group = group}),
        std::invalid_argument);
}

}  // namespace
}  // namespace qz::test
