/*
 * Checks how achievements and scores reach the network of each store, and what is remembered when
 * they do not. A recording plugin stands at the far end: it lists each call as a line of text and
 * holds the answers back until a test gives one with answer(), so the state between request and
 * reply can be examined. Unlocks are also kept in the settings, which is why some tests restart
 * the app and expect them to be sent again.
 */
#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "support/LibraryFixture.hpp"
#include "support/RecordingGameNetwork.hpp"

namespace qz::test {
namespace {

using namespace testing;

// Each entry names the Apple identifier first and the Google one second; "google only" has no
// Apple one. The third value of a leaderboard multiplies the score, and without it the score goes
// out unchanged.
const GameNetworkConfig kNetworkConfig{
    .achievements = {{"first", {"gc.first", "gp.first"}}, {"google only", {std::nullopt, "gp.only"}}},
    .leaderboards = {{"laps", {"gc.laps", "gp.laps", 100}}, {"plain", {"gc.plain", "gp.plain"}}},
};

struct QZGameNetworkTest : LibraryFixture {
    // Builds the service on the first call. The store argument and withPlugin count only then;
    // later calls return the same object whatever they pass, until network_ is reset.
    QZGameNetwork& network(QZStore store = {.apple = true}) {
        if (!network_) {
            if (withPlugin) plugins.add<GameNetworkPlugin>(fake);
            config.store = store;
            network_.emplace(core(), library().settings, kNetworkConfig);
        }
        return *network_;
    }
    // Dereferences the stored value, so something must have been written under the key before.
    std::string stored() { return encodeJson(*library().settings.read(QZGameNetwork::kAchievementsKey)); }

