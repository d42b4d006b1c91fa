#include "qzkivolibrary/widgets/QZTableView.hpp"

#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class QZTableViewTest : public TouchFixture {
protected:
    /// Rows of `count` entries, 440 by 56 on a row pitch of 60, each with its entry's text, that log their
    /// taps as "tap 3".
    QZTableView& table(std::size_t count, TableViewParams extra = {}) {
        extra.numEntries = count;
        extra.callback = [this](std::size_t entry) -> engine::NodePtr {
            auto text = std::make_shared<engine::Text>(
                display(), engine::TextOptions{.text = fmt::format("Ride number {}", entry + 1),
                                               .font = std::string(engine::Fonts::kDefaultBold)});
            text->setPosition({std::floor(text->contentWidth() / 2) + 20, 24});
            return text;
        };
        if (extra.defaultImage.empty()) {
            writeImage("row.png", engine::Bitmap({4, 4}, {230, 120, 160, 255}));
            writeImage("row over.png", engine::Bitmap({4, 4}, {150, 60, 120, 255}));
            extra.defaultImage = "row.png";
            extra.overImage = "row over.png";
            extra.bgWidth = 440;
            extra.bgHeight = 56;
        }
        extra.onRelease = [this](const engine::TouchEvent&, std::size_t entry) {
            log.push_back("tap " + std::to_string(entry));
            return true;
        };
        auto& view = *display().stage().insert(
            std::make_shared<QZTableView>(engine(), library().tableViewSelection, std::move(extra)));
        view.setX(20);
        return view;
    }

    std::string shown(const QZTableView& view) {
        std::string ids;
        for (const auto& row : view.rows())
            ids += fmt::format("{}{} ", row->id(), row->isHighlighted() ? "*" : "");
        return ids;
    }

    /// From y to y, in that many frames, at x 200.
    void drag(double from, double to, int frames) {
        press({200, from});
        for (int frame = 1; frame <= frames; ++frame) {
            step();
            moveTo({200, from + (to - from) * frame / frames});
        }
        lift({200, to});
    }
};

TEST_F(QZTableViewTest, ItRendersEnoughRowsForItsBandAndNoMore) {
    auto& view = table(20);
    EXPECT_EQ(view.viewSize(), 252);
    EXPECT_EQ(view.numRender(), 7U);
    EXPECT_EQ(shown(view), "0 1 2 3 4 5 6 ");
    EXPECT_EQ(view.y(), 20);
    picture(display(), "table-view-960x640");
    view.removeSelf();

    EXPECT_EQ(table(5).numRender(), 5U);
    auto& empty = table(0);
    EXPECT_EQ(empty.numRender(), 0U);
    empty.scrollTo();
    advance(500);
    EXPECT_EQ(empty.listItems().y(), 0);
}

TEST_F(QZTableViewTest, AHeldRowHighlightsAndATapReportsItsEntry) {
    auto& view = table(20);
    press({200, 20 + 90});
    step(5);
    EXPECT_EQ(shown(view), "0 1 2 3 4 5 6 ") << "not before 100 ms";
    step(2);
    EXPECT_EQ(shown(view), "0 1* 2 3 4 5 6 ");
    lift({200, 20 + 90});
    EXPECT_EQ(takeLog(), Log{"tap 1"});
    EXPECT_EQ(shown(view), "0 1 2 3 4 5 6 ");

    // A finger that travels less than 10 units taps.
    for (const auto& [travel, taps] :
         std::vector<std::pair<double, Log>>{{9, {"tap 0"}}, {10, {}}, {12, {}}}) {
        press({200, 50});
        step();
        moveTo({200, 50 + travel});
        lift({200, 50 + travel});
        EXPECT_EQ(takeLog(), taps) << travel;
        advance(600);
        view.scrollTo(0, 0);
        advance(100);
    }
}

