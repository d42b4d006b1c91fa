/*
 * Checks how experience turns into levels, what is announced on the bus and to analytics, and what
 * is stored. The same manager runs over two stores, the settings file and a database table, chosen
 * by the model factory handed to it. make() subscribes to the manager's two signals and collects
 * them as lines in heard, so a test can compare the exact order of announcements with the state it
 * reads back from the store.
 */
#include "qzkivolibrary/progression/QZExperienceManager.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZExperienceManagerTest : LibraryFixture {
    // Level n costs 100 * n experience, so the way from level 1 to the top level 5 takes 100 + 200
    // + 300 + 400 = 1000. The worked numbers in the tests rest on this.
    ExperienceManagerParams params(std::optional<std::string> action = std::nullopt) {
        return {.id = "7",
                .maxLevel = 5,
                .experienceFunction = [](int level) { return 100.0 * level; },
                .analyticsEventAction = std::move(action)};
    }
    QZExperienceManager make(const ExperienceModelFactory& model, ExperienceManagerParams given) {
        // Listening starts after construction, so heard holds only what later calls announce. The
        // callbacks capture the fixture and not the manager, which may therefore be returned by
        // value.
        QZExperienceManager manager(bus(), library().core.analytics, model, std::move(given));
        listeners.push_back(bus().registerListener(manager.signals().levelChanged, [this](int level) {
            heard.push_back(fmt::format("level {}", level));
        }));
        listeners.push_back(bus().registerListener(
            manager.signals().experienceChanged, [this](const ExperienceChange& change) {
                heard.push_back(fmt::format("experience {} at {} of {}", change.experience, change.level,
                                            change.experienceForNextLevel));
            }));
        return manager;
    }

    std::vector<std::string> heard;
    // Declared after heard, so the subscriptions end before the list they write to is destroyed.
    std::vector<Subscription> listeners;
};

TEST_F(QZExperienceManagerTest, AGainClimbsLevelsAndStopsAtTheTop) {
    QZExperienceManager manager = make(experienceInSettings(library().settings), params());
    // Level 1 takes 100 of the 250, and the remaining 150 are short of the 200 that level 2 asks
    // for.
    manager.increaseExperience(250);
    EXPECT_THAT(heard, ElementsAre("level 2", "experience 150 at 2 of 200"));
    heard.clear();
    // Going down announces nothing and clears the experience, so the climb below starts from zero.
    manager.setLevel(1);
    manager.increaseExperience(1000);
    EXPECT_THAT(heard, ElementsAre("level 2", "level 3", "level 4", "level 5"));
    EXPECT_EQ(manager.getExperience(), 0);
    // The accumulated figure adds the cost of the levels passed to the experience within the
    // current one.
    EXPECT_EQ(manager.getAccumulatedExperience(), 1000);
    // At the top level experience is still added and saved, but no longer announced.
    manager.increaseExperience(70);
    EXPECT_EQ(heard.size(), 4U);
    EXPECT_EQ(encodeJson(*library().settings.read("7")), R"({"experience":70,"level":5})");
}

TEST_F(QZExperienceManagerTest, LevelsAreSetAndTheExperienceNeverFallsBelowNothing) {
    QZExperienceManager manager = make(experienceInSettings(library().settings), params("Level Up"));
    analytics.hits.clear();
    manager.setLevel(4);
    // One announcement for each of the three levels climbed, and each names the level reached, not
    // the one passed.
    EXPECT_THAT(heard, ElementsAre("level 4", "level 4", "level 4"));
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-Experience/Level Up/4/4", "QZ-Experience/Level Up/4/4",
                                            "QZ-Experience/Level Up/4/4"));
    heard.clear();
    manager.setExperience(30);
    // 30 - 50 stops at 0. The reset that follows brings the level back to 1 without an
    // announcement.
    manager.increaseExperience(-50);
    EXPECT_EQ(manager.getExperience(), 0);
    manager.reset();
    EXPECT_EQ(manager.getLevel(), 1);
    EXPECT_THAT(heard, ElementsAre("experience 30 at 4 of 400", "experience 0 at 4 of 400"));
}

TEST_F(QZExperienceManagerTest, ASubjectWithoutARecordStartsAtLevelOneInEitherStore) {
    {
        QZExperienceManager manager = make(experienceInSettings(library().settings), params());
        EXPECT_EQ(manager.getLevel(), 1) << "the initial level defaults to 1";
        manager.reset();
    }
    QZExperienceSaveModel model(library().db);
    model.open(library().db.path());
    QZExperienceManager manager = make(experienceInDatabase(model, library().core.errors), params());
    EXPECT_EQ(manager.getLevel(), 1);
    // 350 pays 100 and 200 for two levels and leaves 50 at level 3. The row is read through a
    // separate connection, so it must already be written.
    manager.increaseExperience(350);
    const auto rows = SqlConnection(library().db.path(), false).run("SELECT * FROM qzexperiencesave");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].at("level")), 3);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].at("experience")), 50);
    EXPECT_EQ(manager.getAccumulatedExperience(), 350);
}

TEST_F(QZExperienceManagerTest, AWronglyTypedRowIsKeptAsideAndReadAsNew) {
    QZExperienceSaveModel model(library().db);
    model.open(library().db.path());
    // Inserted before the manager is made, so that it meets the text "high" where a number
    // belongs. The id goes into the statement unquoted, which works because it is all digits.
    SqlConnection(library().db.path(), false)
        .run("INSERT INTO qzexperiencesave (id, level, experience) VALUES (" + params().id + ", 'high', 12)");
    QZExperienceManager manager = make(experienceInDatabase(model, library().core.errors), params());
    EXPECT_EQ(manager.getLevel(), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("row 7 of 'qzexperiencesave' is damaged")));
    manager.increaseExperience(150);

    SqlConnection db(library().db.path(), false);
    // The damaged row is moved aside with its text intact, and the live table holds one fresh row.
    // 150 experience pays for level 1, hence level 2.
    const auto kept = db.run("SELECT * FROM `qzexperiencesave-damaged`");
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(std::get<std::string>(kept[0].at("level")), "high");
    const auto rows = db.run("SELECT * FROM qzexperiencesave");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].at("level")), 2);
}

TEST_F(QZExperienceManagerTest, AManagerNeedsItsIdAndItsStore) {
    // An empty model factory is refused, and so is an empty id below.
    EXPECT_THROW(QZExperienceManager(bus(), library().core.analytics, {}, params()), std::invalid_argument);
    ExperienceManagerParams unnamed = params();
    unnamed.id.clear();
    EXPECT_THROW(QZExperienceManager(bus(), library().core.analytics,
                                     experienceInSettings(library().settings), unnamed),
                 std::invalid_argument);
}

// The check is a template because a malformed initialiser makes a requires expression false only
// where it depends on a template parameter; elsewhere it would stop the build.
template <class Params>
concept BuildsWithoutMaxLevel = requires {
    Params{.id = "7", .initialLevel = 1};
};
static_assert(!BuildsWithoutMaxLevel<ExperienceManagerParams>, "the highest level has no default");
// The counterpart: the same initialiser with maxLevel compiles, so the missing member is what
// fails above.
static_assert(requires { ExperienceManagerParams{.id = "7", .initialLevel = 1, .maxLevel = 5}; });

}  // namespace
}  // namespace qz::test
