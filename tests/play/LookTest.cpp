/*
 * Plays the game through its driver to a given screen, takes a screenshot and judges it by pixel
 * statistics rather than against a stored picture. The tall window's tests measure the share of
 * black and the tone on both sides of the content area's lower edge; the alert's tests read single
 * points and columns. Layout positions are in units and become picture pixels through
 * pixelsPerUnit. A screenshot is a snapshot, so each test first waits for the state that it wants
 * to see.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Image.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton::test {
namespace {

using engine::Vec2;

/// The share of pixels that nothing was drawn on.
double blackShare(const engine::Bitmap& picture) {
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Pixel pixel = picture.at(x, y);
            // The brightest channel decides, so a dark but coloured pixel such as (0, 0, 40)
            // counts as drawn.
            if (std::max({pixel.r, pixel.g, pixel.b}) < 12) ++black;
        }
    }
    // The cast comes before the division: between whole numbers, any share below 1 would become 0.
    return static_cast<double>(black) / (picture.width() * picture.height());
}

/// The mean brightness of the middle half of some rows.
double brightness(const engine::Bitmap& picture, int fromRow, int toRow) {
    double sum = 0;
    int count = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
            const engine::Pixel pixel = picture.at(x, y);
            // The channels are summed, not averaged; the factor of 3 cancels out in the ratio that
            // expectFilled takes.
            sum += pixel.r + pixel.g + pixel.b;
            ++count;
        }
    }
    // Needs fromRow below toRow, or this is 0 / 0.
    return sum / count;
}

/// A phone held upright: the landscape content area is a band across the middle of the window.
class TallWindowTest : public ParkFixture {
protected:
    // The constructor runs before SetUp and the test's body, so the size is set before either of
    // them can read it.
    TallWindowTest() { options.size = {640, 960}; }

    /// Nothing is left black, and what the content area shows goes on across its lower edge without a change
    /// of tone.
    void expectFilled(const std::string& what) {
        SCOPED_TRACE(what);
        const engine::Bitmap picture = driver().screenshot();
        EXPECT_LT(blackShare(picture), 0.01);
        const engine::ScreenGeometry& screen = driver().engine().display.screen();
        // The picture's row where the content area ends, counted from the window's top. With
        // window.yMin at -200, visible.yMax at 320 and 1.25 pixels a unit, it is 520 * 1.25 = 650.
        const int edge =
            static_cast<int>((screen.visible.yMax - screen.window.yMin) * screen.pixelsPerUnit());
        const double inside = brightness(picture, edge - 12, edge);
        const double outside = brightness(picture, edge, edge + 12);
        // A ratio keeps the tolerance the same for dim and bright screens: 300 inside allows 240
        // to 360 outside.
        EXPECT_NEAR(outside / inside, 1, 0.2);
        // HasFailure covers the whole test so far, so after one failure the later places are saved
        // too, even those that pass.
        if (testing::Test::HasFailure()) picture.save(testing::TempDir() + "tall-" + what + ".png");
    }
};

TEST_F(TallWindowTest, TheParksSkyAndGroundFillTheWindowWhereverTheCameraIsAndUnderAPopupOrTheShop) {
    park();
    settle();
    expectFilled("start");
    struct Case {
        std::string where;
        Vec2 drag;
    };
    // The drags add up, as nothing resets the camera between them. Hence the 1800s: 900 to undo
    // the drag before and 900 beyond it. The last case moves only vertically and keeps the right
    // side from the case before.
    for (const auto& [where, drag] : std::vector<Case>{{"top", {0, 900}},
                                                       {"bottom", {0, -1800}},
                                                       {"left", {900, 0}},
                                                       {"right", {-1800, 0}},
                                                       {"top right", {0, 1800}}}) {
        pan(drag);
        driver().wait(2000);
        expectFilled(where);
    }

    driver().tap({28, 294});  // the options
    settle();
    expectFilled("popup");
    driver().back();
    settle();

    context().stacks.popups->pushContentAndStart<qz::QZContentRating>(game().library.services);
    settle();
    expectFilled("library dialog");
    driver().tapButton("Not now.");
    settle();

    game().navigator.showShop();
    settle();
    // Holds the shop to the black share alone, without expectFilled's comparison of tones across
    // the edge.
    EXPECT_LT(blackShare(driver().screenshot()), 0.01) << "shop";
}

TEST_F(TallWindowTest, TheTutorialsDimCoversTheWholeWindow) {
    // Has to happen before park(), so that the tutorial's saved state is gone when the park opens.
    // A file that isn't there is no error here.
    std::filesystem::remove(documents.path() / "currenttutorial.json");
    park();
    // Waits for the exact final value, so that a dim still on its way isn't photographed.
    ASSERT_TRUE(driver().waitUntil([this] { return overlay().spotlight().alpha() == 0.5; }, 8000))
        << "the tutorial did not dim the park";
    expectFilled("tutorial");
}

/// The pictures of an alert's card, top to bottom.
std::vector<engine::Box> cardOf(const engine::Node& node) {
    std::vector<engine::Box> card;
    // The card's pieces are known by their width of 312 units alone. If that width changes, the
    // list comes back empty and the count check in the test below fails.
    if (dynamic_cast<const engine::Image*>(&node) && std::abs(node.width() - 312) < 0.01)
        card.push_back(node.contentBounds());
    if (const engine::Group* group = node.asGroup()) {
        for (const engine::NodePtr& child : group->children()) {
            for (const engine::Box& box : cardOf(*child)) card.push_back(box);
        }
    }
    // Every level of the recursion sorts its own list, but the outermost sort settles the order
    // that callers see.
    std::ranges::sort(card, {}, &engine::Box::yMin);
    return card;
}

using AlertLookTest = ParkFixture;

TEST_F(AlertLookTest, TheCanesRunDownBothSidesOfATallCardWithoutADarkMark) {
    park();
    std::string message;
    // Six sentences make the card tall enough to need several middle rows.
    for (int sentence = 0; sentence < 6; ++sentence) message += "The park could not be saved just now. ";
    const engine::Handle alert =
        driver().engine().alerts.show({.title = "Recoverable error", .message = message});
    driver().wait(100);
    const std::vector<engine::Box> card = cardOf(driver().engine().display.overlay());
    // Stops the test here, as front() and back() below must not be called on an empty list.
    ASSERT_GE(card.size(), 5U) << "a top, at least three middle rows and a bottom";

    const engine::Bitmap picture = driver().screenshot();
    const double pixels = driver().engine().display.screen().pixelsPerUnit();
    constexpr double kIntoTheCane = 9;  // from the card's side, where the glaze's drip once left its shadow
    // Both canes are read at the same depth: a card from x 84 to 396 is read at 93 and 387.
    for (const double x : {card.front().xMin + kIntoTheCane, card.front().xMax - kIntoTheCane}) {
        int longest = 0;
        int run = 0;
        // Runs from the top piece's lower edge to the bottom piece's upper edge, so just the
        // middle rows are judged.
        for (int y = static_cast<int>(card.front().yMax * pixels);
             y < static_cast<int>(card.back().yMin * pixels); ++y) {
            const engine::Pixel pixel = picture.at(static_cast<int>(x * pixels), y);
            // Dark means a channel sum below 330, and a lighter pixel ends the run. Sums of 400,
            // 300, 310 and 500 give runs of 0, 1, 2 and 0, and the longest, 2, fails; a lone dark
            // pixel passes.
            run = pixel.r + pixel.g + pixel.b < 330 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 2) << "at x " << x;
    }
}

TEST_F(AlertLookTest, TheQuitQuestionOffersKeepingOnAsTheGreenButtonWithWhiteLetters) {
    park();
    driver().back();
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().alert.has_value(); }, 3000))
        << "the back key asked nothing";
    const engine::Bitmap picture = driver().screenshot();
    const double pixels = driver().engine().display.screen().pixelsPerUnit();
    // Button positions are read live but colours come from the picture above, so the alert must
    // not change between the two. An unknown label records a failure and yields a default pixel.
    const auto colourOf = [&](const std::string& label, Vec2 offset) -> engine::Pixel {
        for (const auto& button : driver().engine().alerts.buttons()) {
            if (button.label != label) continue;
            const Vec2 point = (button.center + offset) * pixels;
            return picture.at(static_cast<int>(point.x), static_cast<int>(point.y));
        }
        ADD_FAILURE() << "no button " << label;
        return engine::Pixel{};
    };
    const Vec2 belowTheLetters{0, 13};
    const engine::Pixel stay = colourOf("Keep playing", belowTheLetters);
    const engine::Pixel quit = colourOf("Quit", belowTheLetters);
    // Compares two channels instead of fixed colours, which leaves room for another shade.
    EXPECT_GT(stay.g, stay.r) << "green";
    EXPECT_GT(quit.r, quit.g) << "orange";

    // Somewhere in the letters of each label is white, and somewhere round them plum.
    for (const char* label : {"Keep playing", "Quit"}) {
        bool white = false;
        bool plum = false;
        // Half-unit steps try 81 by 21 points round the button's centre, fine enough to hit thin
        // strokes.
        for (double x = -20; x <= 20; x += 0.5) {
            for (double y = -6; y <= 4; y += 0.5) {
                const engine::Pixel pixel = colourOf(label, {x, y});
                white = white || std::min({pixel.r, pixel.g, pixel.b}) > 235;
                plum = plum || (pixel.r < 110 && pixel.g < 40 && pixel.b < 80);
            }
        }
        EXPECT_TRUE(white && plum) << label;
    }
}

TEST_F(AlertLookTest, AnAlertDimsTheParkAsAPopupDoes) {
    park();
    settle();
    const Vec2 grass{30, 200};
    const double pixels = driver().engine().display.screen().pixelsPerUnit();
    // Takes a new screenshot on each call, always at the same point, so the park must not scroll
    // between the two samples.
    const auto sample = [&] {
        const engine::Bitmap picture = driver().screenshot();
        return picture.at(static_cast<int>(grass.x * pixels), static_cast<int>(grass.y * pixels));
    };
    driver().tap({28, 294});  // the options
    settle();
    const engine::Pixel underPopup = sample();
    driver().back();
    settle();
    // The first back key closed the options; this one, in the bare park, brings up the question
    // whether to quit.
    driver().back();
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().alert.has_value(); }, 3000))
        << "the back key asked nothing";
    const engine::Pixel underAlert = sample();
    const std::array<std::pair<int, int>, 3> channels{
        {{underPopup.r, underAlert.r}, {underPopup.g, underAlert.g}, {underPopup.b, underAlert.b}}};
    // Each channel may differ by up to 16: 100 under the popup allows 84 to 116 under the alert.
    for (const auto& [popup, alert] : channels) EXPECT_NEAR(popup, alert, 16);
}

}  // namespace
}  // namespace taffyton::test
