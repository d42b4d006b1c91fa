/*
 * Plays touches and keys against alerts and the activity indicator, and checks what gets through
 * to a game node that fills the screen and counts its input. Answers collect the index of the
 * pressed button, or an empty value for the back key. An alert stays until it is answered or its
 * handle is reset. Further tests measure the pictures a card is built from and follow page
 * requests from a web view to the url handler.
 */
#include "engine/native/Alerts.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/native/WebView.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct AlertsTest : support::EngineFixture {
    AlertsTest() {
        // The result is true from the first call on, so the game takes whatever it gets; one tap
        // adds 3, two touch phases and the tap itself.
        const auto count = [this](const auto&) { return ++reachedGame > 0; };
        game->onTouch.listen(count).detach();
        game->onTap.listen(count).detach();
        engine.input.onKey.listen(count).detach();
    }

    Handle show(Alert alert) {
        return engine.alerts.show(std::move(alert), [this](auto button) { answers.push_back(button); });
    }
    void drag(Vec2 from, Vec2 to) {
        engine.input.touch(0, TouchPhase::Began, from);
        engine.input.touch(0, TouchPhase::Ended, to);
        engine.step();
    }
    void tap(Vec2 point) { drag(point, point); }
    void back(KeyPhase phase) { engine.input.key({"back", phase}); }
    Vec2 button(std::size_t index) { return engine.alerts.buttons().at(index).center; }

    NodePtr game = display.create<Rect>(display.screen().visible);
    int reachedGame = 0;
    std::vector<std::optional<std::size_t>> answers;
};

TEST_F(AlertsTest, OnlyAWholePressOfAButtonAnswersAndNothingReachesTheGame) {
    const Handle alert = show({.buttons = {"A", "B", "C", "D"}});
    tap({5, 5});
    // Pressed on A and let go on B, then pressed beside the buttons and let go on B: neither is a
    // press of one button.
    drag(button(0), button(1));
    drag({5, 5}, button(1));
    EXPECT_THAT(answers, IsEmpty());

    engine.input.setFocus(*game);
    tap(button(2));
    EXPECT_THAT(answers, ElementsAre(2));
    EXPECT_FALSE(alert.active());
    EXPECT_EQ(reachedGame, 0);
}

TEST_F(AlertsTest, TheNewestShowsAndTheBackKeyOrTheHandleClosesIt) {
    Handle first = show({.title = "first"});
    const Handle second = show({.title = "second"});
    // A key released without having been pressed closes nothing; the pair below does.
    back(KeyPhase::Up);
    EXPECT_EQ(engine.alerts.current()->title, "second");
    back(KeyPhase::Down);
    back(KeyPhase::Up);
    EXPECT_EQ(engine.alerts.current()->title, "first");
    tap({5, 5});
    EXPECT_EQ(reachedGame, 0);

    // Closing through the handle gives no answer, so the one empty answer comes from the back key.
    first.reset();
    EXPECT_EQ(engine.alerts.current(), nullptr);
    EXPECT_THAT(answers, ElementsAre(std::nullopt));
}

TEST_F(AlertsTest, AnyTextLeavesTheButtonsOnTheScreen) {
    const std::string endless(3000, 'w');
    const Handle alert = show({endless, endless, {endless, "", "C"}});
    for (const auto& [label, center] : engine.alerts.buttons()) EXPECT_LT(center.y, 300);
    // An alert needs a button, and primary must be the index of one: with two buttons, 2 is one
    // too far. The reset merely uses up the handle, as the exception has to come from show.
    EXPECT_THROW(show({.buttons = {}}).reset(), std::invalid_argument);
    EXPECT_THROW(show({.buttons = {"A", "B"}, .primary = 2}).reset(), std::invalid_argument);
}

TEST_F(AlertsTest, ATabInItsTextIsDrawnAsASpace) {
    // A traceback's lines begin with one.
    const auto paint = [this](std::string text) {
        return display.fonts().paint(
            {.text = std::move(text), .font = "Default", .fontSize = 16, .width = 120});
    };
    const Bitmap spaced = paint(" ../src/qzkivolibrary/core/QZEntity.cpp:12: in update\n after");
    EXPECT_EQ(paint("\t../src/qzkivolibrary/core/QZEntity.cpp:12:\tin update\n after"), spaced);
    // Another character in the same place paints differently, so the equality above is not that of
    // two blank pictures.
    EXPECT_NE(paint("_../src/qzkivolibrary/core/QZEntity.cpp:12: in update\n after"), spaced);
}

