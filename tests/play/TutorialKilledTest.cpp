#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "support/PlaytestProcess.hpp"
#include "support/TempDirectory.hpp"
#include "support/TutorialFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/tutorial/TutorialRoot.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The game is killed this long after the tutorial's tap of this number, and started again that much later.
struct Moment {
    int tap;  ///< from 1
    int afterMs;
    double awaySeconds;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << "killed " << moment.afterMs << " ms after tap " << moment.tap << ", back after "
         << moment.awaySeconds << " s";
}

/// In a tutorial that nothing interrupts.
constexpr int kTaps = 32;

/// Every tap at 0, 50, 300 and 600 ms when TAFFYTON_TUTORIAL_SWEEP is "all". Else the taps that buy or claim
/// something, killed at once and at the latest: the accepts of the house, the stand and the wheel, the hurry,
/// the opening and the castle's upgrade.
std::vector<Moment> moments() {
    const char* sweep = std::getenv("TAFFYTON_TUTORIAL_SWEEP");
    const bool all = sweep != nullptr && std::string_view(sweep) == "all";
    std::vector<int> taps{8, 13, 19, 21, 23, 29};
    std::vector<int> delays{0, 600};
    if (all) {
        taps.clear();
        for (int tap = 1; tap <= kTaps; ++tap) taps.push_back(tap);
        delays = {0, 50, 300, 600};
    }
    std::vector<Moment> moments;
    for (const int tap : taps) {
        for (const int delay : delays) {
            for (const double away : {0.0, 3600.0}) moments.push_back({tap, delay, away});
        }
    }
    return moments;
}

/// The first line of each text that waits for something else than a reply, and what it waits for.
struct Awaited {
    std::string_view firstLine;
    TutorialTarget target;  ///< empty `touchArea` for a building
    std::string_view building{};
};

std::vector<Awaited> awaitedTargets() {
    return {
        {"Builders need a", targets::shopButton()},
        {"Now let's earn", targets::shopButton()},
        {"Now for the best", targets::shopButton()},
        {"Their houses are", targets::ridesButton()},
        {"The rides are", targets::ridesButton()},
        {"Treats are", targets::standsButton()},
        {"Pick the", targets::shopCell("gingerbread_house")},
        {"Cotton candy,", targets::shopCell("stand_cottoncandy")},
        {"Take the", targets::shopCell("lollipop_wheel")},
        {"Looks cozy!", targets::acceptOfWorkerHouse()},
        {"Tap the tick, and", targets::acceptOf("stand_cottoncandy")},
        {"A fine spot!", targets::acceptOf("lollipop_wheel")},
        {"Too slow?", targets::hudAction()},
        {"Tap here to start", targets::hudAction()},
        {"Big rides take time", {}, "lollipop_wheel"},
        {"Tap the wheel", {}, "lollipop_wheel"},
        {"Tap the castle!", {}, "central"},
    };
}

/// Plays a new install in the real program up to the tap and kills it the moment's time after. Answers the
/// wall clock at the kill.
double playAndKill(const fs::path& data, const fs::path& tuning, const Moment& moment) {
    support::PlaytestProcess game({"--data-dir", data.string(), "--tuning", tuning.string()});
    int taps = 0;
    for (int idle = 0; idle < 600;) {
        const json state = game.ask("state");
        const json& tutorial = state.at("tutorial");
        // Before the first tap, the park may still be loading.
        if (tutorial.is_null() && taps > 0)
            throw std::runtime_error(fmt::format("the tutorial ended after {} taps", taps));
        if (tutorial.is_null() || tutorial.at("target").is_null()) {
            game.ask("wait 100");
            ++idle;
            continue;
        }
        const json& target = tutorial.at("target");
        game.ask(fmt::format("tap {} {}", target.at("x").get<double>(), target.at("y").get<double>()));
        if (++taps == moment.tap) {
            if (moment.afterMs > 0) game.ask(fmt::format("wait {}", moment.afterMs));
            game.kill();
            // The tap takes two frames.
            return state.at("time").get<double>() + 2.0 / 60 + moment.afterMs / 1000.0;
        }
        game.ask("wait 300");
        idle = 0;
    }
    throw std::runtime_error(fmt::format("the tutorial waited for nothing after {} taps", taps));
}

class TutorialKilled : public test::TutorialPlay, public testing::WithParamInterface<Moment> {
protected:
    TutorialKilled() {
        options.durable = true;  // as the real program saves
        std::ofstream(tuningFile.path() / "tuning.json") << options.game.tuningOverride;
    }

    /// What the one who tapped would see of the tutorial's line and its target, before each tap.
    void tapWhatIsLitChecking() {
        tapWhatIsLit(60, [this](int taps) {
            const playtest::State state = driver().state();
            const engine::Vec2 point{state.tutorial->target->x, state.tutorial->target->y};
            SCOPED_TRACE(fmt::format("tap {} after the restart, on \"{}\"", taps + 1, line()));
            expectMatches(line());
            expectOnTop(point);
            if (screenshots && taps == 0) saveScreenshot();
        });
    }

