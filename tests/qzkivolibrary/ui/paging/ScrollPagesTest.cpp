/*
 * Checks how LineMosaic packs page builders into lines and how a horizontal pager with
 * LineSnapScroll turns, builds, drops and rearranges pages. Tests change pagerConfig before
 * makePager or startPages, because the pager is created from it; swipe then drags and lets the
 * snap finish. Page p, counted from 0, is in focus with the content at x = -402 * p. Each snap
 * logs "swipe", so takeLog shows how many snaps began as well as which callbacks ran.
 */
#include "qzkivolibrary/ui/paging/ScrollPages.hpp"

#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/paging/LineSnapScroll.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using Pager = ScrollPages<LineMosaic, LineSnapScroll>;

// A page that is both a display group and a game object, so a test can follow its place on the
// screen and its life state together.
class Cell final : public engine::Group, public GameObject {
public:
    explicit Cell(const CoreContext& core) : Group(core.engine.display), GameObject(core) {}
};

class ScrollPagesTest : public TouchFixture {
protected:
    /// A view of 400 by 200 at the origin, not started.
    void makePager() {
        pagerConfig.controllerConfig.snapSound = note("swipe");
        pager = display().create<Pager>(ui(), pagerConfig).get();
    }
    PageBuilderPtr addPage(Vec2 size) {
        auto builder = std::make_shared<PageBuilder>(
            size, [this](PageBuilder&) { return std::make_shared<Cell>(core()); });
        model().insertBuilder(builder);
        return builder;
    }
    /// Five pages that are 2 wider than the view, like the shop's.
    void startPages(int focusedIndex = 0) {
        // Pages wider than the view keep a neighbour's edge from lining up with both sides of the
        // window, which decides which pages are built. The focused index is part of the
        // configuration, so it is set before the pager exists.
        pagerConfig.controllerConfig.focusedIndex = focusedIndex;
        makePager();
        for (int page = 0; page < 5; ++page) addPage({402, 200});
        pager->gameObject_start();
    }

    LineMosaic& model() { return pager->model(); }
    LineSnapScroll& controller() { return pager->controller(); }
    double contentX() { return pager->content().x(); }
    std::string builtPages() {
        std::string indexes;
        for (const auto& builder : model().builders()) {
            if (model().pageOf(*builder)) indexes += std::to_string(builder->mosaicPageIndex);
        }
        return indexes;
    }
    void swipe(double distance) {
        // Half a second is enough for a snap to one neighbouring page to end, so the content is at
        // rest when the test reads it.
        drag({200, 20}, {200 + distance, 20});
        advance(500);
    }

    Pager::Config pagerConfig{.modelConfig = {.maxLimitedSize = 200, .maxScrollableSize = 400},
                              .controllerConfig = {.scrollSize = 400}};
    Pager* pager = nullptr;
};

TEST_F(ScrollPagesTest, PacksBuildersIntoLines) {
    pagerConfig.modelConfig = {.scrollableCoord = Axis::Y, .maxLimitedSize = 80};
    makePager();
    // With no builders there is nothing to clamp to, so even the clamping lookup returns no index.
    EXPECT_EQ(model().getBuilderIndexForPositionClamped(0), std::nullopt);

    std::vector<Vec2> targets;
    // The limit across is 80. The first two sizes fill a line of 40 + 40, as high as its tallest
    // page, 40. The third starts a line of 24, and the last, wider than the limit, gets a line of
    // its own. Targets are page centres, centred in the line: the third is at y = 40 + 24 / 2 =
    // 52, the fourth at 64 + 10 / 2 = 69.
    for (const Vec2 size : {Vec2{40, 20}, {40, 40}, {30, 24}, {100, 10}}) addPage(size);
    for (const auto& builder : model().builders())
        targets.push_back(model().getTargetPositionForBuilder(*builder));
    EXPECT_EQ(targets, (std::vector<Vec2>{{20, 20}, {60, 20}, {15, 52}, {50, 69}}));
    EXPECT_EQ(model().totalLimitedSize(), 100);
    EXPECT_EQ(model().totalScrollableSize(), 74);

    // Positions are content offsets, so they fall as the view scrolls on. A line owns its starting
    // edge: -39 is still in the first line, -40 is already the second, and -74, the full length,
    // is past the last.
    EXPECT_EQ(model().getBuilderIndexForPosition(-39), 0U);
    EXPECT_EQ(model().getBuilderIndexForPosition(-40), 2U);
    EXPECT_EQ(model().getBuilderIndexForPosition(-74), std::nullopt);
    EXPECT_EQ(model().getBuilderIndexForPositionClamped(5), 0U);
    EXPECT_EQ(model().getBuilderIndexForPositionClamped(-500), 3U);
}