TEST_F(QZTableViewTest, WithSelectionOnTheTappedRowStaysHighlighted) {
    auto& view = table(20);
    view.enableSelected();
    tap({200, 20 + 30});
    EXPECT_EQ(shown(view), "0* 1 2 3 4 5 6 ");
    tap({200, 20 + 150});
    EXPECT_EQ(shown(view), "0 1 2* 3 4 5 6 ");
    EXPECT_EQ(takeLog(), (Log{"tap 0", "tap 2"}));
    // Selection stays on for every later table view.
    auto& later = table(3);
    later.setX(240);
    tap({300, 20 + 30});
    EXPECT_TRUE(later.rows()[0]->isHighlighted());
    takeLog();
}

TEST_F(QZTableViewTest, PulledPastItsStartItFollowsAtHalfSpeedAndSettlesBack) {
    auto& view = table(20);
    press({200, 100});
    for (int frame = 1; frame <= 10; ++frame) {
        step();
        moveTo({200, 100 + frame * 5.0});
    }
    // 20 units at the finger's pace, then half of the rest once the rows lie more than `top` below rest.
    EXPECT_NEAR(view.listItems().y(), 22.5 + 13.75, 3);
    lift({200, 150});
    step(2);
    EXPECT_FALSE(view.isGliding());
    advance(420);
    EXPECT_EQ(view.listItems().y(), 0);
    takeLog();
}

TEST_F(QZTableViewTest, AFlingRecyclesTheRowsAndSettlesAtTheEnd) {
    screenPixels = {1136, 640};
    auto& view = table(40);
    drag(280, 40, 6);
    EXPECT_TRUE(view.isGliding());
    std::vector<double> moves;
    for (int frame = 0; frame < 3; ++frame) {
        const double before = view.listItems().y();
        step();
        moves.push_back(before - view.listItems().y());
    }
    EXPECT_GT(moves[0], moves[1]) << "friction slows the glide";
    EXPECT_GT(moves[1], moves[2]);
    advance(4000);
    EXPECT_FALSE(view.isGliding());
    if (view.listItems().y() > 252 - 40 * 60.0 + 1) {
        // A fling that did not reach the end: send it there.
        for (int fling = 0; fling < 10 && view.rows().back()->id() != 39; ++fling) {
            drag(280, 40, 4);
            advance(3000);
        }
    }
    EXPECT_EQ(view.rows().back()->id(), 39U);
    EXPECT_EQ(view.listItems().y(), std::ceil(252 - 40 * 60.0));
    EXPECT_EQ(view.rows().back()->y() + view.listItems().y(), 252 - 60);
    picture(display(), "table-view-1136x640");

    view.scrollTo();
    advance(1000);
    EXPECT_EQ(view.listItems().y(), 0);
    EXPECT_EQ(view.rows().front()->id(), 0U);
    takeLog();
}

TEST_F(QZTableViewTest, AShortListPushedUpSettlesBackToRest) {
    auto& view = table(3, {.backgroundColor = engine::Color{0.9, 0.5, 0.7, 1}});
    press({200, 150});
    for (int frame = 1; frame <= 5; ++frame) {
        step();
        moveTo({200, 150 - frame * 10.0});
    }
    // Its last row shows from the start, so the rows follow at half the finger's pace at once.
    EXPECT_EQ(view.listItems().y(), -25);
    lift({200, 100});
    advance(600);
    EXPECT_EQ(view.listItems().y(), 0);
    view.cleanUp();
    EXPECT_EQ(view.numChildren(), 0U);
    takeLog();
}

class QZTableViewCategoriesTest : public QZTableViewTest {
protected:
    /// Nine entries in three categories, "Stands" asked for first.
    QZTableView& categorised() {
        return table(9, {.category = [](std::size_t entry) -> std::string {
                             if (entry == 3 || entry == 4 || entry == 7) return "Stands";
                             return entry == 6 || entry == 8 ? "Houses" : "Rides";
                         },
                         .order = {"Stands"}});
    }

    static std::vector<double> headerYs(const QZTableView& view) {
        std::vector<double> ys;
        for (const auto& header : view.categoryHeaders()) ys.push_back(header->y());
        return ys;
    }
};

