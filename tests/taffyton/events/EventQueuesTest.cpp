/*
 * Puts saved files, settings, bus signals and clock jumps through the decision, news and find
 * queues of a running park, then compares what each manager holds with what it writes back. Tests
 * that begin from a saved queue write its file before they first call events(), or restart the
 * game after writing it. From there a signal adds an entry or clears the head, and the checks read
 * currentEvents(), the errors collected so far, and in places the save itself. Restarts show what
 * outlasts the running game.
 */
#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/DecisionManager.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/events/NewsManager.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EventQueues : public ParkFixture {
protected:
    // park() is called for its effect and its result dropped, so the managers are taken from a
    // game whose park has been brought up. Tests call this again after a restart instead of
    // holding a reference across it.
    EventManagers& events() {
        park();
        return game().events;
    }
    /// A wheel for finds to stand beside, a find every 5 seconds of a held clock, gems at every third, and no
    /// balloon or break to come between.
    void findEveryFiveSeconds() {
        // Must be set before the first events() call, as the callers do, so that the park starts
        // with these numbers. With the counter at 3, the finds pay 90 coins, 90 coins, 4 gems,
        // then 90 coins again.
        options.game.tuningOverride = R"({"PartyBalloons": {"maxLimit": 0},
            "BreakEventConfig": {"breakFrequencyInHours": 1e9},
            "FindEventConfig": {"miniEventTimer": 5, "miniEventHCCounter": 3, "miniEventRewardHC": 4,
                                "miniEventRewardSC": 90}})";
        saveBuilding("lollipop_wheel", {-6, -12});
        // With the clock held, a find falls due when a test calls jumpClock, not because
        // driver().wait() lets frames run.
        driver().holdClock();
    }
};

// One saved queue and what must come of reading it. The file field also decides which manager a
// case is checked against, so a single test body serves decisions and news.
struct StoredQueue {
    const char* name;
    std::string_view file;
    const char* content;
    // Compared in order: a saved [3, 2] has to stay 3, 2 and is not sorted by level.
    std::vector<int> kept;  ///< of the decisions or the news
    const char* error;      ///< part of the one error reported; none when null
    bool final = false;     ///< of the news: whether the closing news waits after the queue
};

// PrintToStringParamName builds each test's name from this output, so a name must be unique and
// hold just letters, digits or underscores.
std::ostream& operator<<(std::ostream& out, const StoredQueue& queue) {
    return out << queue.name;
}

class BadQueues : public EventQueues, public testing::WithParamInterface<StoredQueue> {};

