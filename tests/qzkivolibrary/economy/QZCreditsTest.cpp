/*
 * Follows credit balances from their starting values through changes, saves, restarts and damaged
 * saves. The fixture's configuration is read when the library is built, so a test restarts and
 * then calls startWith before it touches the library again. The helpers raw and damage go around
 * the library to the stored text, which may be a file of its own or a row in tables.db. The damage
 * tests build a second QZCredits over the same storage to see what a fresh read makes of it.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZCreditsTest : LibraryFixture {
    QZCreditsTest() { startWith({{"coins", 100}, {"gems", 5}}); }

    void startWith(QZCreditsConfig starting) {
        // The lambda owns a copy, so the same values serve each library built until startWith is
        // called again.
        config.credits = [starting](const QZTagsManager&) { return starting; };
    }
    QZCredits& credits() { return library().credits; }
    Json stored(std::string name = "QZCreditsFile.json") {
        return library().tableToDisk.read({name}).value();
    }
    /// The save's text as it is on the disk, or "".
    std::string raw(const std::string& name) {
        // Writes still under way must land first, or the text read here could be older than the
        // last change.
        library().tableToDisk.settleWrites();
        const auto file = documents() / name;
        if (std::filesystem::exists(file)) {
            std::ifstream in(file);
            return {std::istreambuf_iterator<char>(in), {}};
        }
        const auto rows = SqlConnection(documents() / "tables.db", false)
                              .run("SELECT content FROM tabletodb WHERE file = ?", {name});
        return rows.empty() ? "" : std::get<std::string>(rows.at(0).at("content"));
    }
    /// Puts text in the place of a save, as damage on the disk would.
    void damage(const std::string& name, const std::string& text) {
        // A write finishing after the damage would cover it up again.
        library().tableToDisk.settleWrites();
        const auto file = documents() / name;
        if (std::filesystem::exists(file)) {
            std::ofstream(file) << text;
        } else {
            SqlConnection(documents() / "tables.db", false)
                .run("UPDATE tabletodb SET content = ? WHERE file = ?", {text, name});
        }
    }
};

TEST_F(QZCreditsTest, StartingValuesFillOnlyWhatIsMissing) {
    EXPECT_EQ(credits().getCredits("unknown"), 0);
    EXPECT_EQ(stored().dump(), R"({"coins":100,"gems":5})");
    credits().setCredits("coins", 0);
    credits().deleteCredits("gems");

    restart();
    startWith({{"coins", 100}, {"gems", 7}, {"paint", 2}});
    // The saved 0 for coins counts as present and beats the configured 100. The deleted gems and
    // the new paint are missing, so they take 7 and 2. The unknown name asked for earlier was
    // never stored.
    EXPECT_EQ(stored().dump(), R"({"coins":0,"gems":7,"paint":2})");
}

TEST_F(QZCreditsTest, AChangeIsSavedAndThenAnnounced) {
    std::vector<std::string> heard;
    const auto listener = bus().registerListener(kCreditsChanged / "gems", [&](const CreditChange& change) {
        // Reading the save inside the listener is what proves the order: the text must already
        // hold the new value when the news arrives.
        heard.push_back(fmt::format("{} to {}, saved {}, file {}", change.previousValue, change.newValue,
                                    change.saved, stored()["gems"].dump()));
    });
    // A balance may go below zero: 5 - 8 = -3.
    EXPECT_EQ(credits().removeCredits("gems", 8), -3);
    credits().addCredits("coins");
    EXPECT_EQ(credits().addCredits("gems", 1, Save::Later), -2);
    // Suspending writes what Save::Later held back, here the step from -3 to -2.
    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_EQ(stored().dump(), R"({"coins":101,"gems":-2})");
    credits().deleteCredits("gems");
    EXPECT_THROW(credits().addCredits("gems", std::nan("")), AssertionError);

    // The coins change goes to another channel, and neither the deletion nor the refused NaN is
    // announced.
    EXPECT_THAT(heard, ElementsAre("5 to -3, saved true, file -3", "-3 to -2, saved false, file -3"));
}

TEST_F(QZCreditsTest, ABalanceThatIsNoCountOrANameGivenTwiceIsDamageAndTheLastGoodBalancesAreRead) {
    const QZCreditsConfig starting{{"coins", 0}, {"gems", 5}, {"paint", 0}};
    for (const std::string damaged : {
             R"({"coins": "250", "gems": [1], "paint": 4})",
             R"({"coins": "250", "gemr": 500, "paint": 4})",
             R"({"coins": -250, "gems": 5, "paint": 4})",
             R"({"coins": "-250", "gems": 5, "paint": 4})",
             R"({"coins": 250.5, "gems": 5, "paint": 4})",
             R"({"coins": 1e308, "gems": 5, "paint": 4})",
             R"({"coins": 1e16, "gems": 5, "paint": 4})",
             R"({"coins": 250, "gems": 5, "paint": 4, "coins": 1250})",
         }) {
        SCOPED_TRACE(damaged);
        // Two writes are needed: the second makes the first, with 250 coins, the last good copy.
        // The damage then hits only the newer text with 1250.
        library().tableToDisk.write(R"({"coins": 250, "gems": 5, "paint": 4})"_json, {"QZCreditsFile.json"});
        library().tableToDisk.write(R"({"coins": 1250, "gems": 5, "paint": 4})"_json, {"QZCreditsFile.json"});
        damage("QZCreditsFile.json", damaged);

        const QZCredits reopened(core(), library().tableToDisk, starting);
        // The 250 can come only from the older copy, as the starting value is 0 and the newer save
        // held 1250.
        EXPECT_EQ(reopened.getCredits("coins"), 250);
        EXPECT_EQ(reopened.getCredits("paint"), 4);
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("QZCreditsFile.json")));
        library().tableToDisk.write(R"({"coins": 1, "gems": 5, "paint": 4})"_json, {"QZCreditsFile.json"});
        EXPECT_EQ(raw("QZCreditsFile.json-damaged"), damaged);
        // Cleared so that the next round finds only the text it damaged itself.
        SqlConnection(documents() / "tables.db", false)
            .run("DELETE FROM tabletodb WHERE file = 'QZCreditsFile.json-damaged'");
    }
}

TEST_F(QZCreditsTest, WithoutALastGoodCopyADamagedBalanceCostsOnlyItself) {
    (void)raw("QZCreditsFile.json");
    // Without the older copy, the reader has only the damaged text to work from.
    forgetGeneration("QZCreditsFile.json");
    damage("QZCreditsFile.json", R"({"coins": "250", "gems": -1, "paint": 4})");
    // As an earlier build, which kept no digests, left it.
    SqlConnection(documents() / "tables.db", false)
        .run("DELETE FROM tabletodb WHERE file = 'QZCreditsFile.json-digest'");
    const QZCredits reopened(core(), library().tableToDisk,
                             QZCreditsConfig{{"coins", 0}, {"gems", 5}, {"paint", 0}});
    // The string "250" is still read as a count, -1 gives way to the starting 5, and paint keeps
    // its 4. Only gems is reported.
    EXPECT_EQ(stored().dump(), R"({"coins":250,"gems":5,"paint":4})");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'gems'")));

    // Without a configuration, every name is the caller's.
    library().tableToDisk.write(R"({"berry": 3})"_json, {"QZCreditsFile.json"});
    // With starting values given, a name outside them could count as damage; here berry is
    // accepted as it is.
    EXPECT_EQ(QZCredits(core(), library().tableToDisk, std::nullopt).getCredits("berry"), 3);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(QZCreditsTest, TheHighestCountABalanceHoldsIsReadBackAsItself) {
    // Above this value a double can no longer hold each whole number: 2^53 + 1 has no
    // representation of its own.
    constexpr double kHighest = 9007199254740992.0;  // 2^53
    credits().setCredits("coins", kHighest);
    restart();
    EXPECT_EQ(credits().getCredits("coins"), kHighest);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace qz::test
