/*
 * Checks how scores are kept per category: which ones stay, how they rank, where they are stored
 * and what is posted to a leaderboard. The manager is built on the first call of the fixture's
 * accessor and reused after that, so whatever it depends on, such as a game network or a damaged
 * store, has to be set up before that call. Tests that restart read the lists back through a newly
 * built manager, which shows what was really stored. The last test is separate and covers the
 * bucketing of scores and play counts.
 */
#include "qzkivolibrary/progression/QZHighScoresManager.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"
#include "support/LibraryFixture.hpp"
#include "support/RecordingGameNetwork.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZHighScoresManagerTest : LibraryFixture {
    // The argument counts only on the call that builds the manager; later calls ignore it until a
    // restart has emptied scores_.
    QZHighScoresManager& scores(HighScoresConfig given = {}) {
        if (!scores_) {
            // emplace leaves an entry of the same name alone, so a test can bring its own "laps"
            // or "fastest".
            given.categories.emplace("laps", ScoreCategoryConfig{.size = 3, .leaderboard = "board"});
            given.categories.emplace(
                "fastest",
                ScoreCategoryConfig{.size = 3, .sort = SortOrder::Ascending, .initialScores = {9, 8, 7, 6}});
            // The pointer is taken once, here. A test that wants scores posted must fill network
            // before its first call of scores().
            scores_.emplace(library().tableToDisk, library().settings, network ? &*network : nullptr,
                            std::move(given));
        }
        return *scores_;
    }
    void restartAll() { restartWithout(scores_, network); }

    // Declared before scores_, so it is destroyed after the manager that points to it.
    std::optional<QZGameNetwork> network;
    std::optional<QZHighScoresManager> scores_;
};

TEST_F(QZHighScoresManagerTest, KeepsTheLatestAndTheBest) {
    for (const double score : {5, 9, 7, 1}) scores().addScoreToCategory("laps", score);
    // With size 3 the latest list runs newest first and has dropped the 5, while the best list
    // still holds it: 9, 7, 5.
    EXPECT_THAT(scores().getScoresForCategory("laps"), ElementsAre(1, 7, 9));
    EXPECT_THAT(scores().getHighScoresForCategory("laps"), ElementsAre(9, 7, 5));
    EXPECT_THAT(scores().getHighScoresForCategory("fastest"), ElementsAre(6, 7, 8, 9))
        << "not cut until a score";
    // Ranked ascending, 10 comes last of 6, 7, 8, 9, 10, and the cut to three removes both 9 and
    // 10.
    scores().addScoreToCategory("fastest", 10);
    EXPECT_THAT(scores().getHighScoresForCategory("fastest"), ElementsAre(6, 7, 8));
    scores().addScoreToCategory("other", 3);
    // No configuration names "other", so the first score creates the category with the default
    // size.
    EXPECT_EQ(scores().getConfigForCategory("other").size, 10);

    restartAll();
    EXPECT_THAT(scores().getScoresForCategory("laps"), ElementsAre(1, 7, 9));
    EXPECT_THAT(scores().getScoresForCategory("other"), ElementsAre(3));
    EXPECT_THAT(encodeJson(*library().settings.read("kHighScoresSettingsKey")), HasSubstr(R"("other":)"));
    // A reset brings the initial scores back in the order they were configured, again uncut.
    scores().resetCategory("fastest");
    EXPECT_THAT(scores().getScoresForCategory("fastest"), ElementsAre(9, 8, 7, 6));
}

TEST_F(QZHighScoresManagerTest, AScoreEqualToABestOneRanksAfterIt) {
    // 8.0 and the initial 8 are equal but tell apart: the earlier one keeps its place and the later is cut.
    scores().addScoreToCategory("fastest", 10);
    scores().addScoreToCategory("fastest", 8.0);
    ASSERT_THAT(scores().getHighScoresForCategory("fastest"), ElementsAre(6, 7, 8));
    // The JSON library treats 8 and 8.0 as equal, so only the stored number type tells which of
    // the two is left.
    EXPECT_TRUE(scores().getHighScoresForCategory("fastest").back().is_number_integer());

    for (const int score : {5, 9}) scores().addScoreToCategory("laps", score);
    // The list goes from 9, 5 to 9, 9.0, 5. The 5.0 that follows would be fourth and is cut, which
    // leaves integers at both ends.
    scores().addScoreToCategory("laps", 9.0);
    scores().addScoreToCategory("laps", 5.0);
    const auto best = scores().getHighScoresForCategory("laps");
    ASSERT_THAT(best, ElementsAre(9, 9, 5));
    EXPECT_TRUE(best[0].is_number_integer());
    EXPECT_TRUE(best[2].is_number_integer());
}