TEST_F(AlertsTest, TheActivityIndicatorBlocksTheGameButNotAnAlert) {
    const Handle alert = show({});
    engine.activityIndicator.setVisible(true);
    // Shown twice here and hidden once below: the calls are not counted.
    engine.activityIndicator.setVisible(true);
    tap(button(0));
    EXPECT_THAT(answers, ElementsAre(0));
    tap({5, 5});
    back(KeyPhase::Up);
    EXPECT_EQ(reachedGame, 0);

    engine.activityIndicator.setVisible(false);
    tap({5, 5});
    EXPECT_EQ(reachedGame, 3);
}

/// The pictures under an alert, in drawing order, by their boxes on the screen.
void collectPictures(const Node& node, std::vector<Box>& boxes) {
    if (dynamic_cast<const Image*>(&node) != nullptr) boxes.push_back(node.contentBounds());
    if (const auto* group = dynamic_cast<const Group*>(&node)) {
        for (const NodePtr& child : group->children()) collectPictures(*child, boxes);
    }
}

TEST_F(AlertsTest, TheBakedCardGrowsInWholeRowsRoundItsTextAndButtons) {
    const std::string longText(40, 'w');
    const std::vector<Alert> alerts{
        {"Leaving already?", "Do you want to quit the game?", {"Quit", "Keep playing"}},
        {"A", longText + " " + longText + " " + longText, {"OK"}},
        {"B", "four", {"A", "B", "C", "D"}}};
    for (const Alert& alert : alerts) {
        SCOPED_TRACE(alert.message);
        const Handle shown = show(alert);
        std::vector<Box> boxes;
        collectPictures(display.overlay(), boxes);
        std::vector<Box> card;
        std::size_t faces = 0;
        for (const Box& box : boxes) {
            // Pieces of the card are told from button faces by their width, 312 against 128.
            if (std::abs(box.width() - 312) < 0.01) card.push_back(box);
            if (std::abs(box.width() - 128) < 0.01) ++faces;
        }
        EXPECT_EQ(faces, alert.buttons.size());
        ASSERT_GE(card.size(), 2U);
        std::ranges::sort(card, {}, &Box::yMin);
        // Sorted from the top, each piece must start where the one before it ends, with no gap or
        // overlap.
        for (std::size_t i = 1; i < card.size(); ++i) EXPECT_NEAR(card[i].yMin, card[i - 1].yMax, 0.01);
        for (const auto& [label, center] : engine.alerts.buttons()) {
            // A button is taken to reach 21 above and below its centre. If the top piece ends at
            // 100 and the bottom one starts at 200, centres may lie from 107 to 217.
            EXPECT_GE(center.y - 21, card.front().yMax - 14);
            EXPECT_LE(center.y + 21, card.back().yMin + 38);
        }
    }
}

using WebViewTest = support::EngineFixture;

TEST_F(WebViewTest, HandsAllowedPagesToTheBrowserOrReportsAnError) {
    std::vector<std::string> log;
    const auto view = display.create<WebView>(engine.timers, engine.urls, Size{300, 200});
    // Hears a failing request twice: first to allow it, then with an error code. Refusing
    // app:close here keeps it from the handler.
    const Handle listener = view->onUrlRequest.listen([&](const UrlRequest& request) {
        if (request.errorCode) log.push_back("failed " + request.url);
        return request.url != "app:close";
    });
    engine.urls.setHandler([&](const std::string& url) {
        log.push_back("open " + url);
        return url == "https://good";
    });
    for (const char* url : {"https://good", "app:close", "https://bad"}) {
        view->request(url);
        engine.step();
    }
    // Requests wait for the next step, and removing the view before it drops this one.
    view->request("https://too-late");
    view->removeSelf();
    engine.step();
    EXPECT_THAT(log, ElementsAre("open https://good", "open https://bad", "failed https://bad"));
}

}  // namespace
}  // namespace engine
