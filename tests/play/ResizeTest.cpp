#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/ui/screens/ScreenModules.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/settings/ContentSettings.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/TablePages.hpp"

namespace taffyton::test {
namespace {

/// The share of pixels that differ by more than a little in some channel. Pictures of different sizes
/// differ wholly.
double differenceOf(const engine::Bitmap& a, const engine::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    constexpr int kTolerance = 40;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const engine::Pixel p = a.at(x, y);
            const engine::Pixel q = b.at(x, y);
            const auto apart = [](int u, int v) { return std::abs(u - v) > kTolerance; };
            if (apart(p.r, q.r) || apart(p.g, q.g) || apart(p.b, q.b)) ++differing;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

/// A game resized from 960 by 640 through every kind of window, against games started at each size and put
/// in the same state by the same steps.
class ResizeTest : public BuildingsFixture {
protected:
    using Steps = std::function<void(playtest::Driver&, const GameContext&)>;

    /// A game of its own, started at `size`, on a copy of the fixture's first saves.
    std::unique_ptr<playtest::Driver> startedAt(engine::PixelSize size) {
        auto& directory = fresh_.emplace_back(std::make_unique<support::TempDirectory>());
        if (tutorialDone_) directory->write("currenttutorial.json", "{}");
        playtest::Options started = options;
        started.dataDirectory = directory->path();
        started.size = size;
        return std::make_unique<playtest::Driver>(started);
    }

    /// Puts both in the state, resizes the first through the sizes and compares it each time with one
    /// started there; then checks that the first plays on.
    void compareThroughSizes(const Steps& steps) {
        park();
        steps(driver(), context());
        resizeThroughSizes([&](playtest::Driver& other) {
            ASSERT_TRUE(other.waitUntil(
                [&] { return other.game().stacks.main->peekContent<ContentGame>() != nullptr; }, 6000));
            steps(other, other.game().context);
        });
    }

    /// Resizes the game through the sizes and compares it each time with one started there and put in the
    /// same state by `prepare`.
    void resizeThroughSizes(const std::function<void(playtest::Driver&)>& prepare) {
        for (const engine::PixelSize size :
             {engine::PixelSize{1136, 640}, {1024, 768}, {800, 600}, {640, 960}, {960, 640}}) {
            SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
            driver().resize(size);
            driver().wait(100);
            const auto other = startedAt(size);
            prepare(*other);
            other->wait(100);
            const std::vector<std::string> screens = driver().state().screens;
            EXPECT_EQ(screens, other->state().screens);
            const engine::Bitmap resized = driver().screenshot();
            const engine::Bitmap started = other->screenshot();
            const double difference = differenceOf(resized, started);
            if (difference > kMostDifference) {
                const std::string name = fmt::format("{}x{}.png", size.width, size.height);
                resized.save(testing::TempDir() + "resized-" + name);
                started.save(testing::TempDir() + "started-" + name);
            }
            EXPECT_LT(difference, kMostDifference);
        }
    }

    /// What a moving park and its visitors leave apart between two games.
    static constexpr double kMostDifference = 0.03;
    bool tutorialDone_ = true;
    std::vector<std::unique_ptr<support::TempDirectory>> fresh_;
};

TEST_F(ResizeTest, ParkWithAPopupOpenLooksAsIfStartedAtEachSize) {
    compareThroughSizes([](playtest::Driver& driver, const GameContext& game) {
        game.navigator.showSettings();
        settle(driver);
    });
    // The popup still answers its close button.
    dismissPopup();
    EXPECT_EQ(driver().state().screens.size(), 2U);
}

// The launch picture fills each window, with no bars beside it, and the loading strip stays below the middle.
TEST_F(ResizeTest, LoadingScreenLooksAsIfStartedAtEachSize) {
    const auto loading = [](playtest::Driver& game) {
        return game.state().screens == std::vector<std::string>{std::string(qz::kLoadingScreenPath)};
    };
    driver().wait(500);
    ASSERT_TRUE(loading(driver()));
    resizeThroughSizes([&](playtest::Driver& other) {
        other.wait(500);
        EXPECT_TRUE(loading(other));
    });
    EXPECT_TRUE(loading(driver()));
    park();
}

// The library's dialogs too: the backdrop covers the new screen and the box comes to its centre.
TEST_F(ResizeTest, LibraryDialogLooksAsIfStartedAtEachSize) {
    compareThroughSizes([](playtest::Driver& driver, const GameContext& game) {
        game.stacks.popups->pushContentAndStart<qz::QZContentRating>(driver.game().library.services);
        settle(driver);
    });
    driver().tapButton("Not now.");
    settle();
    EXPECT_EQ(driver().state().screens.size(), 2U);
}

TEST_F(ResizeTest, TutorialLooksAsIfStartedAtEachSizeAndGoesOn) {
    std::filesystem::remove(documents.path() / "currenttutorial.json");
    tutorialDone_ = false;
    compareThroughSizes([](playtest::Driver& driver, const GameContext&) { driver.wait(4000); });
    // The mayor's first line still waits for its tap.
    const auto target = driver().state().tutorial;
    ASSERT_TRUE(target.has_value());
}

TEST_F(ResizeTest, TutorialSpotlightOnTheCastleFollowsItToEachSize) {
    std::filesystem::remove(documents.path() / "currenttutorial.json");
    tutorialDone_ = false;
    compareThroughSizes([](playtest::Driver& driver, const GameContext&) {
        driver.wait(4000);
        for (const char* reply : {"Hi!", "Ok!", "Sure!"}) {
            driver.waitUntil([&] { return driver.state().button(reply) != nullptr; }, 3000);
            driver.tapButton(reply);
        }
        driver.wait(3000);
    });
    EXPECT_TRUE(driver().state().button("Right!") != nullptr);
}

TEST_F(ResizeTest, OpenShopLooksAsIfStartedAtEachSize) {
    compareThroughSizes([](playtest::Driver& driver, const GameContext& game) {
        game.navigator.showShop();
        settle(driver);
    });
}

// Its pages are as wide as the screen, and it stays on the page that was in view, not the newest.
TEST_F(ResizeTest, ShopTablePageLooksAsIfStartedAtEachSize) {
    compareThroughSizes([](playtest::Driver& driver, const GameContext& /*game*/) {
        driver.game().navigator.openShop(
            {.skipTo = ShopPageType::Buildings, .skipToParams = {.initialFocus = 0}});
        settle(driver);
    });
    const auto hub = game().stacks.shop->peekContent<ContentShopHub>();
    ASSERT_NE(hub, nullptr);
    const auto page = hub->localStack().peekContent<TablePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableView().scrollPages().controller().focusedIndex(), 0);
}

TEST_F(ResizeTest, BuildingBeingPlacedLooksAsIfStartedAtEachSize) {
    compareThroughSizes([](playtest::Driver& driver, const GameContext& game) {
        game.park.place(*driver.game().catalog.find("lollipop_wheel"), false);
        driver.wait(1500);
    });
}

TEST_F(ResizeTest, BuildingBeingPlacedStaysAndCanBeBuilt) {
    saveBuilding("gingerbread_house", kLeftPlot);
    const int placed = place("lollipop_wheel");
    for (const engine::PixelSize size : {engine::PixelSize{1136, 640}, {640, 960}, {960, 640}}) {
        driver().resize(size);
        driver().wait(100);
    }
    drag(placed, kFrontPlot);
    accept(placed);
    EXPECT_TRUE(driver().waitUntil([&] { return game().savedBuildings.len() == placed; }, 3000))
        << "the wheel was not built";
}

}  // namespace
}  // namespace taffyton::test