TEST_F(QZHighScoresManagerTest, EveryScoreIsPostedToItsBoard) {
    const auto fake = std::make_shared<RecordingGameNetwork>();
    plugins.add<GameNetworkPlugin>(fake);
    config.store = {.apple = true};
    network.emplace(core(), library().settings, GameNetworkConfig{.leaderboards = {{"board", {"gc.board"}}}});
    scores({.filename = Location{"scores.json"}});
    scores().addScoreToCategory("laps", 50);
    scores().addScoreToCategory("laps", 2);
    // "fastest" has no leaderboard, so this score causes no call. The 2 above is posted although
    // 50 was better.
    scores().addScoreToCategory("fastest", 1);
    EXPECT_THAT(fake->takeCalls(), ElementsAre("init gamecenter", "score gc.board 50", "score gc.board 2"));
    // With a filename given, the scores go to that file and the settings key is never written.
    EXPECT_EQ(library().settings.read("kHighScoresSettingsKey"), nullptr);
    EXPECT_THAT(library().tableToDisk.read({"scores.json"})->dump(),
                HasSubstr(R"("laps":{"highScores":[50,2])"));
}

TEST_F(QZHighScoresManagerTest, RecordScoresSortByTheirFunctionAndPostTheBoardsField) {
    const auto fake = std::make_shared<RecordingGameNetwork>();
    plugins.add<GameNetworkPlugin>(fake);
    config.store = {.apple = true};
    network.emplace(core(), library().settings, GameNetworkConfig{.leaderboards = {{"laps", {"gc.laps"}}}});
    // Returns true when a ranks before b. Both scores need a "seconds" field, since at() throws
    // without one.
    const ScoreOrder fewestSeconds = [](const Score& a, const Score& b) {
        return a.at("seconds").get<double>() < b.at("seconds").get<double>();
    };
    // The score is an object, so the board needs to know which field to post: key picks the
    // number, id picks the board.
    scores({.categories = {{"race",
                            {.size = 2,
                             .sort = fewestSeconds,
                             .leaderboard = LeaderboardField{.id = "laps", .key = "laps"}}}}});
    scores().addScoreToCategory("race", Json{{"seconds", 40}, {"laps", 3}});
    scores().addScoreToCategory("race", Json{{"seconds", 30}, {"laps", 5}});
    const std::string printed = printedBy([&] {
        // Without a "laps" field there is nothing to post, so a message is printed instead. The
        // score still enters the latest list, but 50 seconds is third and falls out of a best list
        // of two.
        scores().addScoreToCategory("race", Json{{"seconds", 50}, {"name", "no laps"}});
    });
    EXPECT_THAT(fake->takeCalls(), ElementsAre("init gamecenter", "score gc.laps 3", "score gc.laps 5"));
    EXPECT_THAT(printed, HasSubstr("trying to post nil score"));
    EXPECT_EQ(scores().getScoresForCategory("race").front().at("name"), "no laps") << "recorded all the same";

    restartAll();
    // The order is a function and cannot come back from the store, so it is configured again. No
    // network or board is needed to read the lists.
    scores({.categories = {{"race", {.size = 2, .sort = fewestSeconds}}}});
    const auto& best = scores().getHighScoresForCategory("race");
    ASSERT_EQ(best.size(), 2U);
    EXPECT_EQ(best[0].at("seconds"), 30);
    EXPECT_EQ(best[1].at("seconds"), 40);
}

TEST_F(QZHighScoresManagerTest, ANamedOrderRefusesARecordScore) {
    // Gives the next score something to be ranked against.
    scores().addScoreToCategory("laps", 5);
    EXPECT_THAT(
        [&] {
            scores().addScoreToCategory("laps", Json{{"seconds", 4}});
        },
        ThrowsMessage<std::logic_error>(HasSubstr("sortScore - a named order compares numbers, got object")));
}

