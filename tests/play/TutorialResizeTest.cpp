#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "support/TutorialFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/tutorial/TutorialRoot.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

using test::TutorialPlay;

/// In a tutorial that nothing interrupts.
constexpr int kTaps = 32;
/// The share of one building's picture that another may lie over.
constexpr double kSliver = 0.1;

/// What a run of the tutorial shows and leaves behind.
struct Playthrough {
    int taps = 0;
    std::vector<std::string> lines;  ///< at each tap
    std::vector<std::string> hits;   ///< of analytics: the save points and the purchases
    std::vector<std::string> buildings;
    std::map<std::string, double> credits;
    std::vector<std::string> open;  ///< screens besides the park and its displays
    bool running = false;
};

/// How the window changes before a tap.
enum class Change {
    Sizes,       ///< to each size, a few frames apart
    FullScreen,  ///< to the whole display and back, a frame apart
    Minimised,   ///< the game is suspended a while and resumed
    FocusLost,   ///< while a finger is down on what is lit
};

constexpr std::array<std::string_view, 4> kChangeNames{"Sizes", "FullScreen", "Minimised", "FocusLost"};

/// The window changes before this tap, from 0; before every tap when absent.
struct Resized {
    std::optional<int> tap;
    Change change;
};

void PrintTo(const Resized& resized, std::ostream* out) {
    *out << kChangeNames.at(static_cast<std::size_t>(resized.change)) << " before tap "
         << (resized.tap ? std::to_string(*resized.tap) : "each");
}

class TutorialResized : public TutorialPlay, public testing::WithParamInterface<Resized> {
protected:
    Playthrough play(const std::function<void(int taps)>& beforeTap = {}) {
        Playthrough run;
        run.taps = tapWhatIsLit(200, [&](int taps) {
            if (beforeTap) beforeTap(taps);
            run.lines.push_back(line());
        });
        run.running = isRunning();
        run.hits = analytics->hits;
        for (const auto& building : driver().state().buildings) {
            run.buildings.push_back(
                fmt::format("{} {},{} {}", building.id, building.row, building.col, building.state));
        }
        std::ranges::sort(run.buildings);
        const auto& balances = driver().state().credits;
        run.credits = {balances.begin(), balances.end()};
        driver().waitUntil([this] { return openScreens().empty(); }, 3000);
        run.open = openScreens();
        return run;
    }

    /// The wall clock stands still meanwhile, so that the park fills and builds as in a run left alone.
    void change(Change how) {
        driver().holdClock();
        changeHeld(how);
        driver().runClock();
    }
    void changeHeld(Change how) {
        switch (how) {
            case Change::Sizes:
                for (const engine::PixelSize size :
                     {engine::PixelSize{1136, 640}, {1920, 1080}, {640, 960}, {960, 640}}) {
                    driver().resize(size);
                    driver().wait(100);
                }
                break;
            case Change::FullScreen:
                driver().resize({1920, 1080});
                driver().resize({960, 640});
                break;
            case Change::Minimised:
                driver().suspend();
                driver().wait(500);
                driver().resume();
                break;
            case Change::FocusLost: {
                const auto target = driver().state().tutorial;
                if (target && target->target) driver().press({target->target->x, target->target->y});
                driver().engine().input.cancelTouches();
                break;
            }
        }
        // Until it has found its target again.
        driver().waitUntil([this] { return awaitsTap(); }, 3000);
    }

    /// What a tutorial that nothing interrupts shows and leaves, in this process.
    static const Playthrough& untouched() {
        static const Playthrough run = [] {
            struct Untouched : TutorialResized {
                void TestBody() override {}
            };
            return Untouched().play();
        }();
        return run;
    }
};

TEST_P(TutorialResized, EndsAsIfNothingHappened) {
    const Playthrough& reference = untouched();
    ASSERT_EQ(reference.taps, kTaps);
    const Resized& resized = GetParam();
    const Playthrough run = play([&](int taps) {
        if (!resized.tap || *resized.tap == taps) change(resized.change);
        // The lit target is found again at its new place, and the tap reaches it there.
        const auto target = driver().state().tutorial;
        ASSERT_TRUE(target && target->target) << "nothing to tap after the window changed, at tap " << taps;
    });
    EXPECT_EQ(run.taps, reference.taps);
    EXPECT_EQ(run.lines, reference.lines);
    EXPECT_EQ(run.hits, reference.hits);
    EXPECT_EQ(run.buildings, reference.buildings);
    EXPECT_EQ(run.credits, reference.credits);
    EXPECT_THAT(run.open, testing::IsEmpty());
    EXPECT_FALSE(run.running);
}