    std::shared_ptr<RecordingGameNetwork> fake = std::make_shared<RecordingGameNetwork>();
    bool withPlugin = true;
    std::optional<QZGameNetwork> network_;
};

TEST_F(QZGameNetworkTest, AnUnlockIsSentUntilTheNetworkConfirmsIt) {
    network();
    fake->answer();  // signed in
    EXPECT_THAT(fake->takeCalls(), ElementsAre("init gamecenter"));
    int answered = 0;
    network().unlockAchievement(
        "first", [&] { ++answered; }, true);
    network().unlockAchievement(
        "first", [&] { ++answered; }, true);
    EXPECT_THAT(fake->takeCalls(), ElementsAre("unlock gc.first true", "unlock gc.first true"));
    // One answer() settles one of the two waiting requests. This one fails: its callback runs, but
    // the unlock stays marked as unsent.
    fake->answer({.errorCode = 3});
    EXPECT_EQ(answered, 1) << "the callback hears a failure too";
    EXPECT_FALSE(network().stored().at("first").sent);
    fake->answer();
    EXPECT_TRUE(network().stored().at("first").sent);
    // Confirmed by now, so a further unlock makes no call. "nobody" is not in the configuration
    // and is passed over as well.
    network().unlockAchievement("first");
    network().unlockAchievement("nobody");
    EXPECT_THAT(fake->takeCalls(), IsEmpty());
    EXPECT_EQ(network().isAchievementUnlocked("first"), true);
    EXPECT_EQ(network().isAchievementUnlocked("nobody"), std::nullopt);
}

TEST_F(QZGameNetworkTest, AResetSendsEveryUnlockAgainAndForgetsThemOnceConfirmed) {
    EXPECT_EQ(network().getAchievementsArray().size(), 2U);
    fake->answer();
    network().unlockAchievement("first");
    fake->answer();
    fake->takeCalls();
    network().showAchievements();
    // Two things happen at different times: the sent mark is cleared at once, while the unlock
    // itself is forgotten only when the network answers.
    network().resetAchievements();
    EXPECT_THAT(fake->takeCalls(), ElementsAre("show achievements", "reset"));
    EXPECT_FALSE(network().stored().at("first").sent) << "to be sent again";
    EXPECT_EQ(network().isAchievementUnlocked("first"), true) << "until the network confirms";
    fake->answer();
    EXPECT_EQ(network().isAchievementUnlocked("first"), false);
    EXPECT_THAT(stored(), HasSubstr(R"("unlocked":false)"));

    // The service was built on the app's core and settings, so it has to go before they are
    // replaced.
    network_.reset();
    restart();
    network(QZStore{.google = true});
    fake->answer();
    fake->takeCalls();
    network().resetAchievements();
    EXPECT_THAT(fake->takeCalls(), IsEmpty()) << "only the one network can reset";
}

TEST_F(QZGameNetworkTest, AFailedReportIsSentAgainAtTheNextSignIn) {
    network();
    fake->answer({.isError = true});  // not signed in
    network().unlockAchievement("first", {}, false);
    fake->answer({.isError = true});
    // Drops the calls made so far, so that the next lists show only what the new sign-ins cause.
    fake->takeCalls();
    network().login();
    fake->answer({.isError = true});
    EXPECT_THAT(fake->takeCalls(), ElementsAre("login")) << "a failed sign-in sends nothing";
    network().login();
    fake->answer();
    EXPECT_THAT(fake->takeCalls(), ElementsAre("login", "unlock gc.first false"));
    network_.reset();
    restart();
    fake->pending.clear();  // answers that come after the app has gone
    network();
    // The unlock was read back from the settings, and this successful sign-in sends it again.
    fake->answer();
    EXPECT_THAT(fake->takeCalls(), ElementsAre("init gamecenter", "unlock gc.first false"))
        << "still unconfirmed after a restart";
}

TEST_F(QZGameNetworkTest, EachStoreUsesItsOwnIdentifiers) {
    network({.google = true});
    // Google takes two answers, one for the start and one for the login that follows. With Apple a
    // single answer to init is enough.
    fake->answer();  // started: it signs in
    fake->answer();
    network().unlockAchievement("google only");
    // The factor of 100 turns 12.5 into 1250, while "plain" has no factor and sends 12.5.
    network().postHighScore("laps", 12.5);
    network().postHighScore("plain", 12.5);
    EXPECT_THAT(fake->takeCalls(), ElementsAre("init google", "login", "unlock gp.only false",
                                               "score gp.laps 1250", "score gp.plain 12.5"));
    // With a network present, an unknown leaderboard is an error and throws. Without the plugin
    // the same call does nothing.
    EXPECT_THROW(network().postHighScore("unknown", 1), std::logic_error);
    network().showLeaderboard("laps");
    EXPECT_THAT(fake->takeCalls(), ElementsAre("show leaderboards "));
}

TEST_F(QZGameNetworkTest, AStoreWithoutANetworkStillRecordsTheUnlock) {
    // Nothing is sent for this store, yet the record is written with sent still false.
    network({.amazon = true}).unlockAchievement("first");
    EXPECT_THAT(fake->takeCalls(), IsEmpty());
    EXPECT_EQ(network().isAchievementUnlocked("first"), true);
    EXPECT_THAT(stored(),
                HasSubstr(R"("first":{"gamecenterID":"gc.first","gpgsID":"gp.first","sent":false,)"));
}

TEST_F(QZGameNetworkTest, ALogoutIsAnsweredOnTheNextFrame) {
    network();
    fake->answer();
    int answered = 0;
    network().logout([&](const GameNetworkResult& result) {
        EXPECT_FALSE(result.failed());
        ++answered;
    });
    // The callback must not run inside logout() itself, so the caller can finish its own work
    // first.
    EXPECT_EQ(answered, 0);
    step();
    EXPECT_EQ(answered, 1);
}

TEST_F(QZGameNetworkTest, WithoutThePluginNothingHappens) {
    // Must be set before the first network() call, which decides whether the plugin is added.
    withPlugin = false;
    network().unlockAchievement("first");
    network().postHighScore("unknown", 1);
    EXPECT_EQ(network().isAchievementUnlocked("first"), std::nullopt);
    EXPECT_FALSE(network().isConnected());
    // Not even an empty record is written.
    EXPECT_EQ(library().settings.read(QZGameNetwork::kAchievementsKey), nullptr);
}

}  // namespace
}  // namespace qz::test
