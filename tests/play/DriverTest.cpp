/*
 * Tests the play driver through its own calls and through text commands, which serve() answers
 * with a line of JSON. The fixture's hook listens on the engine of every start, so `events`
 * gathers the application's events across restarts. Most checks compare those events, the answers
 * and the driver's state after a short script.
 */
#include "playtest/Driver.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/Engine.hpp"
#include "playtest/Protocol.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "support/TempDirectory.hpp"
#include "taffyton/Game.hpp"

namespace playtest {
namespace {

using engine::ApplicationEvent;
using nlohmann::json;
using testing::ElementsAre;

struct DriverTest : testing::Test {
    std::vector<json> answersTo(const std::string& script) {
        std::vector<json> answers;
        std::istringstream commands(script);
        serve(driver, commands, [&](const std::string& line) { answers.push_back(json::parse(line)); });
        return answers;
    }

    // The order of these members matters: the driver takes its folder from `data`, and its hook
    // may add to `events` while the driver is still being constructed, so both must exist before
    // it.
    support::TempDirectory data;
    std::vector<ApplicationEvent> events;
    Driver driver{{.dataDirectory = data.path(),
                   .time = 1000,
                   .size = {1024, 768},
                   .prepare = [this](engine::Engine& engine) {
                       engine.onApplication
                           .listen([this](ApplicationEvent event) { events.push_back(event); })
                           .detach();
                   }}};
};

TEST_F(DriverTest, TheWallClockMovesWithFramesUnlessHeld) {
    const auto answers = answersTo(
        "wait 500\nclock hold\nwait 500\nclock +60\nclock -10\nclock run\ntap 0 0\nwait 966\nstate");
    // At 60 frames a second the first wait adds 0.5, the held one nothing, the two clock commands
    // 60 - 10 = 50, and the tap with the last wait 1, which makes 1051.5. Held frames still count,
    // hence 120 frames for 2 seconds.
    EXPECT_EQ(answers.back()["time"], 1051.5);
    // The width stays 480, so the height is 480 * 768 / 1024 = 360: 20 above 0 and 20 below 320.
    EXPECT_EQ(answers.back()["screen"].dump(), R"({"bottom":340,"left":0,"right":480,"top":-20})");
    EXPECT_EQ(driver.engine().clock.frame(), 120);
}

TEST_F(DriverTest, ABadCommandIsRefusedAndChangesNothing) {
    // The byte `\xff` is not valid UTF-8, yet its answer must still parse as JSON in answersTo().
    // The last path cannot be written, as /dev/null is no folder.
    const auto answers = answersTo(
        "dance\nwait\nwait -1\nwait inf\nwait 5s\ntap 1\ntap 1 2 3\nclock 5\nclock +-5\nquit now\n\xff\n"
        "screenshot\nscreenshot /dev/null/x.png\n");
    EXPECT_EQ(answers.size(), 13U);
    for (const json& answer : answers)
        EXPECT_TRUE(answer["ok"] == false && answer["error"].is_string()) << answer;
    EXPECT_EQ(driver.state().time, 1000);
}

TEST_F(DriverTest, DeliversTheApplicationsEvents) {
    using enum ApplicationEvent;
    driver.crashAndRestart();
    driver.restart(30);
    EXPECT_EQ(driver.state().time, 1030);
    // The blank line gets no answer, and neither does the `wait 1` after `quit`, so five lines
    // give three answers.
    EXPECT_EQ(answersTo("suspend\r\n\n  resume\nquit\nwait 1\n"), std::vector(3, json{{"ok", true}}));
    // The crash shows as a second Start with no Exit before it, while restart() sends Exit first.
    EXPECT_THAT(events, ElementsAre(Start, Start, Exit, Start, Suspend, Resume, Exit));
}

TEST_F(DriverTest, ReportsAlertsErrorsAndTheGamesOwnExit) {
    engine::Engine& engine = driver.engine();
    const auto leave = [&](auto button) {
        // Buttons count from 0, so 1 is "Leave". The throw after the exit request checks that both
        // the exit and the error come through.
        if (button == 1U) engine.requestExit();
        throw std::runtime_error("oops");
    };
    engine.alerts.show({"Leaving?", "So soon?", {"Stay", "Leave"}}, leave).detach();
    const State asking = driver.state();
    EXPECT_EQ(asking.alert.value().title, "Leaving?");
    EXPECT_TRUE(asking.shows("So soon?"));
    EXPECT_EQ(asking.buttons.size(), 2U);

    driver.tapButton("Leave");
    EXPECT_EQ(events.back(), ApplicationEvent::Exit);
    const auto answers = answersTo("wait 1\nstate");
    EXPECT_EQ(answers[0]["error"], "wait: the game has exited");
    EXPECT_EQ(answers[1]["errors"], json::array({"oops"}));
}

struct Page : qz::Screen {
    static constexpr std::string_view kPath = "Screens.Page";
    using Screen::Screen;
};

TEST_F(DriverTest, ReportsStartedScreensAndCreditsThatOutliveARestart) {
    {
        const auto stack = driver.engine().display.create<qz::QZContentStack>(driver.game().library.ui);
        stack->gameObject_start();
        stack->pushContentAndStart<Page>();
        stack->pushContent<Page>();
        // Two pages were pushed but one was started, and just that one may be reported.
        EXPECT_THAT(driver.state().screens, testing::Contains("Screens.Page").Times(1));
    }
    // Not saved at once, so the credits must be written by the time the restart reads them.
    driver.game().library.credits.setCredits("kCreditSoftCurrency", 77, qz::Save::Later);
    driver.restart();
    EXPECT_EQ(answersTo("state")[0]["credits"]["kCreditSoftCurrency"].dump(), "77");
}

TEST(DriverRepeatTest, TheSameCommandsGiveTheSamePixels) {
    const auto play = [] {
        // Declared before the driver, so the folder outlives the game that uses it. Each play gets
        // a fresh one, and nothing carries over to the second.
        const support::TempDirectory data;
        Driver driver({.dataDirectory = data.path(), .size = {480, 320}});
        driver.wait(6000);
        driver.tap({240, 160});
        driver.engine().activityIndicator.setVisible(true);
        driver.wait(200);
        return driver.screenshot();
    };
    EXPECT_TRUE(play() == play());
}

}  // namespace
}  // namespace playtest