/// For each change, before each tap in turn when TAFFYTON_TUTORIAL_RESIZES is "all"; else before every tap
/// of one run.
std::vector<Resized> resizes() {
    const char* sweep = std::getenv("TAFFYTON_TUTORIAL_RESIZES");
    const bool each = sweep != nullptr && std::string_view(sweep) == "all";
    std::vector<Resized> all;
    for (const Change change : {Change::Sizes, Change::FullScreen, Change::Minimised, Change::FocusLost}) {
        if (!each) all.push_back({std::nullopt, change});
        for (int tap = 0; each && tap < kTaps; ++tap) all.push_back({tap, change});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialResized, testing::ValuesIn(resizes()), [](const auto& test) {
    return fmt::format("{}BeforeTap{}", kChangeNames.at(static_cast<std::size_t>(test.param.change)),
                       test.param.tap ? std::to_string(*test.param.tap) : "Each");
});

// The first frame of a reply button is the one in which a resize could make it start from its full size.
TEST_F(TutorialPlay, AReplyButtonResizedAsItAppearsStillGrowsIn) {
    overlay();
    ASSERT_TRUE(driver().waitUntil([this] { return overlay().button() != nullptr; }, 8000));
    const qz::ButtonBasic& button = *overlay().button();
    driver().resize({640, 960});
    EXPECT_LT(button.xScale(), 0.5);
    driver().wait(400);
    ASSERT_EQ(overlay().button(), &button);
    EXPECT_DOUBLE_EQ(button.xScale(), overlay().textBox()->xScale()) << "grown as the box";
}

// The first line leaves everything in view where the script puts it, and so stays there: beside it is not
// better.
TEST_F(TutorialPlay, ALineThatCoversNothingStandsWhereTheScriptPutsIt) {
    overlay();
    ASSERT_TRUE(driver().waitUntil([this] { return overlay().button() != nullptr; }, 8000));
    const qz::ScreenDimensions& screen = game().library.screen;
    const engine::Vec2 at = overlay().textBox()->position();
    EXPECT_NEAR(at.x, screen.screenLeft * 0.333 + screen.screenRight * 0.667, 0.01);
    EXPECT_NEAR(at.y, screen.screenBottom - 120, 0.01);
}

/// What a line shows lit, and the building it speaks of.
struct Subject {
    std::string_view firstLine;
    std::optional<TutorialTarget> lit;
    std::string_view building{};  ///< "central" for the castle
};

std::vector<Subject> subjects() {
    const auto wheel = targets::firstOfKind("lollipop_wheel");
    return {
        {"This is our castle", targets::castle(), "central"},
        {"Builders need a", targets::shopButton()},
        {"Their houses are", targets::ridesButton()},
        {"Pick the", targets::shopCell("gingerbread_house")},
        {"Looks cozy!", targets::acceptOfWorkerHouse(), "gingerbread_house"},
        {"Hooray, a builder!", targets::workersCounter(), "gingerbread_house"},
        {"Now let's earn", targets::shopButton()},
        {"Treats are", targets::standsButton()},
        {"Cotton candy,", targets::shopCell("stand_cottoncandy")},
        {"Tap the tick, and", targets::acceptOf("stand_cottoncandy"), "stand_cottoncandy"},
        {"Every stand", targets::experienceDisplay()},
        {"Collect stars", targets::experienceDisplay()},
        {"Now for the best", targets::shopButton()},
        {"The rides are", targets::ridesButton()},
        {"Take the", targets::shopCell("lollipop_wheel")},
        {"A fine spot!", targets::acceptOf("lollipop_wheel"), "lollipop_wheel"},
        {"Big rides take time", wheel, "lollipop_wheel"},
        {"Too slow?", targets::hudAction(), "lollipop_wheel"},
        {"It's finished!", std::nullopt, "lollipop_wheel"},
        {"Tap the wheel", wheel, "lollipop_wheel"},
        {"Grand opening!", std::nullopt, "lollipop_wheel"},
        {"Once it's full,", std::nullopt, "lollipop_wheel"},
        {"In a hurry?", std::nullopt, "lollipop_wheel"},
        {"Now let's make", std::nullopt, "central"},
        {"Tap the castle!", targets::castle(), "central"},
        {"Tap here to start", targets::hudAction(), "central"},
        {"When the builders", std::nullopt, "central"},
        {"Each upgrade grows", std::nullopt, "central"},
    };
}

std::string describe(const engine::Box& box) {
    return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", box.xMin, box.yMin, box.xMax, box.yMax);
}

class TutorialLayout : public TutorialPlay, public testing::WithParamInterface<engine::PixelSize> {
protected:
    TutorialLayout() { options.size = GetParam(); }

    /// The bounds of the building that the line names, in content coordinates.
    std::optional<engine::Box> boundsOf(std::string_view id) {
        for (Building* building : context().park.all()) {
            const bool named = building->config() ? building->id() == id : id == "central";
            const auto group = named ? building->getMainGroupIfExists() : nullptr;
            if (group) return targets::pictureBounds(*group);
        }
        return std::nullopt;
    }

    /// Neither the line nor the Mayor covers what is lit or the building the line names, and the line
    /// stays on the screen.
    void expectClear() {
        const std::string shown = line();
        SCOPED_TRACE(shown);
        ASSERT_FALSE(shown.empty());
        const auto& all = subjects();
        const auto subject =
            std::ranges::find_if(all, [&](const Subject& each) { return shown.starts_with(each.firstLine); });
        std::vector<std::pair<std::string, engine::Box>> keep;
        if (subject != all.end()) {
            if (subject->lit) {
                const auto node = subject->lit->node(
                    tutorialLookup(context(), context().park, context().stacks, context().castle));
                ASSERT_TRUE(node) << "nothing lit";
                keep.emplace_back(subject->lit->name, targets::pictureBounds(*node).value());
            }
            if (!subject->building.empty()) {
                const auto bounds = boundsOf(subject->building);
                ASSERT_TRUE(bounds) << subject->building;
                keep.emplace_back(subject->building, *bounds);
            }
        }
        // The line fades in after the tap that brought it on.
        ASSERT_TRUE(driver().waitUntil(
            [this] { return targets::pictureBounds(*overlay().textBox()).has_value(); }, 3000))
            << "the line is not shown";
        engine::Box box = *targets::pictureBounds(*overlay().textBox());
        if (overlay().button()) {
            if (const auto button = targets::pictureBounds(*overlay().button())) box = box.united(*button);
        }
        const engine::Box& screen = driver().engine().display.screen().visible;
        EXPECT_TRUE(screen.contains({box.xMin, box.yMin}) && screen.contains({box.xMax, box.yMax}))
            << "the line leaves the screen";
        for (const auto& [name, bounds] : keep) {
            EXPECT_FALSE(overlaps(box, bounds))
                << "the line covers the " << name << ": " << describe(box) << " over " << describe(bounds);
            const engine::Node* mayor = overlay().character();
            if (const auto drawn = mayor ? targets::pictureBounds(*mayor) : std::nullopt) {
                EXPECT_FALSE(overlaps(*drawn, bounds)) << "the Mayor covers the " << name << ": "
                                                       << describe(*drawn) << " over " << describe(bounds);
            }
        }
    }

    static bool overlaps(const engine::Box& a, const engine::Box& b) {
        return std::min(a.xMax, b.xMax) > std::max(a.xMin, b.xMin) &&
               std::min(a.yMax, b.yMax) > std::max(a.yMin, b.yMin);
    }
};

TEST_P(TutorialLayout, LineAndMayorLeaveWhatTheyTalkAboutInView) {
    int checked = 0;
    EXPECT_EQ(tapWhatIsLit(200,
                           [&](int /*taps*/) {
                               expectClear();
                               ++checked;
                           }),
              kTaps);
    EXPECT_EQ(checked, kTaps);

    // Nor do the buildings that it placed hide one another: no picture lies over more than a sliver of
    // another's.
    std::vector<std::pair<std::string, engine::Box>> built;
    for (Building* building : context().park.all()) {
        const auto group = building->config() ? building->getMainGroupIfExists() : nullptr;
        if (group) built.emplace_back(building->id(), *targets::pictureBounds(*group));
    }
    ASSERT_EQ(built.size(), 3U);
    for (std::size_t i = 0; i < built.size(); ++i) {
        for (std::size_t j = i + 1; j < built.size(); ++j) {
            const auto& [a, p] = built[i];
            const auto& [b, q] = built[j];
            const double width = std::min(p.xMax, q.xMax) - std::max(p.xMin, q.xMin);
            const double height = std::min(p.yMax, q.yMax) - std::max(p.yMin, q.yMin);
            const double smaller = std::min(p.width() * p.height(), q.width() * q.height());
            EXPECT_LT(std::max(width, 0.0) * std::max(height, 0.0), kSliver * smaller) << a << " and " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout,
                         testing::Values(engine::PixelSize{960, 640}, engine::PixelSize{1920, 1080},
                                         engine::PixelSize{640, 960}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

}  // namespace
}  // namespace taffyton