TEST_P(BadQueues, AreReportedOrSkippedAndNeverStopTheGame) {
    const StoredQueue& queue = GetParam();
    documents.write(queue.file, queue.content);
    // This first events() call comes after the write above, so the manager meets the prepared file
    // when the game starts.
    const std::vector<int> kept = queue.file == DecisionManager::kFileName
                                      ? events().decisions().currentEvents()
                                      : events().news().currentEvents();
    EXPECT_EQ(kept, queue.kept);
    // Checked for decision cases too: they write no news file and leave final at its default, so
    // false is expected.
    EXPECT_EQ(events().news().isFinal(), queue.final);
    const auto errors = takeErrors();
    if (queue.error) {
        // One matcher in ElementsAre also demands exactly one error. The unknown decisions hold
        // four bad entries, 1, "4", 2.5 and 99, yet they must share a single report that names the
        // first.
        EXPECT_THAT(errors, ElementsAre(HasSubstr(queue.error)));
    } else {
        EXPECT_THAT(errors, IsEmpty());
    }
    // Closes up to three notices. The bound keeps a popup that will not close from looping
    // forever; it then fails the check on the top screen below.
    for (int notices = 0; notices < 3 && driver().state().screens.back() == "Screens.Popups.Generic";
         ++notices) {
        // Only the notice that a queue could not be read, and begins again.
        const auto texts = driver().state().texts;
        EXPECT_TRUE(std::ranges::any_of(texts, [](const auto& text) {
            return text.text.find("could not be read") != std::string::npos;
        }));
        driver().back();
        settle();
    }
    EXPECT_EQ(driver().state().screens.back(), "Screens.Hud.CreditsHud") << "nothing waits to be answered";

    // What was kept is written back as it was read, and the damage is not found again.
    driver().restart();
    const std::vector<int> again = queue.file == DecisionManager::kFileName
                                       ? events().decisions().currentEvents()
                                       : events().news().currentEvents();
    // The first takeErrors() emptied the list, so an error found after this restart would come
    // from reading the rewritten file.
    EXPECT_EQ(again, queue.kept);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

// Decisions are a plain array of levels. News is an object keyed "1", "2" and so on, and reading
// stops at the first gap: with "1", "2" and "4" the result is 3, 5, and the 6 is dropped without
// an error. An array is accepted for news as well. A final flag of the wrong type is reported and
// counts as false, but the news beside it is kept.
INSTANTIATE_TEST_SUITE_P(
    , BadQueues,
    testing::Values(
        StoredQueue{"Decisions", DecisionManager::kFileName, "[3, 2]", {3, 2}, nullptr},
        StoredQueue{"GarbledDecisions", DecisionManager::kFileName, "[3, 2", {}, "decisionevent"},
        StoredQueue{"DecisionsInARecord", DecisionManager::kFileName, R"({"a": 3})", {}, "decisionevent"},
        StoredQueue{
            "UnknownDecisions", DecisionManager::kFileName, R"([3, 1, "4", 2.5, 99])", {3}, "no event for 1"},
        StoredQueue{"News",
                    NewsManager::kFileName,
                    R"({"1": 3, "2": 5, "4": 6, "final": true})",
                    {3, 5},
                    nullptr,
                    true},
        StoredQueue{"NewsWithoutTheFlag", NewsManager::kFileName, R"({"1": 3})", {3}, nullptr},
        StoredQueue{
            "NewsFlagOfTheWrongType", NewsManager::kFileName, R"({"1": 3, "final": "yes"})", {3}, "final"},
        StoredQueue{"UnknownNews", NewsManager::kFileName, "[1, 2, 8]", {2}, "no event for 1"}),
    testing::PrintToStringParamName());

// Nine entries go in and two come out. The other seven fail on the character, the place, the
// credit, a quantity given as text, two rewards at once, or not being a record at all.
TEST_F(EventQueues, FindsThatCannotBeShownAreLeftOutAndTheRestWrittenBack) {
    const std::string good = R"({"character": "mapevent_kid2", "rewardData": {"kCreditHardCurrency": 6},
                                 "productiveType": "lollipop_wheel"})";
    const std::string stand =
        R"({"character": "mapevent_kid1", "rewardData": {"kCreditSoftCurrency": 90}, "productiveType": "stand_hotdog"})";
    documents.write(FindManager::kFileName, "[" + good + R"(,
        {"character": "mapevent_kid3", "rewardData": {"kCreditHardCurrency": 6}, "productiveType": "lollipop_wheel"},
        {"character": "mapevent_kid1", "rewardData": {"kCreditHardCurrency": 6}, "productiveType": "castle"},
        {"character": "mapevent_kid1", "rewardData": {"kCreditHardCurrency": 6}, "productiveType": "gingerbread_house"},
        )" + stand + R"(,
        {"character": "mapevent_kid1", "rewardData": {"kCreditPaintBucket": 6}, "productiveType": "stand_hotdog"},
        {"character": "mapevent_kid1", "rewardData": {"kCreditSoftCurrency": "6"}, "productiveType": "stand_hotdog"},
        {"character": "mapevent_kid1", "rewardData": {"kCreditSoftCurrency": 90, "kCreditHardCurrency": 6},
         "productiveType": "stand_hotdog"},
        7])");
    const auto& finds = events().finds().currentEvents();
    ASSERT_EQ(finds.size(), 2U);
    EXPECT_EQ(finds[0].character, "mapevent_kid2");
    EXPECT_EQ(finds[0].rewardData, gems(6));
    EXPECT_EQ(finds[1].productiveType, "stand_hotdog") << "a stand answers a find as a ride does";
    // The seven rejected entries are reported together, as one error.
    EXPECT_EQ(takeErrors().size(), 1U);
    // Both sides are decoded first, so spacing and line breaks in the prepared text do not matter.
    // The order of the two finds does.
    EXPECT_EQ(qz::decodeJson(readSave(FindManager::kFileName)),
              qz::decodeJson("[" + good + ", " + stand + "]"));
}

TEST_F(EventQueues, EveryThirdFindPaysGemsWhetherOrNotThePlayerAnswers) {
    findEveryFiveSeconds();
    std::vector<Amount> rewards;
    for (int find = 0; find < 4; ++find) {
        FindManager& finds = events().finds();
        // Six seconds is past the five-second timer, so one find is due after each jump.
        driver().jumpClock(6);
        waitFor("the find", [&] { return finds.currentEvents().size() == 1; });
        rewards.push_back(finds.currentEvents()[0].rewardData);
        // Empties the queue, so that the wait for a size of 1 in the next round can be met only by
        // a new find.
        context().bus.notify(kFindCleared);  // as the shop does when it opens
        if (find == 2) {
            // After the third find the stored count is back at 0, which is why the fourth pays
            // coins again.
            EXPECT_EQ(context().settings.read<double>(FindManager::kCounterKey), 0);
        }
    }
    EXPECT_THAT(rewards, ElementsAre(coins(90), coins(90), gems(4), coins(90)));
}

