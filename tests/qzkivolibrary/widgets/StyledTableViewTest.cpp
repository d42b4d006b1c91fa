/*
 * Builds scroll lists from a table view style plus the caller's own list parameters and checks
 * which of the two wins for each setting. The helper make() registers the style, fills in the list
 * parameters a test left out, and stages the result if there is one. The tests then read the
 * entries' positions, the mask or the gliding state to see what took effect.
 */
#include "qzkivolibrary/widgets/StyledTableView.hpp"

#include "engine/base/Geometry.hpp"
#include "engine/display/Node.hpp"
#include "qzkivolibrary/ui/style/StyleSheet.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using Orientation = QZScrollList::Orientation;

class StyledTableViewTest : public TouchFixture {
protected:
    std::shared_ptr<QZScrollList> make(TableViewStyle style, ScrollListParams list = {}) {
        styles.add(1, std::move(style));
        // Zero counts as not given, so a test can't get an empty list through this helper.
        if (list.numItems == 0) list.numItems = 20;
        if (!list.itemCallback) {
            list.itemCallback = [this](int /*index*/, int /*section*/) -> engine::NodePtr {
                return newRect(50, 40);
            };
        }
        auto view = newTableView(library().ui, {.styleSheet = &styles, .list = std::move(list), .y = 100});
        // A style without an orientation yields null, which is handed back to the test instead of
        // being staged.
        if (view) display().stage().insert(*view);
        return view;
    }

    StyleSheet styles{"lists"};
};

TEST_F(StyledTableViewTest, AStyleWithoutAnOrientationGivesNothing) {
    EXPECT_EQ(make({}), nullptr);
}

TEST_F(StyledTableViewTest, TheStylesGapsReplaceTheCallersAndItsBordersOnlyFillIn) {
    // Both sides set the gap and the left border. The style's gap of 12 replaces the caller's 100,
    // so neighbours lie 50 + 12 = 62 apart.
    const auto view =
        make({.orientation = Orientation::Horizontal, .xOffset = 12, .leftBorder = 5, .rightBorder = 9},
             {.disableLazy = true, .xOffset = 100, .leftBorder = -2000});
    ASSERT_NE(view, nullptr);
    const auto& entries = view->entries();
    ASSERT_GE(entries.size(), 2U);
    EXPECT_EQ(entries[1].node->x() - entries[0].node->x(), 62) << "50 wide and 12 apart";
    EXPECT_EQ(view->getFocusedItem(), entries[0].node.get()) << "a focus list";
    EXPECT_EQ(entries[0].node->localToContent().x, core().screen.centerX) << "focused on x";
    EXPECT_EQ(entries[0].node->localToContent().y, 100);
}

TEST_F(StyledTableViewTest, FreeScrollingFromTheStyleWinsOverTheParameters) {
    const auto view = make({.orientation = Orientation::Horizontal, .disableFocus = true},
                           {.disableFocus = false, .disableLazy = true});
    ASSERT_NE(view, nullptr);
    press({300, 100});
    // Six moves of 20 take the finger from 300 to 180, with a frame before each so that time
    // passes between them and the list is still moving at the lift.
    for (int frame = 1; frame <= 6; ++frame) {
        step();
        moveTo({300.0 - 20 * frame, 100});
    }
    lift({180, 100});
    // The glide after the lift shows that the style's disableFocus held against the caller's
    // false.
    EXPECT_TRUE(view->isGliding());
    takeLog();
}

TEST_F(StyledTableViewTest, TheMaskLiesWhereTheStyleSays) {
    const auto view = make({.orientation = Orientation::Vertical, .mask = "dot.png", .maskY = 40});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mask(), nullptr);
    // The style gives only y, so x falls back to the centre of the screen.
    EXPECT_EQ(view->mask()->position, (engine::Vec2{core().screen.centerX, 40}));
}

TEST_F(StyledTableViewTest, AListWithoutItsItemCallbackIsRefused) {
    // The style is added directly because make() would supply the callback whose absence is tested
    // here.
    styles.add(1, TableViewStyle{.orientation = Orientation::Vertical});
    EXPECT_THAT([&] { (void)newTableView(library().ui, {.styleSheet = &styles, .list = {.numItems = 3}}); },
                throwsMessage("Error: missing input arguments!"));
}

}  // namespace
}  // namespace qz::test
