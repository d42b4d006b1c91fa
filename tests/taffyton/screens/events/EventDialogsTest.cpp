/*
 * Opens the decisions, outcomes and news items of the game's tables as real dialogs and checks
 * their layout from the state that the playtest driver reports. Both tests call park() first and
 * then go through open, which clears the popup stack, pushes one dialog and hands back a snapshot.
 * The checks compare places and sizes within that snapshot. The second test opens one decision
 * many times to see that its two answers change sides.
 */
#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "support/ParkFixture.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/screens/events/ContentDecision.hpp"
#include "taffyton/screens/events/ContentDecisionOutcome.hpp"
#include "taffyton/screens/events/ContentNews.hpp"

namespace taffyton::test {
namespace {

/// Half the height of the dialogs' green buttons.
constexpr double kButtonReach = 24;
/// How wide a title may be on the dialog's banner.
constexpr double kTitleWidth = 170;
/// The most room between a news item's words and its button.
constexpr double kNewsGap = 20;

class EventDialogs : public ParkFixture {
protected:
    // The snapshot is returned by value, so it keeps its texts and buttons when a later call
    // replaces the dialog.
    template <class Dialog, class Record>
    playtest::State open(const Record& record) {
        qz::QZContentStack& popups = *game().stacks.popups;
        popups.popAllContents();
        // ContentNews takes other services than the two decision dialogs. The choice must be made
        // at compile time, because a plain if would have to compile both calls for every dialog.
        if constexpr (std::is_same_v<Dialog, ContentNews>) {
            popups.pushContentAndStart<Dialog>(game().screens, context().interactions, context().navigator,
                                               record);
        } else {
            popups.pushContentAndStart<Dialog>(game().screens, context().credits, record);
        }
        settle();
        return driver().state();
    }

    /// The words stand clear of the button below them, and the title fits its banner.
    static void expectClear(const playtest::State& state, std::string_view words, std::string_view title,
                            std::string_view button) {
        SCOPED_TRACE(words);
        const auto text = std::ranges::find(state.texts, words, &playtest::State::Text::text);
        const auto heading = std::ranges::find(state.texts, title, &playtest::State::Text::text);
        const auto* below = state.button(button);
        // These guard the dereferences below. A failed ASSERT returns from this helper only, and
        // the calling test goes on.
        ASSERT_NE(text, state.texts.end());
        ASSERT_NE(heading, state.texts.end());
        ASSERT_NE(below, nullptr);
        // Places are middles and y grows downwards. Words centred at 100 and 40 high end at 120,
        // so the button's middle must lie below 144.
        EXPECT_LT(text->y + text->height / 2, below->y - kButtonReach);
        EXPECT_LT(heading->width, kTitleWidth);
    }
};

TEST_F(EventDialogs, EveryStoryFitsItsBalloon) {
    park();
    for (const auto& [key, record] : game().events.decisionTable().records()) {
        SCOPED_TRACE(record.prettyName);
        expectClear(open<ContentDecision>(record), record.decision, record.title, record.win);
        for (OutcomeRecord outcome : {record.winConfig, record.loseConfig}) {
            // The heading is looked up by the decision's title, so the copied outcome has to carry
            // that title.
            outcome.title = record.title;
            const playtest::State state = open<ContentDecisionOutcome>(outcome);
            // The reward stands between the words and the button.
            expectClear(state, formatNumberWithCommas(outcome.reward), record.title, "OK");
            const auto text =
                std::ranges::find(state.texts, outcome.description, &playtest::State::Text::text);
            ASSERT_NE(text, state.texts.end());
        }
    }
    for (const auto& [key, record] : game().events.newsTable().records()) {
        SCOPED_TRACE(record.prettyName);
        const playtest::State state = open<ContentNews>(record);
        expectClear(state, record.news, record.title, "OK");
        // Short news leaves no empty gap above its button.
        const auto text = std::ranges::find(state.texts, record.news, &playtest::State::Text::text);
        ASSERT_NE(text, state.texts.end());
        EXPECT_LT(state.button("OK")->y - kButtonReach - (text->y + text->height / 2), kNewsGap);
    }
    const NewsRecord& closing = game().events.newsTable().closing(1);
    expectClear(open<ContentNews>(closing), closing.news, closing.title, closing.buttonLabel);
}

TEST_F(EventDialogs, TheWinningAnswerStandsOnEitherSide) {
    park();
    const DecisionRecord& record = *game().events.decisionTable().find(1, 2);
    int onTheLeft = 0;
    constexpr int kOpenings = 60;
    for (int opening = 0; opening < kOpenings; ++opening) {
        const playtest::State state = open<ContentDecision>(record);
        const auto* win = state.button(record.win);
        const auto* lose = state.button(record.lose);
        ASSERT_TRUE(win && lose);
        if (win->x < lose->x) ++onTheLeft;
    }
    // Even odds give about 30 of 60 on the left with a standard deviation near 3.9. The bounds of
    // 15 and 45 lie almost four deviations away, so chance alone hardly ever fails the test.
    EXPECT_GT(onTheLeft, kOpenings / 4);
    EXPECT_LT(onTheLeft, kOpenings * 3 / 4);
}

}  // namespace
}  // namespace taffyton::test