TEST_F(EventQueues, AQueueWaitsForItsAnswerAndTheNextFindComesAWholeClockAfter) {
    documents.write(FindManager::kFileName, R"([
        {"character": "mapevent_kid1", "rewardData": {"kCreditSoftCurrency": 90}, "productiveType": "lollipop_wheel"},
        {"character": "mapevent_kid2", "rewardData": {"kCreditHardCurrency": 4}, "productiveType": "lollipop_wheel"}])");
    findEveryFiveSeconds();
    FindManager& finds = events().finds();
    // The 1.1 seconds waited here let the game notice the jump but do not count towards the timer.
    // If they did, the call with 3 would end at 3 + 1.1 + 1.1 = 5.2 seconds and the find would
    // come too early.
    const auto waited = [&](double seconds) {
        driver().jumpClock(seconds);
        driver().wait(1100);
        return finds.currentEvents().size();
    };
    // No clock was saved beside the queue: none runs until the head is answered.
    EXPECT_EQ(waited(6), 2U);
    // Clearing removes the head and starts the clock, even though a second find still waits.
    context().bus.notify(kFindCleared);
    ASSERT_EQ(finds.currentEvents().size(), 1U);
    EXPECT_EQ(finds.currentEvents()[0].character, "mapevent_kid2");
    // The jumps add up from the answer: 0, then 3, then 5 seconds. The third reaches the timer
    // exactly and the queue grows to two.
    EXPECT_EQ(waited(0), 1U);
    EXPECT_EQ(waited(3), 1U);
    EXPECT_EQ(waited(2), 2U);  // as the clock runs out, to the millisecond
}

TEST_F(EventQueues, AFindCountThatNoPlayCouldLeaveIsDamageAndCountsFromNothing) {
    findEveryFiveSeconds();
    // A negative count, a fraction and text are all refused. Adding one to -1 or -4 gives 0 or -3,
    // both multiples of 3, so a count carried on from them and tested by remainder would pay gems
    // instead of the coins expected below.
    for (const qz::Json& damaged : {qz::Json(-1), qz::Json(-4), qz::Json(2.5), qz::Json("2")}) {
        FindManager& finds = events().finds();
        context().settings.write(FindManager::kCounterKey, damaged);
        // Without the settings' last good generation, which would hold the count before.
        context().tableToDisk.settleWrites();
        qz::SqlConnection(documents.path() / "tables.db", false)
            .run("DELETE FROM tabletodb WHERE file = 'QZSettingsFile.json-previous'");
        driver().jumpClock(6);
        ASSERT_TRUE(driver().waitUntil([&] { return finds.currentEvents().size() == 1; }, 3000)) << damaged;
        EXPECT_EQ(finds.currentEvents()[0].rewardData, coins(90)) << damaged;
        // The damaged count was taken as 0, and this find is the first one counted.
        EXPECT_EQ(context().settings.read<double>(FindManager::kCounterKey), 1) << damaged;
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(std::string(FindManager::kCounterKey)))) << damaged;
        context().bus.notify(kFindCleared);
    }
}

TEST_F(EventQueues, GainingTwoLevelsQueuesBothDecisionsLowestFirst) {
    DecisionManager& decisions = events().decisions();
    context().bus.notify(kPlayerLevelUp, 2);
    context().bus.notify(kPlayerLevelUp, 3);
    EXPECT_THAT(decisions.currentEvents(), ElementsAre(2, 3));
    EXPECT_EQ(readSave(DecisionManager::kFileName), "[2,3]");
    // Answering the first asks the next at once.
    std::vector<std::string> asked;
    // Registered after both level gains, so the list holds just what is asked from here on and not
    // the question for level 2.
    const auto listener = context().bus.registerListener(
        kDecisionNew, [&](const DecisionRecord& record) { asked.push_back(record.prettyName); });
    context().bus.notify(kDecisionCleared);
    EXPECT_THAT(decisions.currentEvents(), ElementsAre(3));
    EXPECT_THAT(asked, ElementsAre("Decision World1 Level3"));
    // A reboot drops the decision still waiting and saves the empty queue at once.
    context().bus.notify(kWillReboot);
    EXPECT_THAT(decisions.currentEvents(), IsEmpty());
    EXPECT_EQ(readSave(DecisionManager::kFileName), "[]");
}