TEST_F(ScrollPagesTest, AComparatorOrdersTheBuilders) {
    pagerConfig.modelConfig.comparator = [](const PageBuilder& a, const PageBuilder& b) {
        return std::weak_order(a.scrollSize.x, b.scrollSize.x);
    };
    makePager();
    std::vector<PageBuilderPtr> added;
    for (const double width : {30, 10, 40, 20}) added.push_back(addPage({width, 200}));
    EXPECT_EQ(model().builders(), (std::vector{added[1], added[3], added[0], added[2]}));

    // Changing a size does not need a new insertion: reorderBuilders compares afresh, and the
    // former narrowest page moves to the end. Index 0 is then the page of width 20, and removing
    // index 9, beyond the list, does nothing.
    added[1]->scrollSize.x = 50;
    model().reorderBuilders();
    EXPECT_EQ(model().getBuilderIndex(*added[1]), 3U);
    model().removeBuilder(0);
    model().removeBuilder(9);
    EXPECT_EQ(model().getBuilderIndex(*added[3]), std::nullopt);
    EXPECT_EQ(model().builders().size(), 3U);
}

TEST_F(ScrollPagesTest, OnlyPagesThatTouchTheWindowLive) {
    startPages(2);
    EXPECT_EQ(contentX(), -804);
    // The window covers 804 to 1204. Page 1 ends exactly at 804, and touching the edge is enough
    // to be built; page 3 starts at 1206 and is not. With page 1 focused the window is 402 to 802,
    // so page 0 touches it and page 2, from 804, does not.
    EXPECT_EQ(builtPages(), "12");
    EXPECT_FALSE(controller().dirtyPosition());
    // Holding the page here keeps it alive after the pager drops it, so its final state can still
    // be read.
    const auto cell = std::dynamic_pointer_cast<Cell>(model().pageOf(*model().builders()[2]));
    EXPECT_EQ(cell->gameObject_state(), LifeState::Alive);
    EXPECT_EQ(cell->localToContent(), (Vec2{201, 100}));

    // Reloading a builder whose page is not built must not build it: page 4 is still absent from
    // the list below.
    model().reloadBuilder(*model().builders()[4]);
    controller().focusOnItem(1);
    advance(300);
    EXPECT_EQ(builtPages(), "01");
    EXPECT_TRUE(cell->isRemoved());
    EXPECT_EQ(cell->gameObject_state(), LifeState::Dead);
    EXPECT_EQ(cell->gameObject_parent(), nullptr);
}

TEST_F(ScrollPagesTest, ADragOfMoreThanFiftyUnitsTurnsOnePage) {
    startPages();
    tap({200, 20});
    advance(100);
    EXPECT_EQ(takeLog(), Log{});

    // Each pair is a drag distance and the page it should end on, and the pairs build on one
    // another. The first drag pulls back from page 0, where there is no page before it; -190 still
    // turns a single page. A drag that turns no page snaps back and plays the sound too.
    const std::pair<double, int> swipes[] = {{120, 0}, {-50, 0}, {-51, 1}, {-190, 2}, {50, 2}, {51, 1}};
    for (const auto& [distance, page] : swipes) {
        swipe(distance);
        EXPECT_EQ(controller().focusedIndex(), page) << distance;
        EXPECT_EQ(contentX(), -402 * page) << distance;
        EXPECT_EQ(takeLog(), Log{"swipe"}) << distance;
    }

    press({200, 20});
    moveTo({100, 300});
    step();
    EXPECT_EQ(pager->content().position(), (Vec2{-502, 0}));
    // The finger has moved 100 units, enough to turn a page, but a cancelled touch returns to the
    // page it came from.
    engine().input.cancelTouches();
    advance(300);
    EXPECT_EQ(contentX(), -402);

    EXPECT_TRUE(controller().isScrollEnabled());
    controller().setScrollEnabled(false);
    EXPECT_FALSE(controller().isScrollEnabled());
    swipe(-100);
    EXPECT_EQ(contentX(), -402);
}

