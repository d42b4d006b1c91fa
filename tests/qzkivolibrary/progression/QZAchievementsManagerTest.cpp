/*
 * Feeds named values to the achievements manager and checks progress, completions, levels and what
 * survives a restart. A posted event reaches the conditions of the current achievements, a window
 * over the uncompleted ones of the level. When an achievement completes, the manager sends an
 * event through the engine's runtime, and the fixture's listener turns it into a line in heard.
 * The manager is built on the first call of manager(), so anything it is to find on disk must be
 * written before that.
 */
#include "qzkivolibrary/progression/QZAchievementsManager.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

// No comparison is named, so the default applies, which a value equal to the goal already meets: a
// lap of 10 completes "sprinter".
AchievementCondition atLeast(double goal, bool cumulative = false, bool persists = false) {
    return {.value = goal, .cumulative = cumulative, .persists = persists};
}

struct QZAchievementsManagerTest : LibraryFixture {
    // Four achievements belong to level 0 and the last to level 1. "lap" feeds both "sprinter" and
    // "exact", and "step" appears in both steps of "journey", so one event can move several
    // conditions. The buffer of 10 is larger than the list, so it leaves out none of a level's
    // achievements.
    AchievementsConfig achievements() {
        return {
            .achievements =
                {
                    {.id = "collector", .conditions = AchievementConditions{{"coins", atLeast(10, true)}}},
                    {.id = "sprinter", .conditions = AchievementConditions{{"lap", atLeast(10)}}},
                    {.id = "exact",
                     .conditions =
                         AchievementConditions{{"score", {.value = 7.0, .evalFunc = EvalFunc::Equal}},
                                               {"lap", atLeast(1)}}},
                    {.id = "journey",
                     .sequentialConditions =
                         std::vector<AchievementConditions>{{{"step", atLeast(1)}},
                                                            {{"step", atLeast(1)},
                                                             {"gem", atLeast(5, true, true)},
                                                             {"dust", atLeast(9, true)}}}},
                    {.level = 1, .conditions = AchievementConditions{{"coins", atLeast(1000, true, true)}}},
                },
            .achievementsBufferSize = 10};
    }
    // The configuration counts only while no manager exists. Later calls ignore it, so a test that
    // wants another one must reset manager_ first.
    QZAchievementsManager& manager(std::optional<AchievementsConfig> given = std::nullopt) {
        if (!manager_) {
            manager_.emplace(engine(), library().tableToDisk, library().settings, library().core.analytics,
                             given.value_or(achievements()));
        }
        return *manager_;
    }
    /// The manager saves as the application exits.
    void restartAll() {
        // The manager has to be alive during restart() to do that saving. It is dropped
        // afterwards, so that the next manager() call reads the saved file, and the listener is
        // registered anew with the restarted engine.
        restart();
        manager_.reset();
        listener = hear();
    }
    // Returns a reference into the manager's own list, which lets tests compare addresses with the
    // entries of the window. It must not be kept beyond the life of that manager.
    const Achievement& named(std::string_view id) {
        for (const Achievement& achievement : manager().loadedAchievements()) {
            if (achievement.id == id) return achievement;
        }
        throw std::out_of_range(std::string(id));
    }
    bool completed(std::string_view id) { return manager().progressOf(named(id)).completed; }

    std::vector<std::string> heard;
    engine::Handle hear() {
        return engine().runtime.listen(kAchievementsEvent, [this](const AchievementsEvent& event) {
            std::string line = event.phase;
            // Achievements completed together arrive in one event and share a line. A level-up
            // carries none and is heard as the bare phase.
            for (const Achievement& achievement : event.achievements) line += " " + *achievement.id;
            heard.push_back(line);
        });
    }

    engine::Handle listener = hear();
    std::optional<QZAchievementsManager> manager_;
};

TEST_F(QZAchievementsManagerTest, CumulativeAndPlainConditionsComplete) {
    // Cumulative coins add up: 4 of 10 is 40 percent, and 6 more reach the goal. Laps do not add
    // up, so 9 of 10 is 90 percent and a further event replaces the value.
    manager().postEvent("coins", 4.0);
    manager().postEvent("lap", 9.0);
    EXPECT_EQ(manager().getAchievementCompletePercent(named("collector")), 40);
    EXPECT_EQ(manager().getAchievementCompletePercent(named("sprinter")), 90) << "measured by its last value";
    manager().postEvent("coins", 6.0);
    EXPECT_THAT(heard, ElementsAre("completed collector"));
    manager().postEvent("score", 8.0);
    manager().postEvent("lap", 10.0);
    EXPECT_THAT(heard, ElementsAre("completed collector", "completed sprinter")) << "the score is not exact";
    // The 7 replaces the 8, and the lap condition was met before, so both conditions of "exact"
    // now hold.
    manager().postEvent("score", 7.0);
    EXPECT_THAT(heard.back(), "completed exact");
    EXPECT_THAT(analytics.hits, Contains("QZ-Achievement/Complete Achievement/exact"));
}