// A decision that waits is asked again every ten seconds, for whoever could not take it before.
TEST_F(EventQueues, AWaitingDecisionIsAskedAgainEveryTenSeconds) {
    // Called for its effect: the decision manager has to be running before the level gain is
    // announced.
    events();
    int asked = 0;
    const auto listener =
        context().bus.registerListener(kDecisionNew, [&](const DecisionRecord& /*record*/) { ++asked; });
    context().bus.notify(kPlayerLevelUp, 2);
    EXPECT_EQ(asked, 1) << "asked at once";
    driver().wait(30'500);
    // One question at once, then one each at 10, 20 and 30 seconds. The extra half second gives
    // the last one room and stays well short of a fifth.
    EXPECT_EQ(asked, 4);
}

TEST_F(EventQueues, ARebootCutShortEmptiesTheQueuesWhenItIsCompleted) {
    documents.write(DecisionManager::kFileName, "[3]");
    documents.write(NewsManager::kFileName, R"({"1": 3, "final": true})");
    documents.write(FindManager::kFileName, R"([
        {"character": "mapevent_kid1", "rewardData": {"kCreditSoftCurrency": 90}, "productiveType": "lollipop_wheel"},
        {"character": "mapevent_kid2", "rewardData": {"kCreditHardCurrency": 4}, "productiveType": "lollipop_wheel"}])");
    // These two settings put the save in the state of a reboot that began and did not finish. The
    // restart completes it, and that must empty all three queues although their files are full.
    context().settings.write(kRebootInProgress, 1);
    context().settings.write(kCentralBuildingIndex, 2);
    driver().restart();
    EXPECT_THAT(events().decisions().currentEvents(), IsEmpty());
    EXPECT_THAT(events().news().currentEvents(), IsEmpty());
    EXPECT_FALSE(events().news().isFinal());
    EXPECT_THAT(events().finds().currentEvents(), IsEmpty());
    EXPECT_EQ(readSave(FindManager::kFileName), "[]");
    // An empty news queue is saved as an array, although the file written above is an object. The
    // reader accepts both.
    EXPECT_EQ(readSave(NewsManager::kFileName), "[]");
}

TEST_F(EventQueues, TheTablesHaveADecisionAtEveryLevelOfEveryWorldAndNewsAtEveryUpgrade) {
    const DecisionConfig& decisions = events().decisionTable();
    for (int world = 1; world <= 3; ++world) {
        for (int level = 2; level <= 12; ++level) {
            SCOPED_TRACE(fmt::format("World{} level {}", world, level));
            const DecisionRecord* record = decisions.find(world, level);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->prettyName, fmt::format("Decision World{} Level{}", world, level));
            EXPECT_GT(record->winConfig.reward, 0) << "a shipped reward in gems";
            EXPECT_EQ(record->winConfig.rewardCredit, kCreditHardCurrency);
            EXPECT_EQ(record->loseConfig.rewardCredit, kCreditSoftCurrency);
        }
        // Level 1 has neither a decision nor news, so a lookup gives null and callers must check
        // before using the result.
        EXPECT_EQ(decisions.find(world, 1), nullptr);
        EXPECT_EQ(events().newsTable().find(world, 1), nullptr);
        for (int level = 2; level <= 7; ++level) EXPECT_NE(events().newsTable().find(world, level), nullptr);
        EXPECT_TRUE(events().newsTable().closing(world).closing);
    }
    // The lookup is dereferenced unchecked because ASSERT_NE above ends the test if a decision
    // from level 2 to 12 is absent.
    const auto moods = [&](int level) {
        const DecisionRecord& record = *decisions.find(1, level);
        return std::tuple(record.character, record.winConfig.animation, record.loseConfig.animation);
    };
    EXPECT_EQ(moods(2), std::tuple(Character::Cherry, Mood::Happy, Mood::Happy));
    EXPECT_EQ(moods(3), std::tuple(Character::Ginger, Mood::Happy, Mood::Sad));
    EXPECT_EQ(moods(4), std::tuple(Character::Cherry, Mood::Happy, Mood::Sad));
    EXPECT_EQ(events().newsTable().find(2, 7)->prettyName, "News World2 Level7");
}

// The last upgrade queues the closing news behind the news still waiting, and both outlast a restart.
TEST_F(EventQueues, TheLastUpgradeKeepsTheNewsWaitingAndTheClosingNewsAcrossARestart) {
    context().bus.notify(kCastleUpgraded, kMaxCastleLevel - 1);
    context().bus.notify(kCastleUpgraded, kMaxCastleLevel);
    EXPECT_THAT(events().news().currentEvents(), ElementsAre(kMaxCastleLevel - 1, kMaxCastleLevel));
    EXPECT_TRUE(events().news().isFinal());
    // Neither piece of news has been answered, so both levels and the closing flag can come back
    // only from the save.
    driver().restart();
    EXPECT_THAT(events().news().currentEvents(), ElementsAre(kMaxCastleLevel - 1, kMaxCastleLevel));
    EXPECT_TRUE(events().news().isFinal());
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
