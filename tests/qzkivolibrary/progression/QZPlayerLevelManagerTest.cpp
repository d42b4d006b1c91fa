/*
 * Checks the numeric progressions and the level manager, which turns gained experience into
 * levels. The fixture builds the manager on first use and writes each event it hears into a list
 * of short texts, so tests can compare the order of events as well as the resulting state.
 * Thresholds are running totals: the experience for a level is that of the level before plus one
 * step, and the progression decides how the step changes.
 */
#include "qzkivolibrary/progression/QZPlayerLevelManager.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/progression/QZProgressions.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

TEST(QZProgressionsTest, EachKindAnswersItsSequence) {
    using namespace QZProgressionsModule;
    const auto table = tableProgression({10, 20, 30});
    // Positions count from 1. Past the end, and also at 0, the last entry answers; an empty table
    // has no answer.
    EXPECT_EQ(table->at(2), 20);
    EXPECT_EQ(table->at(7), 30);
    EXPECT_EQ(table->at(0), 30);
    EXPECT_FALSE(tableProgression({})->at(1).has_value());
    const auto counting = factorial();
    EXPECT_EQ(counting->at(5), 120);
    EXPECT_EQ(counting->at(0), 1);
    // 170 is the largest argument whose factorial fits in a double. One more overflows to
    // infinity, and a fraction gives NaN.
    EXPECT_NEAR(*counting->at(170), 7.2574e306, 1e303);
    EXPECT_TRUE(std::isinf(*counting->at(171)));
    EXPECT_TRUE(std::isnan(*counting->at(2.5)));
    EXPECT_EQ(constant(4)->at(99), 4);
    EXPECT_EQ(linear()->at(7), 7);
    // Factor 3 and offset 1: 3 * 2 + 1 = 7.
    EXPECT_EQ(linear(3, 1)->at(2), 7);
    EXPECT_EQ(exponential(2)->at(-1), 0.5);
}

struct QZPlayerLevelManagerTest : LibraryFixture {
    // Where the settings are a file, whose writes can be counted.
    QZPlayerLevelManagerTest() { device = *engine::DeviceInfo::preset("simulator"); }

    QZPlayerLevelManager& manager(PlayerLevelConfig levels = {}) {
        // As with the scores fixture, levels is used only when the manager is built.
        if (!manager_) manager_.emplace(engine().runtime, library().settings, std::move(levels));
        return *manager_;
    }
    void restartAll() {
        restartWithout(manager_);
        // The new engine has its own runtime, so the listener has to be registered again. The
        // texts in heard are kept across the restart.
        listener = hear();
    }
    std::string stored() { return encodeJson(*library().settings.read("QZPlayerLevelManager")); }

    std::vector<std::string> heard;
    engine::Handle hear() {
        return engine().runtime.listen(kPlayerLevelEvent, [this](const PlayerLevelEvent& event) {
            heard.push_back(event.phase + " " + std::to_string(event.currentLevel) +
                            (event.increasedExperience ? " +" + encodeJson(*event.increasedExperience) : ""));
        });
    }

    // Comes after heard, which its callback fills, so the list outlives the listener.
    engine::Handle listener = hear();
    std::optional<QZPlayerLevelManager> manager_;
};

TEST_F(QZPlayerLevelManagerTest, TheDefaultsGrowEachLevelByAThird) {
    EXPECT_EQ(manager().getLevel(), 1);
    // Each step is 1.32 times the one before: 1500, 1980, 2613.6, 3449.952. Added up they give
    // 1500, 3480, 6093.6 and 9543.552 for levels 2 to 5.
    EXPECT_EQ(manager().getExperienceForLevel(2), 1500);
    EXPECT_EQ(manager().getExperienceForLevel(4), 6093.6);
    // The level that the calculation starts from must not change the total.
    for (const int from : {2, 3, 4})
        EXPECT_NEAR(manager().calculateExperienceForLevel(5, from), 9543.552, 1e-9);
    EXPECT_NEAR(manager().calculateExperienceForLevel(5), 9543.552, 1e-9);
    EXPECT_THAT(stored(), Not(HasSubstr("maxLevel"))) << "an unbounded limit is left out";
    EXPECT_THAT(stored(), Not(HasSubstr("ceiling")));
    // The JSON library writes infinity as null, so a null here would mean that an unbounded limit
    // had been stored.
    EXPECT_THAT(stored(), Not(HasSubstr("null")));
}

