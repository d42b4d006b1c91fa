/*
 * Makes page markers from a style sheet owned by the fixture and checks where the markers stand
 * and which page the current marker covers. Pages are counted from one, while positions start at x
 * 0 for the first page. A PageMarkerStyle names two images, the marker of a page and then the
 * current marker; both are needed to show pages, and the current one is drawn on top.
 */
#include "qzkivolibrary/ui/style/PageMarker.hpp"

#include "engine/base/Geometry.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/style/StyleSheet.hpp"
#include "support/TestArtFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class PageMarkerTest : public TestArtFixture {
protected:
    // ID 1 is what a marker gets when the test names no style.
    PageMarkerTest() { sheetOfMarkers.add(1, PageMarkerStyle{frame("corner"), frame("trimmed")}); }

    std::shared_ptr<PageMarker> make(PageMarkerParams params) {
        // The parameters carry a plain pointer to the sheet, so the sheet has to outlive the call.
        params.styleSheet = &sheetOfMarkers;
        return display().stage().insert(newPageMarker(library().ui, params));
    }
    // Positions within the marker's own group, which do not depend on where the group is placed.
    static std::vector<double> xs(const PageMarker& marker) {
        std::vector<double> result;
        for (const auto& each : marker.markers()) result.push_back(each->x());
        return result;
    }

    StyleSheet sheetOfMarkers{"markers"};
};

TEST_F(PageMarkerTest, MarkersStepFromTheFirstAndTheCurrentOneMovesOntoItsPage) {
    const auto marker = make({.pageNumber = 3});
    EXPECT_EQ(xs(*marker), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(marker->currentMarker().x(), 0);
    EXPECT_EQ(marker->children().back().get(), &marker->currentMarker()) << "above the page markers";
    const engine::Box shown = marker->contentBounds();
    // Without x and y the group is centred on the bottom edge of the screen.
    EXPECT_DOUBLE_EQ(shown.center().x, core().screen.centerX);
    EXPECT_DOUBLE_EQ(shown.center().y, core().screen.screenBottom);

    marker->setIndex(3);
    EXPECT_EQ(marker->currentMarker().x(), 20);
    // Just past the end, just before the start and negative: such an index is ignored, and the
    // marker stays on page 3 at x 20.
    for (const int outside : {4, 0, -1}) {
        marker->setIndex(outside);
        EXPECT_EQ(marker->currentMarker().x(), 20) << outside;
    }
    marker->setIndex(1);
    EXPECT_EQ(marker->currentMarker().x(), 0) << "back on the first page";
}

TEST_F(PageMarkerTest, WithoutPagesOnlyTheCurrentMarkerShows) {
    const auto marker = make({.pageNumber = 0, .x = 100, .y = 50, .yOffset = 4});
    EXPECT_TRUE(marker->markers().empty());
    EXPECT_EQ(marker->numChildren(), 1U);
    // Index 1 is out of range too when there are no pages.
    marker->setIndex(1);
    EXPECT_EQ(marker->currentMarker().position(), (engine::Vec2{0, 0}));
    // The lone marker is centred on the given point; yOffset does not show in it.
    EXPECT_EQ(marker->contentBounds().center(), (engine::Vec2{100, 50}));
}

TEST_F(PageMarkerTest, AMarkerThatCannotBeMadeStopsTheCall) {
    sheetOfMarkers.add(2, PageMarkerStyle{frame("no such frame"), frame("trimmed")});
    // Here the page image exists, but the image of the current marker has no name.
    sheetOfMarkers.add(3, PageMarkerStyle{frame("corner"), {}});
    EXPECT_ANY_THROW((void)make({.style = 2, .pageNumber = 2}));
    EXPECT_ANY_THROW((void)make({.style = 3, .pageNumber = 2}));
    EXPECT_NO_THROW((void)make({.style = 2, .pageNumber = 0})) << "no page, no page marker";
    takeErrors();
}

TEST_F(PageMarkerTest, PictureOfAPageMarker) {
    const SheetPaths shop = SheetPaths::in("assets/ContentShop/", "ContentShop");
    sheetOfMarkers.add(
        "shop", PageMarkerStyle{ImageStyle{"pagemarker_off", shop}, ImageStyle{"pagemarker_on", shop}});
    const auto background = display().create<engine::Rect>(core().screen.bounds());
    background->setFillColor({0.98, 0.86, 0.9, 1});
    const auto marker =
        make({.style = "shop", .pageNumber = 5, .y = core().screen.screenBottom - 20, .xOffset = 18});
    // The second page, markers()[1], is now covered. The comparison below uses markers()[3], which
    // is not.
    marker->setIndex(2);
    const auto shown = picture(display(), "page-marker");
    const engine::Vec2 current = marker->currentMarker().contentBounds().center();
    const engine::Vec2 other = marker->markers()[3]->contentBounds().center();
    // Bounds are in units and the picture has two pixels to a unit, hence the doubling.
    EXPECT_NE(shown.at(static_cast<int>(current.x * 2), static_cast<int>(current.y * 2)),
              shown.at(static_cast<int>(other.x * 2), static_cast<int>(other.y * 2)))
        << "the current page stands out";
}

}  // namespace
}  // namespace qz::test
