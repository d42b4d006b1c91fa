/*
 * Drives the interactions of a running library through their life: signals update stored usage
 * values, conditions judge those values against targets, and an action runs once its criteria
 * hold. Two rate prompts, played through restarts and a new version, cover the long path; the
 * other tests take the conditions, the hooks, the usage file and remote definitions in turn.
 * Settings go into config before the library starts or restarts, and what ran or opened is read
 * back from the shared log.
 */
#include "qzkivolibrary/services/interaction/QZInteraction.hpp"

#include <nlohmann/json.hpp>

#include "ServicesFixture.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionCommonActions.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionGTMParser.hpp"

namespace qz::test {
namespace {

using namespace testing;
using namespace commonActions;

constexpr double kDay = 86'400;
const InteractionSignal kWon{"won"};

struct QZInteractionTest : ServicesFixture {
    QZInteractionManager& manager() { return library().interactions; }

    /// A first prompt, and one for those who rated an earlier version.
    void declareRatePrompts() {
        // The two prompts differ in the condition on acceptedRating alone. Both also wait until
        // two days have passed since the dialogue was last displayed.
        const auto prompt = [](Criterion::Condition rated) {
            return InteractionConfig{
                .criteria = {{"acceptedRating", {false, update::flagVersion, std::move(rated)}},
                             {"refusedRating", {false, update::flagVersion, condition::flagOnCurrentVersion}},
                             {"displayedRateDialogue", {2.0, update::value, condition::timeDiffInDays}}},
                .action = rateDialogueAction({.rateAlert = {.message = "More updates!"}})};
        };
        // Takes prompt by copy, because the library calls this function after declareRatePrompts()
        // has returned.
        config.interactions = [prompt](const QZTagsManager&) {
            return QZInteractionConfig{{{"first", prompt(condition::flagOnCurrentVersion)},
                                        {"onUpdate", prompt(condition::flagVersion)}}};
        };
    }

    // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with its
    // next line. The browser has to be installed before the choice, since "Rate" opens the store
    // page.
    void answerPrompt(std::string_view id, std::string_view label) {
        installBrowser();
        ASSERT_TRUE(manager().perform(id));
        settle();
        EXPECT_TRUE(shows("More updates!"));
        choose(label);
    }
};

TEST_F(QZInteractionTest, TheRatePromptsFollowThePlayersAnswersAcrossVersions) {
    declareRatePrompts();
    EXPECT_FALSE(manager().perform("onUpdate"));
    answerPrompt("first", "Not now");
    // 1.9 days after the display is still short of the 2.0 that the criterion asks for.
    restart(1.9 * kDay);
    EXPECT_FALSE(manager().perform("first"));

    // 1.9 and 0.1 days make up the full two, so the prompt may return.
    restart(0.1 * kDay);
    answerPrompt("first", "Rate");
    // Nine days are well past the wait, so it is the rating itself that now holds both prompts
    // back.
    restart(9 * kDay);
    EXPECT_FALSE(manager().perform("first"));
    EXPECT_FALSE(manager().perform("onUpdate"));

    // The rating was given under version 40. Under 41 it belongs to an earlier version, which is
    // what "onUpdate" looks for.
    setVersionCode(41);
    restart();
    answerPrompt("onUpdate", "Never");
    restart(9 * kDay);
    EXPECT_FALSE(manager().perform("first"));
    EXPECT_FALSE(manager().perform("onUpdate"));
    // Three answers were given, and only "Rate" led to the store.
    EXPECT_THAT(log, ElementsAre(kStorePage));
}

TEST_F(QZInteractionTest, WithoutAStorePageAPromptShowsOnlyTheErrorAlertThatItCarries) {
    declareRatePrompts();
    config.storeRedirector = {};
    manager().perform("first");
    EXPECT_EQ(engine().alerts.current(), nullptr);
    EXPECT_THAT(startedScreenPaths(ui()), IsEmpty());

    EXPECT_FALSE(library().rateDialogue.show({.errorAlert = ErrorAlert{"Sorry", "QZ Generic Confirm"}}));
    // "Sorry" comes out as it went in, while "QZ Generic Confirm" is a text key that comes out as
    // "OK".
    EXPECT_THAT(engine().alerts.current(), Pointee(FieldsAre("Sorry", "OK", ElementsAre("Close"), 0U)));
}

TEST_F(QZInteractionTest, ConditionsJudgeTheUsageData) {
    const double now = engine().clock.wallTime();
    struct Case {
        Criterion::Condition condition;
        UsageTable table;
        Criterion::Target target;
        bool holds;
    };
    // The edges count here: a missing value equals 0 but is no multiple of 3, greater accepts
    // equality (3 against 3), true is not taken for the number 1, and a stored 0.0 counts as a set
    // flag. Of two recorded versions the later one, 10, decides. A difference of exactly 5 seconds
    // satisfies 5.0 but not 5.5, and versionUpdate reads the "version" entry instead of "w".
    const std::vector<Case> cases{
        {condition::equals, {}, 0.0, true},
        {condition::greater, {{"w", 3.0}}, 3.0, true},
        {condition::greater, {{"w", 2.0}}, 3.0, false},
        {condition::greater, {{"w", true}}, 1.0, false},
        {condition::multiple, {}, 3.0, false},
        {condition::multiple, {{"w", 6.0}}, 3.0, true},
        {condition::multiple, {{"w", 7.0}}, 3.0, false},
        {condition::flag, {{"w", 0.0}}, true, true},
        {condition::flag, {{"w", false}}, false, true},
        {condition::flagVersion, {{"w", VersionFlags{{9, true}, {10, false}}}}, false, false},
        {condition::flagVersion, {{"w", VersionFlags{{9, false}, {10, true}}}}, false, true},
        {condition::timeDiffInSeconds, {{"w", now - 5}}, 5.0, true},
        {condition::timeDiffInSeconds, {{"w", now - 5}}, 5.5, false},
        {condition::versionUpdate, {}, 40.0, false},
        {condition::versionUpdate, {{"version", std::string("9")}}, 40.0, true},
    };
    for (int number = 0; Case each : cases) {
        EXPECT_EQ(each.condition(UsageData(core(), each.table), "w", each.target), each.holds) << number;
        ++number;
    }
}

TEST_F(QZInteractionTest, RunsTheActionBetweenItsHooksAndResets) {
    manager().addInteraction(
        "twice",
        {.criteria = {{"won", {2.0, update::incremental, condition::greater, reset::incremental}}},
         .action = [&](const ServicesContext&, const InteractionParams&) { log.emplace_back("action"); },
         .beforeAction = [&](QZInteraction& interaction) { log.push_back(interaction.id()); },
         .afterAction = [&](QZInteraction&) { manager().reset("twice"); }});
    // The first win leaves the count at 1, below the target. The second reaches 2 and runs the
    // action, and afterAction resets the criterion. Without that reset the third win would run it
    // again.
    for (int win = 0; win < 3; ++win) {
        manager().notify(kWon);
        EXPECT_EQ(manager().perform("twice"), win == 1);
    }
    EXPECT_THAT(log, ElementsAre("twice", "action"));
    EXPECT_THAT(printedBy([&] { EXPECT_FALSE(manager().perform("other")); }),
                HasSubstr(R"(no such interaction "other".)"));
}

TEST_F(QZInteractionTest, KeepsWhatItCanOfADamagedFileAndTheEntriesOfOthers) {
    const Location file{std::string(QZInteractionUsageData::kFileName)};
    // The 3 under "first" stands where a table is expected, and "old" belongs to no declared
    // interaction.
    library().tableToDisk.write(decodeJson(R"({"first": 3, "old": {"won": {"7": true}, "version": "7"}})"),
                                file);
    declareRatePrompts();
    restart();
    manager().notify(kRefusedRating, true);
    // The error is for the damaged "first"; the undeclared "old" raises none.
    EXPECT_THAT(takeErrors(), SizeIs(1));

    // Suspending writes the file. The signal has reached both prompts under version 40, and "old"
    // is carried over unchanged.
    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_EQ(library().tableToDisk.read(file), decodeJson(R"({"first": {"refusedRating": {"40": true}},
        "onUpdate": {"refusedRating": {"40": true}}, "old": {"won": {"7": true}, "version": "7"}})"));
}

TEST_F(QZInteractionTest, BuildsInteractionsFromRemoteConfiguration) {
    config.tags.overrides = R"({"remote": {"action": {"config": "qzkivolibrary.QZRateAction"},
        "criteria": {"won": {"update": "incremental", "condition": "greater", "target": 1}}}})";
    installBrowser();
    // The value true sends the parser to the tags for the definition of the same name. The last
    // argument supplies conditions that take precedence over the built-in ones.
    const auto parsed = QZInteractionGTMParser::newInteractionsConfig(
        library().tags,
        decodeJson(R"({"remote": true, "unknown": {"criteria": {"won": {"condition": "what"}}},
            "own": {"criteria": {"won": {"condition": "equals", "target": 0}}}})"),
        {.condition = {{"equals", [](auto&&...) { return false; }}}});
    for (const auto& [id, interaction] : parsed.interactions) manager().addInteraction(id, interaction);

    // A criterion whose condition has an unknown name does not block its interaction.
    EXPECT_TRUE(manager().perform("unknown"));
    // The built-in equals would hold for a missing value and target 0, so this refusal shows that
    // the supplied one was used.
    EXPECT_FALSE(manager().perform("own"));
    EXPECT_FALSE(manager().perform("remote"));
    manager().notify(kWon);
    EXPECT_TRUE(manager().perform("remote"));
    EXPECT_THAT(log, ElementsAre(kStorePage));
}

}  // namespace
}  // namespace qz::test