TEST_F(QZPlayerLevelManagerTest, OneGainPassesLevelsInOrderAndWritesOnce) {
    // Built ahead of the counting, so that writes made while it starts are not included.
    manager();
    int writes = 0;
    engine().files.setFaultInjector([&](engine::FileOperation operation, const std::filesystem::path&) {
        if (operation == engine::FileOperation::Write) ++writes;
        return 0;
    });
    library().settings.save();
    // One save may take several file writes. This measures how many and sets the counter back to
    // zero for the gain.
    const int perSave = std::exchange(writes, 0);
    manager().increaseExperience(5000);
    EXPECT_EQ(writes, perSave);
    // 5000 passes 1500 and 3480 but not 6093.6. The level events come first, then a single
    // experience event whose amount counts from the last threshold: 5000 - 3480 = 1520.
    EXPECT_THAT(heard, ElementsAre("levelIncrease 2", "levelIncrease 3", "experienceIncrease 3 +1520"));
    EXPECT_EQ(manager().getCurrentExperience(), 5000);
    EXPECT_EQ(manager().getExperienceDelta(), 1520);
    // This is the full width of level 3, 6093.6 - 3480, and not the 1093.6 still to be gained.
    EXPECT_NEAR(manager().getExperienceDeltaToLevelUp(), 2613.6, 1e-9);

    // Sent again on demand, from the record as it stands.
    heard.clear();
    manager().dispatchLevelUpEvent();
    // The amount is only reported; it is not added to the record.
    manager().dispatchExperienceChangedEvent(7);
    manager().dispatchExperienceChangedEvent(std::nullopt);
    EXPECT_THAT(heard, ElementsAre("levelIncrease 3", "experienceIncrease 3 +7", "experienceIncrease 3"));
}

TEST_F(QZPlayerLevelManagerTest, AHugeGainUnderAFlatProgressionLoops) {
    manager({.experienceProgression = {.type = ProgressionType::Constant, .base = 1}});
    manager().increaseExperience(1e5);
    // Level 2 needs 1500 and each further level 1 more, so 100000 is exactly the threshold of
    // level 98502. Handling each level in a nested call would go 98501 calls deep.
    EXPECT_EQ(manager().getLevel(), 98502);
    EXPECT_EQ(heard.size(), 98502U);
    EXPECT_EQ(heard.back(), "experienceIncrease 98502 +0");
}

TEST_F(QZPlayerLevelManagerTest, EachProgressionTypeSteps) {
    // Each case lists the expected totals for levels 3 and 4, starting from 1500 at level 2.
    // Linear adds 100 to every step: 1600, then 1700. The ceiling leaves 1980 alone but cuts
    // 2613.6 to 2000. The table's last step is used again for level 4.
    const std::tuple<ExperienceProgression, double, double> cases[] = {
        {{.type = ProgressionType::Constant, .base = 500}, 2000, 2500},
        {{.type = ProgressionType::Linear, .base = 100}, 3100, 4800},
        {{.ceiling = 2000}, 3480, 5480},
        {{.type = ProgressionType::Tabled, .progressionTable = {{3, 2000}}}, 3500, 5500},
    };
    for (const auto& [progression, third, fourth] : cases) {
        restartAll();
        // Thresholds are part of the stored record, so one left by the previous case could hide
        // the new progression.
        library().settings.remove("QZPlayerLevelManager");
        manager({.experienceProgression = progression});
        EXPECT_EQ(manager().getExperienceForLevel(3), third);
        EXPECT_EQ(manager().getExperienceForLevel(4), fourth);
    }
    EXPECT_EQ(progressionTypeNamed("kTabledProgression"), ProgressionType::Tabled);
    EXPECT_EQ(progressionTypeNamed("kSpiralProgression"), std::nullopt);
}

TEST_F(QZPlayerLevelManagerTest, TheRecordSurvivesARestartAndBadInputChangesNothing) {
    manager({.maxLevel = 3}).increaseExperience(2000);
    // Neither a negative gain nor a level outside the range changes the record or sends an event,
    // as the list of events at the end confirms.
    manager().increaseExperience(-5);
    for (const int outside : {4, -1}) manager().setLevel(outside);
    restartAll();
    EXPECT_EQ(manager({.maxLevel = 3}).getLevel(), 2);
    EXPECT_EQ(manager().getCurrentExperience(), 2000);
    EXPECT_EQ(manager().record().experienceForLevel.at(3), 3480);
    manager().increaseExperience(1e5);
    EXPECT_TRUE(manager().isMaxed());
    // Experience goes on adding up at the highest level: 2000 + 100000.
    EXPECT_EQ(manager().getCurrentExperience(), 102000) << "kept at the highest level";
    EXPECT_THAT(stored(), HasSubstr(R"("maxLevel":3)"));

    // Hands back the record as it was before the reset. The reset itself sends no event.
    const PlayerLevelRecord old = manager().reset();
    EXPECT_EQ(old.currentLevel, 3);
    EXPECT_EQ(manager().getLevel(), 1);
    EXPECT_THAT(heard, ElementsAre("levelIncrease 2", "experienceIncrease 2 +500", "levelIncrease 3",
                                   "experienceIncrease 3 +98520"));
}

TEST_F(QZPlayerLevelManagerTest, ADamagedRecordIsReportedAndStartsAgain) {
    library().settings.write("QZPlayerLevelManager", Json::parse(R"({"currentLevel":"two"})"));
    EXPECT_EQ(manager().getLevel(), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZPlayerLevelManager")));
}

}  // namespace
}  // namespace qz::test