    /// The line speaks of what is lit, and waits for it.
    void expectMatches(const std::string& line) {
        ASSERT_FALSE(line.empty()) << "no line says what to tap";
        const auto focused = overlay().focusedTarget();
        if (overlay().button()) {
            EXPECT_EQ(focused.get(), &overlay().button()->qzbutton.touchArea());
            return;
        }
        const std::vector<Awaited> all = awaitedTargets();
        const auto awaited =
            std::ranges::find_if(all, [&](const Awaited& each) { return line.starts_with(each.firstLine); });
        ASSERT_NE(awaited, all.end()) << "a line that waits for nothing known";
        if (!awaited->building.empty()) {
            const auto building = overlay().focusedBuilding();
            ASSERT_TRUE(building);
            EXPECT_EQ(building->config() ? building->id() : "central", awaited->building);
        } else {
            EXPECT_EQ(focused, awaited->target.touchArea(tutorialLookup(context(), context().park,
                                                                        context().stacks, context().castle)));
        }
    }

    /// Nothing lies over the target where the tap goes, and the spotlight's hole shows it.
    void expectOnTop(engine::Vec2 point) {
        const TutorialOverlay& tutorial = overlay();
        const auto focused = tutorial.focusedTarget();
        ASSERT_TRUE(focused);
        if (focused->isWithin(tutorial)) return;  // the reply button
        const auto reached = driver().engine().input.firstHit(point, [&](const engine::Node& node) {
            return node.onTouch.hasListeners() && !node.isWithin(tutorial);
        });
        ASSERT_TRUE(reached);
        if (tutorial.focusedBuilding()) {
            EXPECT_TRUE(reached->isWithin(park())) << "another screen lies over the park";
        } else {
            EXPECT_TRUE(reached == focused || reached->isWithin(*focused))
                << "something lies over the target";
        }
        const Spotlight& spotlight = tutorial.spotlight();
        const engine::Vec2 off = point - spotlight.holeCenter();
        const engine::Size hole = spotlight.holeSize();
        EXPECT_GT(spotlight.alpha(), 0);
        EXPECT_LT(std::abs(off.x), hole.width / 2 + 40) << "the target is not lit";
        EXPECT_LT(std::abs(off.y), hole.height / 2 + 40) << "the target is not lit";
    }

    void saveScreenshot() {
        const Moment& moment = GetParam();
        const fs::path file = fs::path(screenshots) / fmt::format("tap{:02}-{}ms-{}s.png", moment.tap,
                                                                  moment.afterMs, moment.awaySeconds);
        driver().screenshot().save(file.string());
    }

    int countOf(std::string_view id) {
        return static_cast<int>(std::ranges::count(buildingIds(), std::string(id)));
    }

    /// What a tutorial that nothing interrupts leaves of each credit.
    static std::map<std::string, double> uninterruptedCredits() {
        static const std::map<std::string, double> credits = [] {
            struct Uninterrupted : test::TutorialPlay {
                void TestBody() override {}
                std::map<std::string, double> play() {
                    options.durable = true;
                    tapWhatIsLit();
                    const auto& balances = driver().state().credits;
                    return {balances.begin(), balances.end()};
                }
            };
            return Uninterrupted().play();
        }();
        return credits;
    }

    const support::TempDirectory tuningFile;
    const char* const screenshots = std::getenv("TAFFYTON_TUTORIAL_SHOTS");
};

TEST_P(TutorialKilled, GoesOnAsIfNothingHappened) {
    const Moment& moment = GetParam();
    const auto reference = uninterruptedCredits();
    options.time =
        playAndKill(documents.path(), tuningFile.path() / "tuning.json", moment) + moment.awaySeconds;

    tapWhatIsLitChecking();
    ASSERT_FALSE(isRunning()) << "the tutorial did not end";
    for (const std::string_view id : {"gingerbread_house", "stand_cottoncandy", "lollipop_wheel"})
        EXPECT_EQ(countOf(id), 1) << id;
    const playtest::State state = driver().state();
    const auto castle = std::ranges::find(state.buildings, "central", &playtest::State::Building::id);
    ASSERT_NE(castle, state.buildings.end());
    EXPECT_THAT(castle->state, testing::AnyOf("upgrading", "waitingUpgradeClaim")) << "the castle's upgrade";
    // Nothing was charged twice.
    for (const auto& [credit, left] : state.credits) {
        if (credit == kCreditSoftCurrency || credit == kCreditHardCurrency) {
            EXPECT_GE(left, reference.at(credit)) << credit;
        }
    }
    expectPlayable();
}

INSTANTIATE_TEST_SUITE_P(Moments, TutorialKilled, testing::ValuesIn(moments()), [](const auto& test) {
    return fmt::format("Tap{}After{}msBack{}s", test.param.tap, test.param.afterMs,
                       static_cast<int>(test.param.awaySeconds));
});

}  // namespace
}  // namespace taffyton
