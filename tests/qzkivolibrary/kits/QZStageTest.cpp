/*
 * Checks a stage that creates items from buffered descriptions when their trigger points come into
 * a frame round the screen, and removes them when they have left another frame. The tests scroll
 * by moving the group and then call update, which compares positions with the frames. Stage events
 * and a refill callback write to one log, so that it shows the order as well as the fact; takeLog
 * empties it between steps.
 */
#include "qzkivolibrary/kits/QZStage.hpp"

#include <fmt/format.h>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using Log = std::vector<std::string>;

/// Items are 20 by 20 squares round their trigger points, named by their x.
class QZStageTest : public LibraryFixture {
protected:
    QZStage& make(StageConfiguration configuration = {}) {
        group = engine().display.create<engine::Group>();
        // Registered before the stage exists, because a buffer below its minimum is already
        // reported during construction.
        listening = bus().registerListener(kStageEvent, [this](const StageEvent& event) {
            EXPECT_NE(event.target, nullptr);
            std::string entry(stagePhaseName(event.phase));
            if (event.item) entry += fmt::format(" {}", event.item->node->x());
            log.push_back(entry);
        });
        stage = std::make_unique<QZStage>(bus(), core().screen, group, std::move(configuration));
        return *stage;
    }
    // Needs a stage from make, since the description goes straight into its buffer. newItem just
    // builds and places the square; the stage puts it into the group.
    StageItemParamsPtr describe(double x, double y, StageItemParams params = {}) {
        params.triggerX = x;
        params.triggerY = y;
        params.newItem = [this](const StageItemParams& described) {
            auto item = std::make_shared<engine::Rect>(engine().display, engine::Size{20, 20});
            item->setPosition({described.triggerX, described.triggerY});
            return item;
        };
        auto made = std::make_shared<StageItemParams>(std::move(params));
        stage->addParamsToBuffer(made);
        return made;
    }
    Log takeLog() { return std::exchange(log, {}); }
    // The right edge of the insert frame with the default configuration, 30 beyond the screen.
    double right() { return core().screen.screenRight + 30; }

    std::shared_ptr<engine::Group> group;
    std::unique_ptr<QZStage> stage;
    Subscription listening;
    Log log;
};

TEST_F(QZStageTest, CreatesItemsAsTheirTriggersEnterTheFrameAndRemovesThemWhenTheyLeaveIt) {
    make();
    EXPECT_EQ(stage->getInsertFrameAbsolute().xMax, right());
    // The trigger points lie 0, 1 and 11 past the edge: init takes the first, a scroll by 1 takes
    // the second, and the third stays buffered.
    describe(right(), 100);
    describe(right() + 1, 100);
    describe(right() + 11, 200);
    stage->init();
    EXPECT_EQ(takeLog(), Log{fmt::format("add {}", right())}) << "the frame's edge is in it";
    group->setX(-1);
    stage->update();
    EXPECT_EQ(takeLog(), Log{fmt::format("add {}", right() + 1)});
    EXPECT_EQ(stage->itemParamsBuffer().size(), 1U);
    EXPECT_EQ(stage->firstItem()->node->x(), right());
    EXPECT_EQ(stage->lastItem()->node->x(), right() + 1);

    group->setX(10);  // the first item straddles the edge, the second lies just beyond it
    EXPECT_EQ(stage->getStageOffset(), (engine::Vec2{-10, 0})) << "the screen's origin, seen from the group";
    EXPECT_EQ(stage->getRemoveFrame().xMax, right() - 10);
    // An item goes when its whole square is outside, not just its middle. The edge is now at
    // right() - 10; the first square's left side lies exactly on it and stays, the second's is at
    // right() - 9 and goes.
    stage->update();
    EXPECT_EQ(takeLog(),
              (Log{fmt::format("remove {}", right() + 1), fmt::format("didRemove {}", right() + 1)}));
    EXPECT_EQ(group->numChildren(), 1U);
    EXPECT_EQ(stage->items().size(), 1U);

    stage->finish();
    EXPECT_EQ(takeLog(), (Log{fmt::format("remove {}", right()), fmt::format("didRemove {}", right())}));
    EXPECT_TRUE(stage->items().empty());
    EXPECT_TRUE(stage->itemParamsBuffer().empty());
}