TEST_F(QZAchievementsManagerTest, ARestartKeepsWhatPersistsAndForgetsTheRest) {
    manager().postEvent("coins", 4.0);
    manager().postEvent("lap", 11.0);
    // Opens the second step of "journey"; without it the gems below would not be counted.
    manager().postEvent("step", 1.0);
    manager().postEvent("gem", 2.0);
    manager().postEvent("lap", 3.0);
    restartAll();
    EXPECT_TRUE(completed("sprinter"));
    EXPECT_THAT(manager().getCurrentAchievements(), Not(Contains(&named("sprinter"))));
    // The four coins are gone because that condition does not persist, whereas the completion of
    // "sprinter" is kept.
    EXPECT_EQ(manager().getAchievementCompletePercent(named("collector")), 0);
    EXPECT_EQ(manager().getAchievementCompletePercent(named("exact")), 0) << "its last value was wiped";
    const auto& journey = manager().progressOf(named("journey"));
    EXPECT_EQ(journey.sequentialConditions.at(1).at("gem").accumulatedValue, 2);
    EXPECT_FALSE(journey.sequentialConditions.at(0).at("step").completed);
    EXPECT_EQ(manager().savedAchievementsInfo().size(), 5U) << "one record an achievement, by id";
    EXPECT_EQ(
        manager().savedAchievementsInfo().at("journey").sequentialConditions.at(1).at("gem").accumulatedValue,
        2);

    // Of the two steps, only the second has a condition that persists: two gems of five.
    EXPECT_DOUBLE_EQ(manager().getPersistAchievementCompletePercent(named("journey")), 40.0 / 2);
    // In the second step the gems stand at 2 of 5, or 40 percent, and "step" and "dust" at 0,
    // which averages 40 / 3. The first step is at 0, so the mean of both is about 6.7.
    const double all = QZAchievementsManager::getSequentialConditionsCompletePercent(
        *named("journey").sequentialConditions, journey.sequentialConditions);
    EXPECT_DOUBLE_EQ(all, 40.0 / 3 / 2) << "every condition of each step counts";
    EXPECT_DOUBLE_EQ(manager().getAchievementCompletePercent(named("journey")), all);
}

TEST_F(QZAchievementsManagerTest, ASequenceCollectsStepByStep) {
    manager().postEvent("gem", 5.0);
    EXPECT_EQ(manager()
                  .progressOf(named("journey"))
                  .sequentialConditions.at(1)
                  .at("gem")
                  .accumulatedValue.value_or(0),
              0)
        << "its step is not reached";
    manager().postEvent("step", 1.0);  // completes both steps' "step"
    manager().postEvent("gem", 5.0);
    manager().postEvent("dust", 4.0);
    // Breaking an earlier step takes back what the later one collected, apart from conditions that
    // persist.
    manager().postEvent("step", 0.0);  // breaks the first step
    const auto& steps = manager().progressOf(named("journey")).sequentialConditions;
    EXPECT_EQ(steps.at(1).at("dust").accumulatedValue, 0);
    EXPECT_EQ(steps.at(1).at("gem").accumulatedValue, 5) << "it persists";
    manager().postEvent("step", 1.0);
    // The earlier 4 were dropped, so this 9 meets the goal of 9 by itself. The gems still count,
    // which is why nothing else is needed.
    manager().postEvent("dust", 9.0);
    EXPECT_THAT(heard, ElementsAre("completed journey"));
}