TEST_F(QZHighScoresManagerTest, ADamagedStoreIsReportedAndStartsEmpty) {
    // Written before the first call of scores(), so the manager meets the bad entry when it is
    // built.
    library().settings.write("kHighScoresSettingsKey", Json::parse(R"({"laps":{"scores":["fast"]}})"));
    EXPECT_THAT(scores().getScoresForCategory("laps"), IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("kHighScoresSettingsKey")));
}

TEST_F(QZHighScoresManagerTest, TwoManagersOnOneStoreKeepEachOthersCategories) {
    // Runs once against the settings and once against a file.
    for (const std::optional<Location>& filename :
         {std::optional<Location>{}, std::optional(Location{"scores.json"})}) {
        const HighScoresConfig shared{.filename = filename};
        QZHighScoresManager first(library().tableToDisk, library().settings, nullptr, shared);
        QZHighScoresManager second(library().tableToDisk, library().settings, nullptr, shared);
        first.addScoreToCategory("laps", 5);
        second.addScoreToCategory("race", 7);
        // The first manager was built before "race" existed. If it stored only its own view, the
        // other's 7 would be lost here.
        first.addScoreToCategory("laps", 6);
        // Makes the second manager store after the 6 was added; a stale copy of "laps" would put
        // the list back to just 5.
        second.resetCategory("sprint");
        EXPECT_THAT(first.getScoresForCategory("race"), ElementsAre(7))
            << "created by the other, then stored";

        restart();
        QZHighScoresManager reader(library().tableToDisk, library().settings, nullptr, shared);
        EXPECT_THAT(reader.getScoresForCategory("laps"), ElementsAre(6, 5)) << filename.has_value();
        EXPECT_THAT(reader.getScoresForCategory("race"), ElementsAre(7)) << filename.has_value();
    }
}

TEST_F(QZHighScoresManagerTest, ListsKeptAcrossAChangeStayAsTheyWere) {
    scores().addScoreToCategory("laps", 5);
    // Bound as references, so a list that the manager changed in place would show the change in
    // the checks below.
    const auto& latest = scores().getScoresForCategory("laps");
    const auto& best = scores().getHighScoresForCategory("laps");
    const auto& info = scores().getInfoForCategory("fastest");
    scores().addScoreToCategory("laps", 9);
    scores().addScoreToCategory("fastest", 1);
    EXPECT_THAT(latest, ElementsAre(5));
    EXPECT_THAT(best, ElementsAre(5));
    // Taken before the 1 was added, so it still shows the four uncut initial scores.
    EXPECT_THAT(info.highScores, ElementsAre(6, 7, 8, 9));
    EXPECT_THAT(scores().getScoresForCategory("laps"), ElementsAre(9, 5));
}

TEST(QZScoreNormalizerTest, ScoresAndCountsFallIntoTheirBuckets) {
    using namespace QZScoreNormalizer;
    // Pairs of score and expected bucket. A score moves up to the next bucket value, 21 to 25 and
    // 101 to 120; anything below the lowest gives 1 and anything above the highest gives 1000.
    const std::pair<double, double> scores[] = {{0, 1},       {7.5, 8},     {21, 25}, {101, 120},
                                                {1000, 1000}, {1001, 1000}, {-3, 1}};
    for (const auto& [score, bucket] : scores) EXPECT_EQ(normalize(score), bucket) << score;
    // The second argument scales the buckets: 95 lands on 100, and the upper limit rises from 1000
    // to 10000.
    EXPECT_EQ(normalize(95, 10), 100);
    EXPECT_EQ(normalize(20000, 10), 10000);
    using Count = std::variant<double, std::string>;
    // Counts below 20 stay numbers, rounded down to whole ones. From 20 on the result is a text
    // naming the lower end of the range, so 99 gives "50+".
    const std::pair<double, Count> counts[] = {{0, 0.0},    {0.5, 0.0},  {19, 19.0},   {20, "20+"},
                                               {24, "20+"}, {99, "50+"}, {250, "100+"}};
    for (const auto& [count, bucket] : counts) EXPECT_EQ(normalizePlayCount(count), bucket) << count;
}

}  // namespace
}  // namespace qz::test