TEST_F(QZStageTest, AnItemOnAnyEdgeOfTheFrameIsInIt) {
    make();
    const engine::Box frame = stage->getInsertFrameAbsolute();
    const engine::Vec2 middle = frame.center();
    for (const engine::Vec2 at : {engine::Vec2{frame.xMin, middle.y}, engine::Vec2{frame.xMax, middle.y},
                                  engine::Vec2{middle.x, frame.yMin}, engine::Vec2{middle.x, frame.yMax}}) {
        describe(at.x, at.y);
    }
    stage->init();
    EXPECT_EQ(stage->items().size(), 4U);
}

TEST_F(QZStageTest, DescriptionsThatEnterTogetherAreAddedOldestFirst) {
    make();
    for (const double x : {right() + 5, right() + 2, right() + 8}) describe(x, 100);
    stage->init();
    EXPECT_EQ(takeLog(), Log{});
    group->setX(-10);
    stage->update();
    // The order is that of adding, not of x, though all three come into the frame in the same
    // update.
    EXPECT_EQ(takeLog(), (Log{fmt::format("add {}", right() + 5), fmt::format("add {}", right() + 2),
                              fmt::format("add {}", right() + 8)}));
}

TEST_F(QZStageTest, ALargerRemoveFrameKeepsAnItemThatLeftTheInsertFrame) {
    make({.stageExitOffsetRight = 1000});
    describe(100, 100);
    stage->init();
    // The square's left side is now at 800 + 100 - 10 = 890 on the screen; with the group at 911
    // it is at 1001, one past the configured 1000.
    group->setX(800);
    stage->update();
    EXPECT_EQ(stage->items().size(), 1U);
    group->setX(911);
    stage->update();
    EXPECT_TRUE(stage->items().empty());
    EXPECT_EQ(takeLog(), (Log{"add 100", "remove 100", "didRemove 100"}));
}

TEST_F(QZStageTest, ATickWaitCountsFromTheFirstUpdateInFrame) {
    make();
    describe(100, 100, {.triggerTick = 3});
    // The first update in frame is at tick 10, so the item is due at 13. Updates without a number
    // count on by one, and being out of the frame at tick 11 neither restarts the wait nor drops
    // the description.
    stage->update(10);
    group->setX(-1000);
    stage->update();
    group->setX(0);
    stage->update();
    EXPECT_EQ(takeLog(), Log{}) << "tick 12";
    stage->update();
    EXPECT_EQ(takeLog(), Log{"add 100"}) << "tick 13";

    describe(100, 100, {.triggerTick = 3});
    // Due at 20 + 3 = 23, and setting the tick back to 5 does not change that.
    stage->update(20);
    stage->update(5);
    EXPECT_EQ(takeLog(), Log{}) << "a tick set backwards waits against the new value";
    stage->update(23);
    EXPECT_EQ(takeLog(), Log{"add 100"});
}

TEST_F(QZStageTest, OnlyRemovableDescriptionsLeaveTheBufferOutOfFrame) {
    make();
    const auto removable = describe(5000, 100, {.isRemovable = true});
    const auto kept = describe(5000, 100);
    stage->update();
    ASSERT_EQ(stage->itemParamsBuffer().size(), 1U);
    EXPECT_EQ(stage->itemParamsBuffer().front(), kept);
    stage->update();
    EXPECT_EQ(stage->itemParamsBuffer().size(), 1U);
}

TEST_F(QZStageTest, AShortBufferIsReportedOnEachUpdateBeforeTheRefill) {
    // The callback adds no descriptions, so the buffer stays short and is reported again on the
    // next update, until a second description arrives.
    make({.minimumBufferSize = 2, .addNewItemParamsToBuffer = [&](QZStage&) { log.push_back("refill"); }});
    EXPECT_EQ(takeLog(), (Log{"lowBuffer", "refill"})) << "already when configured";
    describe(5000, 100);
    stage->update();
    stage->update();
    EXPECT_EQ(takeLog(), (Log{"lowBuffer", "refill", "lowBuffer", "refill"}));
    describe(5000, 100);
    stage->update();
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(QZStageTest, QueuedRemovalsHappenOnceAndAnItemThatIsNotLiveIsIgnored) {
    int finished = 0;
    make({.onFinish = [&](QZStage&) { ++finished; }});
    stage->finish();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(takeLog(), Log{});

    describe(100, 100);
    stage->init();
    const auto item = stage->lastItem();
    stage->removeItemOnUpdate(item);
    // Queueing the same item twice must give one removal, so one pair of log entries.
    stage->removeItemOnUpdate(item);
    stage->update();
    EXPECT_EQ(takeLog(), (Log{"add 100", "remove 100", "didRemove 100"}));
    stage->removeItemFromStage(item);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_TRUE(stage->itemsToRemove().empty());
}

}  // namespace
}  // namespace qz::test