TEST_F(QZAchievementsManagerTest, LevelsRiseWhenAllTheirAchievementsAreDone) {
    manager().getCurrentAchievements();
    // Nothing is completed yet, so the level has to stay.
    manager().updateLevel();
    EXPECT_EQ(manager().getCurrentLevel(), 0);
    EXPECT_EQ(manager().totalLevels(), 1) << "the highest level named";
    for (const char* id : {"collector", "sprinter", "exact", "journey"})
        manager().forceCompleteAchievement(named(id));
    manager().updateLevel();
    EXPECT_EQ(manager().getCurrentLevel(), 1);
    EXPECT_EQ(heard.back(), "levelup");
    EXPECT_EQ(manager().getCurrentCompletedAchievements().size(), 4U) << "the old window until it is rebuilt";
    manager().updateCurrentAchievements();
    // One coin short of the goal of 1000. The condition persists, so the single coin after the
    // restart completes it.
    manager().postEvent("coins", 999.0);
    restartAll();
    EXPECT_EQ(manager().getCurrentLevel(), 1);
    manager().postEvent("coins", 1.0);
    // This achievement was given no id; it is the fifth in the list, and the name heard starts
    // with 5.
    EXPECT_THAT(heard.back(), StartsWith("completed 5"));
    manager().updateLevel();
    // The first call rises from 1 to 2. The second finds no achievements on level 2 and stays
    // there.
    manager().updateLevel();
    EXPECT_EQ(manager().getCurrentLevel(), 2) << "a level without achievements is never left";

    manager().reset();
    EXPECT_EQ(manager().getCurrentLevel(), 0);
    EXPECT_FALSE(completed("collector"));
    // Read from disk directly: the reset has emptied the saved file as well, not just the state in
    // memory.
    EXPECT_EQ(library().tableToDisk.read({"QZAchievementsManagerFile.json"})->size(), 0U);
}

TEST_F(QZAchievementsManagerTest, TheWindowHoldsTheFirstUncompleted) {
    AchievementsConfig small = achievements();
    small.achievementsBufferSize = 0;
    // Even a buffer of 0 leaves one achievement current.
    EXPECT_EQ(manager(small).getCurrentAchievements().size(), 1U);
    manager_.reset();
    small.achievementsBufferSize = 2;
    // The manager expression is evaluated before its argument, so named() finds the manager with
    // the small buffer instead of building one with the default configuration.
    manager(small).forceCompleteAchievement(named("collector"));
    EXPECT_THAT(manager().getCurrentAchievements(true), ElementsAre(&named("sprinter"), &named("exact")));
    manager().postEvent("step", 1.0);
    // With two places taken by "sprinter" and "exact", "journey" is outside the window and the
    // event passes it by. The empty check must come first, as there may be no step to index.
    EXPECT_TRUE(manager().progressOf(named("journey")).sequentialConditions.empty() ||
                !manager().progressOf(named("journey")).sequentialConditions[0].at("step").completed)
        << "not current";
    manager_.reset();
    small.achievementsBufferSize.reset();
    // Without a buffer size, even 99 laps against a goal of 10 complete nothing.
    manager(small).postEvent("lap", 99.0);
    EXPECT_FALSE(completed("sprinter"));
}

TEST(AchievementPercentTest, EachComparisonMeasuresItsOwnWay) {
    const auto percent = [](EvalFunc function, double goal, double sum) {
        return QZAchievementsManager::getConditionCompletePercent(
            {.value = goal, .evalFunc = function, .cumulative = true}, {.accumulatedValue = sum});
    };
    // For upper bounds the percentage falls as the sum grows. Lower gives 50 for a goal of 5 and a
    // sum of 9, where plain 5 / 9 would be about 56; LowerOrEqual is plain 4 / 8.
    EXPECT_EQ(percent(EvalFunc::Lower, 5, 9), 50);
    EXPECT_EQ(percent(EvalFunc::LowerOrEqual, 4, 8), 50);
    // A goal of 0 yields 0 percent, and the next line shows that a sum past the goal is not capped
    // at 100.
    EXPECT_EQ(percent(EvalFunc::Greater, 0, 8), 0);
    EXPECT_EQ(percent(EvalFunc::Equal, 10, 15), 150);
    EXPECT_EQ(evalFuncNamed("evalLowerOrEqual"), EvalFunc::LowerOrEqual);
    EXPECT_EQ(evalFuncNamed("evalAlmost"), std::nullopt);
}

TEST_F(QZAchievementsManagerTest, ADamagedRecordIsReportedAndStartsEmpty) {
    // Written before the first manager() call, which loads the file. One record has a string where
    // a boolean belongs; only that record is dropped, and its neighbour is still read.
    library().tableToDisk.write(
        Json::parse(R"({"sprinter":{"completed":"yes"},"collector":{"completed":true}})"),
        {"QZAchievementsManagerFile.json"});
    EXPECT_FALSE(completed("sprinter"));
    EXPECT_TRUE(completed("collector"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZAchievementsManagerFile.json")));
}

}  // namespace
}  // namespace qz::test
