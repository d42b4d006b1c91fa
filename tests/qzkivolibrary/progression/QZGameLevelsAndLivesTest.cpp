/*
 * Covers two managers that keep a player's place in a game. The levels manager moves between
 * locked and unlocked levels and saves its state under one settings key, which the tests read back
 * as JSON. The lives manager keeps a count within bounds and announces changes through the
 * engine's runtime. The last test joins lives to persistent wall-clock timers in a small model of
 * a game, where a lost life starts a clock and a finished clock returns a life, even across
 * restarts.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/progression/QZGameLevelsManager.hpp"
#include "qzkivolibrary/progression/QZGameLivesManager.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZGameLevelsTest : LibraryFixture {
    // The list is used only when no manager exists yet; later calls return the one already built.
    QZGameLevelsManager& levels(std::vector<GameLevel> list = {
                                    {.name = "meadow"},
                                    {.name = "caves", .locked = true},
                                    {.name = "peak", .savedInfos = {{"stars", 0}}}}) {
        if (!levels_)
            levels_.emplace(library().tableToDisk, library().settings, GameLevelsConfig{.levels = list});
        return *levels_;
    }
    // Needs an existing record, which is why the tests call levels() before this.
    std::string saved() { return encodeJson(*library().settings.read("QZGameLevelsManager")); }

    std::optional<QZGameLevelsManager> levels_;
};

TEST_F(QZGameLevelsTest, MovesOnlyIntoUnlockedLevelsUnlessAskedToUnlock) {
    levels();
    EXPECT_EQ(saved(),
              R"({"currentLevel":1,"levels":[{"locked":false},{"locked":true},{"locked":false,"stars":0}]})");
    // Index 2 is locked and nothing lies before index 1, so neither move succeeds.
    EXPECT_FALSE(levels().goToNextLevel());
    EXPECT_FALSE(levels().goToPreviousLevel());
    EXPECT_TRUE(levels().goToNextLevel(true));
    EXPECT_EQ(levels().getLevel()->name, "caves");
    EXPECT_FALSE(levels().getLevel()->locked);
    EXPECT_EQ(levels().getLevelForIndex(1)->previousIndex, std::nullopt);
    EXPECT_EQ(levels().getLevelForIndex(3)->nextIndex, std::nullopt);
    EXPECT_TRUE(levels().setLevel("peak"));
    // Permission to unlock does not help at the end of the list.
    EXPECT_FALSE(levels().goToNextLevel(true));
    // An index without a level is accepted, unlike an unknown name, which throws. Callers must
    // therefore expect getLevel() to return null.
    EXPECT_TRUE(levels().setLevel(5));
    EXPECT_EQ(levels().getLevel(), nullptr);
    EXPECT_THROW(levels().setLevel("moon"), std::logic_error);

    levels_.reset();
    restart();
    // The new list has one level where the record has three. Saved entries carry no names and are
    // matched by position, and those beyond the list are written back unchanged.
    EXPECT_EQ(levels({{.name = "meadow", .locked = true}}).currentLevel(), 5);
    EXPECT_FALSE(levels().getLevelForIndex(1)->locked) << "the saved lock wins";
    EXPECT_THAT(saved(), HasSubstr(R"({"locked":false},{"locked":false,"stars":0}]})")) << "kept for later";
}

TEST_F(QZGameLevelsTest, ALevelIsFoundAndLockedByItsName) {
    levels();
    ASSERT_NE(levels().getLevelForName("caves"), nullptr);
    EXPECT_EQ(levels().getLevelForName("caves")->index, 2);
    EXPECT_EQ(levels().getLevelForName("caves")->previousIndex, 1);
    EXPECT_EQ(levels().getLevelForName("moon"), nullptr);

    levels().setLevelLockedByName("caves", false);
    levels().setLevelLockedByName("peak", true);
    // An unknown name is ignored here: the record below shows only the two real changes.
    levels().setLevelLockedByName("moon", true);
    EXPECT_EQ(saved(),
              R"({"currentLevel":1,"levels":[{"locked":false},{"locked":false},{"locked":true,"stars":0}]})");
    EXPECT_TRUE(levels().goToNextLevel()) << "into the unlocked caves";
    EXPECT_FALSE(levels().goToNextLevel()) << "not into the locked peak";
}

TEST_F(QZGameLevelsTest, ADamagedRecordIsReportedAndStartsAgain) {
    // Stored before the first levels() call, so the manager meets a string where a number belongs
    // and falls back to level 1.
    library().settings.write("QZGameLevelsManager", Json::parse(R"({"currentLevel":"two"})"));
    EXPECT_EQ(levels().currentLevel(), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("QZGameLevelsManager")));
}

struct QZGameLivesTest : LibraryFixture {
    std::vector<std::string> heard;
    // Registered before any manager is made, so events sent from a constructor are heard too. The
    // direction is left off when the event does not carry one, as with "ended".
    engine::Handle listener = engine().runtime.listen(kLivesEvent, [this](const LivesEvent& event) {
        heard.push_back(fmt::format("{} {} of {}{}", event.phase, event.lives, event.initialLives,
                                    event.increased ? (*event.increased ? " up" : " down") : ""));
    });
};

TEST_F(QZGameLivesTest, LivesAreClampedAndEveryLandingOnTheMinimumEnds) {
    QZGameLivesManager lives(engine().runtime);
    lives.decreaseLives();
    // The count is already 0, so nothing changes, yet "ended" is sent again. Listeners must cope
    // with repeats.
    lives.decreaseLives();
    EXPECT_THAT(heard, ElementsAre("changed 0 of 1 down", "ended 0 of 1", "ended 0 of 1"));
    heard.clear();
    lives.resetLives();
    EXPECT_THAT(heard, ElementsAre("changed 1 of 1 up"));

    heard.clear();
    // The starting count is cut to 3, but the event still names 5 as the initial lives. Later
    // calls that end at 3 again send nothing.
    QZGameLivesManager capped(engine().runtime, {.lives = 5, .maxLives = 3});
    EXPECT_THAT(heard, ElementsAre("changed 3 of 5 down")) << "clamped as it is made";
    EXPECT_EQ(capped.lives(), 3);
    capped.increaseLives(5);
    capped.setLives(3);
    EXPECT_THAT(heard, SizeIs(1));
    EXPECT_EQ(capped.lives(), 3);

    heard.clear();
    const QZGameLivesManager owing(engine().runtime, {.lives = -2});
    EXPECT_THAT(heard, ElementsAre("changed 0 of -2 up", "ended 0 of -2"));
    EXPECT_EQ(owing.lives(), 0);
}

/// As a game would refill them: a life every half hour of wall-clock time, counted while the app is closed
/// too.
struct Refills {
    // 1,800,000 ms.
    static constexpr double kRefillMs = 30 * 60 * 1000;
    // Its path is also the prefix for the clocks' notifications, so the clock named "refill"
    // reports on kClock / "refill".
    inline static const ClockSignal kClock{"lives", "clock"};

    explicit Refills(LibraryFixture& app)
        : settings(app.library().settings),
          lives(app.engine().runtime, {.lives = settings.read<double>("lives", 3), .maxLives = 3}),
          clocks(std::make_shared<QZRealWorldClocks>(app.core(), app.library().tableToDisk,
                                                     ClockSetConfig{.notificationsPrefix = kClock.path()})) {
        onChange = app.engine().runtime.listen(kLivesEvent, [this](const LivesEvent& event) {
            if (event.phase != kLivesEventPhaseChanged) return;
            settings.write("lives", event.lives);
            // A clock already running is left alone, so a second loss does not push back the life
            // that is due. A missing direction counts as a gain.
            if (!event.increased.value_or(true) && !clocks->getClock("refill"))
                clocks->setClock("refill", kRefillMs);
        });
        onTick = app.bus().registerListener(kClock / "refill", [this](const ClockRecord& clock) {
            if (clocks->getValuesOf(clock).elapsedFraction < 1) return;
            // The finished clock is cleared before the life is given. If lives are still lacking,
            // a new clock starts with the full half hour, and time beyond the due moment is not
            // carried over.
            clocks->clearClock("refill");
            lives.increaseLives();
            if (lives.lives() < lives.maxLives()) clocks->setClock("refill", kRefillMs);
        });
        // Comes last because a clock that ran out while the app was closed can report during the
        // start, when onTick must already be listening.
        clocks->gameObject_start();
    }

    // Declared before lives, whose initialiser reads the saved count from it.
    QZSettingsFile& settings;
    QZGameLivesManager lives;
    std::shared_ptr<QZRealWorldClocks> clocks;
    // The two subscriptions stand last, so they are dropped before the lives and clocks their
    // callbacks use.
    engine::Handle onChange;
    Subscription onTick;
};

TEST_F(QZGameLivesTest, LostLivesComeBackOnTheWallClock) {
    std::optional<Refills> game(std::in_place, *this);
    // From 3 to 1 in one call. After 31 minutes one life is back, and a fresh clock starts for the
    // other.
    game->lives.decreaseLives(2);
    skipWallClock(31 * 60);
    advance(1000);
    EXPECT_EQ(game->lives.lives(), 2);
    game.reset();
    // 29 of the new clock's 30 minutes pass while closed; two more after the next restart make 31,
    // and the last life returns.
    restart(29 * 60);
    game.emplace(*this);
    EXPECT_EQ(game->lives.lives(), 2) << "the next one is not yet due";
    game.reset();
    restart(2 * 60);
    game.emplace(*this);
    EXPECT_EQ(game->lives.lives(), 3);
    EXPECT_FALSE(game->clocks->getClock("refill").has_value());
}

}  // namespace
}  // namespace qz::test