TEST_F(ScrollPagesTest, ASnapTakesNoDragsAndFocusChangesWaitForIt) {
    std::vector<double> totals;
    pagerConfig.controllerConfig.onEnterFrame = [&](LineSnapScroll&, LineSnapScroll::Progress progress) {
        totals.push_back(progress.totalPosition);
    };
    startPages();
    // The backdrop would log a touch that got past the view. The log below holds just the snap's
    // sound, so the drag made during the snap went nowhere else.
    addBackdrop();
    controller().focusOnItem(99);
    drag({200, 20}, {200, 20});  // the snap waits for the finger
    step();
    swipe(100);
    // Both requests arrive during the snap, so they wait. The later one replaces the earlier and
    // is clamped: -5 becomes page 0, and page 1 is not visited on the way.
    controller().focusOnItem(1);
    controller().focusOnItem(-5);
    EXPECT_EQ(takeLog(), Log{"swipe"});

    while (controller().dirtyPosition()) step();
    EXPECT_EQ(contentX(), -1608);
    advance(750);
    EXPECT_LT(contentX(), 0) << "the longest snap takes 800 ms";
    advance(100);
    EXPECT_EQ(contentX(), 0);
    EXPECT_EQ(takeLog(), Log{"swipe"});
    EXPECT_THAT(totals, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(5 * 402 - 400)));
}

TEST_F(ScrollPagesTest, AViewThatWasStoppedDuringASnapTakesDragsAgain) {
    startPages();
    controller().focusOnItem(1);
    advance(100);
    // The snap is cut short on its way. After the restart the view must reach page 1 without a
    // second sound, and it must take drags again, which it refuses while snapping.
    pager->gameObject_stop();
    pager->gameObject_start();
    advance(100);
    EXPECT_EQ(contentX(), -402);
    EXPECT_EQ(takeLog(), Log{"swipe"});

    swipe(-100);
    EXPECT_EQ(contentX(), -804);
}

TEST_F(ScrollPagesTest, AButtonHandsADragOverAtEightUnitsWithoutAJump) {
    startPages();
    const auto button = pager->content().insert(
        ButtonBasic::create(ui(), {.contents = [&] { return newRect(100, 100); },
                                   .onRelease = note("release"),
                                   .onEvent = controller().newTouchListenerForButtons()}));
    button->setPosition({200, 100});

    // Seven units along each axis make nearly ten along the diagonal, yet the button keeps the
    // touch and releases normally, so the limit is not the straight distance.
    drag({200, 100}, {193, 107});
    EXPECT_EQ(takeLog(), Log{"release"});

    press({200, 100});
    // At eight units the pager takes over: the button returns to its normal size, gives up its
    // lock on the back key and will not report a release. The drag counts from here, so the
    // content stays at 0 now and moving on to 132 gives 132 - 192 = -60.
    moveTo({192, 100});
    step();
    EXPECT_EQ(button->contents().xScale(), 1);
    EXPECT_FALSE(ui().backKey.isLocked());
    EXPECT_EQ(contentX(), 0);
    moveTo({132, 100});
    step();
    EXPECT_EQ(contentX(), -60);
    lift({132, 100});
    advance(500);
    EXPECT_EQ(controller().focusedIndex(), 1);
    EXPECT_EQ(takeLog(), Log{"swipe"});
}

TEST_F(ScrollPagesTest, RemovingAPageGlidesTheOthersIntoTheGapInTurn) {
    makePager();
    std::vector<PageBuilderPtr> pages;
    for (int page = 0; page < 5; ++page) pages.push_back(addPage({150, 200}));
    pager->gameObject_start();
    const auto xOf = [&](std::size_t page) { return model().pageOf(*pages[page])->x(); };

    // Page 2 moves from 375 to 225 in the first 100 ms. Page 3 comes into the window, is built at
    // x = 900 and waits its turn of 200 ms before it glides to 375. Page 0 already stands at its
    // target, so it takes no turn and reports no arrival.
    controller().removePages({pages[1]},
                             {.transitionTime = 100,
                              .delayStep = 200,
                              .onCompletePageTransition = note("arrived"),
                              .onComplete = note("done")},
                             {.x = 900});
    // Indexes are renumbered on removal, so the new 2 is the page that was added as number 3.
    EXPECT_EQ(builtPages(), "012");
    advance(150);
    EXPECT_EQ(xOf(2), 225);
    EXPECT_EQ(xOf(3), 900);
    advance(400);
    EXPECT_EQ(xOf(3), 375);
    EXPECT_EQ(log, (Log{"arrived", "arrived", "done"}));
}

}  // namespace
}  // namespace qz::test