TEST_F(QZTableViewCategoriesTest, EntriesAreGroupedUnderAHeaderForEachCategory) {
    auto& view = categorised();
    EXPECT_EQ(view.categories(), (std::vector<std::string>{"Stands", "Rides", "Houses"}));
    std::vector<std::string> column;
    for (const auto& slot : view.slots())
        column.push_back(fmt::format("{}{}@{:g}", slot.header ? "#" : "", slot.value, slot.y));
    EXPECT_EQ(fmt::format("{}", fmt::join(column, " ")),
              "#0@0 3@24 4@84 7@144 #1@204 0@228 1@288 2@348 5@408 #2@468 6@492 8@552");
    EXPECT_EQ(view.positionOf(5), 408);
    EXPECT_EQ(headerYs(view), (std::vector<double>{0, 204, 468}));
    EXPECT_EQ(shown(view), "0 1 2 3 4 5 6 ");
    picture(display(), "table-view-categories-960x640");

    // A tap on an entry reports the entry; one on a header's place reports nothing.
    tap({200, 20 + 24 + 90});
    tap({200, 20 + 10});
    EXPECT_EQ(takeLog(), Log{"tap 4"});
}

TEST_F(QZTableViewCategoriesTest, AHeaderWaitsAtTheTopUntilTheNextPushesItOut) {
    auto& view = categorised();
    // Up by 194, a frame at a time: the first header stays at the top, the second comes within 10 of it.
    drag(240, 46, 10);
    const double moved = view.listItems().y();
    EXPECT_NEAR(moved, -194, 1);
    EXPECT_EQ(headerYs(view), (std::vector<double>{moved + 204 - 24, moved + 204, moved + 468}));
    picture(display(), "table-view-categories-pushed-960x640");
    advance(4000);

    // At its end the column settles with its last entry at the bottom of the band, by the headers' heights.
    for (int fling = 0; fling < 10 && view.rows().back()->id() != 11; ++fling) {
        drag(280, 40, 4);
        advance(3000);
    }
    EXPECT_EQ(view.listItems().y(), std::ceil(252 - 612.0));
    // Its top is among the rides, whose header is held at the top and has pushed the stands' out.
    EXPECT_EQ(headerYs(view), (std::vector<double>{-24, 0, 468 - 360}));
    view.scrollTo();
    advance(1000);
    EXPECT_EQ(view.listItems().y(), 0);
    EXPECT_EQ(headerYs(view), (std::vector<double>{0, 204, 468}));
    takeLog();
}

TEST_F(QZTableViewTest, ScrollToBringsAPlaceToTheTopInItsTime) {
    auto& view = table(40);
    view.scrollTo(view.positionOf(20));
    advance(200);
    EXPECT_LT(view.listItems().y(), -600);
    EXPECT_GT(view.listItems().y(), -1200);
    advance(220);
    EXPECT_EQ(view.listItems().y(), -1200);
    const auto& rows = view.rows();
    const auto twenty = std::ranges::find_if(rows, [](const auto& row) { return row->id() == 20; });
    ASSERT_NE(twenty, rows.end());
    EXPECT_EQ((*twenty)->y() + view.listItems().y(), 0);

    // Held to where the column can go, however far it is asked to.
    view.scrollTo(1e6, 0);
    advance(50);
    EXPECT_EQ(view.listItems().y(), std::ceil(252 - 40 * 60.0));
    EXPECT_EQ(view.rows().back()->id(), 39U);
    view.scrollTo(-100, 100);
    advance(150);
    EXPECT_EQ(view.listItems().y(), 0);
    EXPECT_EQ(view.rows().front()->id(), 0U);

    // A press stops a scroll where it is.
    view.scrollTo(600, 400);
    advance(100);
    press({200, 100});
    const double held = view.listItems().y();
    advance(400);
    EXPECT_EQ(view.listItems().y(), held);
    lift({200, 100});
    EXPECT_THAT([&] { (void)view.positionOf(40); }, throwsMessage("QZTableView : there is no entry 40"));
    takeLog();
}

}  // namespace
}  // namespace qz::test
