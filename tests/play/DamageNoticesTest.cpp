/*
 * Damages the saves of a played park, starts the game on them, and checks that the player is told
 * once what was restored or lost. Saves are rows of tables.db or plain files, and their last good
 * generation bears the same name with "-previous". In the fixture, play() makes a sound copy of
 * the saves, startDamaged() puts that copy back, damages it and starts the game, and
 * noticeShown(), closeNotice() and toldAgain() follow the notice across further starts. The last
 * test does the same with a separate process that it kills.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/BuildingsFixture.hpp"
#include "support/Motion.hpp"
#include "support/PlaytestProcess.hpp"
#include "support/TempDirectory.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/NewsManager.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::IsEmpty;

/// Castle level 6, 45 buildings and a find waiting.
const fs::path kPark = fs::path(TAFFYTON_SAVED_PARKS) / "sixth-castle";

// The time is kept beside the park's folder, not in it: "sixth-castle" becomes
// "sixth-castle.json". Starting at that time keeps the park's clocks in step with its saves.
double dayOf(const fs::path& park) {
    std::ifstream clock(fs::path(park).replace_extension(".json"));
    return json::parse(clock).at("time").get<double>();
}

// Copies only a flat folder: copy_file throws on a subfolder.
void layOutPark(const fs::path& data) {
    for (const auto& file : fs::directory_iterator(kPark))
        fs::copy_file(file.path(), data / file.path().filename(), fs::copy_options::overwrite_existing);
}

// Only updates: a name without a row is left without one, and nothing reports it. A generation can
// therefore be damaged this way only once the game has made its row.
void putRow(const fs::path& data, std::string_view name, const std::string& content) {
    qz::SqlConnection(data / "tables.db", false)
        .run("UPDATE tabletodb SET content = ? WHERE file = ?", {content, std::string(name)});
}

// Answers an empty string when the row is missing, and throws when its content is not text.
std::string rowOf(const fs::path& data, std::string_view name) {
    const auto rows = qz::SqlConnection(data / "tables.db", false)
                          .run("SELECT content FROM tabletodb WHERE file = ?", {std::string(name)});
    return rows.empty() ? std::string() : std::get<std::string>(rows.at(0).at("content"));
}

// A file that is missing reads as empty, so a caller that needs the difference must ask
// fs::exists().
std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Recognises a notice by its wording, in the singular or plural: "was restored as it was", "were
// restored as they were", "could not be read". The popup's title, "Restored!", does not match, so
// a notice is not counted twice.
bool isNotice(std::string_view text) {
    return text.find("restored as") != std::string_view::npos ||
           text.find("could not be read") != std::string_view::npos;
}

/// The played park, started once so that its saves have generations, which a test then damages before a
/// start of its choosing.
class DamageNotice : public BuildingsFixture {
protected:
    DamageNotice() {
        layOutPark(documents.path());
        options.time = dayOf(kPark);
        options.prepare = [this](engine::Engine&) {
            // The function is moved out before it runs, so one call of startDamaged() damages one
            // start. The restarts that follow, as in toldAgain(), find the saves as the game left
            // them.
            if (beforeStart) std::exchange(beforeStart, {})();
        };
    }

    /// Plays the park for a moment and quits, so that the credits have a generation, the find is written
    /// again and the castle news waits.
    void play() {
        park();
        // A second write of the credits turns the version before it into their generation.
        context().credits.addCredits(kCreditSoftCurrency, 1);
        // Leaves "[6]" waiting in the news queue, with the empty queue "[]" as its generation.
        context().bus.notify(kCastleUpgraded, 6);
        driver().wait(500);
        game().stacks.popups->popAllContents();
        driver().restart();
        park();
        driver().quit();
        driver().settleSaves();
        // Copied only after the quit and settleSaves(), because each later startDamaged() begins
        // from this copy, and a write still under way would be absent from all of them.
        sound_ = std::make_unique<support::TempDirectory>();
        fs::copy(documents.path(), sound_->path(), fs::copy_options::recursive);
    }
    /// Starts on the sound park as `damage` leaves it.
    void startDamaged(const std::function<void()>& damage) {
        // Needs play() first, which fills sound_. The lambda holds `damage` by reference, which is
        // enough because the start below uses it up before this method returns.
        beforeStart = [&] {
            // The folder is emptied first, so that generations, damaged copies and other files
            // from an earlier case don't survive into this one. The damage comes last, or the copy
            // would overwrite it.
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound_->path(), documents.path(), fs::copy_options::recursive);
            damage();
        };
        driver().crashAndRestart();
    }

    /// The notices of damage on the screen.
    std::vector<std::string> notices() {
        std::vector<std::string> shown;
        for (const auto& text : driver().state().texts) {
            if (isNotice(text.text)) shown.push_back(text.text);
        }
        return shown;
    }
    /// The notice once the park is on the screen, or how many there were when not one.
    std::string noticeShown() {
        park();
        // The result of the wait is not checked: when the time runs out, the answer below becomes
        // "0 notices", which makes the caller's comparison fail with the count in its message.
        driver().waitUntil([&] { return !notices().empty(); }, 7000);
        const auto shown = notices();
        return shown.size() == 1 ? shown.front() : fmt::format("{} notices", shown.size());
    }
    /// Starts again after a quit, and answers whether anything was told.
    bool toldAgain() {
        (void)takeErrors();
        driver().restart();
        park();
        // Absence can only be shown by waiting the full time in which a notice could still appear.
        // Errors from before the restart were dropped above, so a takeErrors() after this method
        // covers this start alone.
        driver().wait(7000);
        return !notices().empty();
    }

    double castleLevel() { return balance("kCentralBuildingLevel"); }

    // Runs once, in the prepare step of the next start, before the game reads its saves.
    std::function<void()> beforeStart;

private:
    // Null until play() has run.
    std::unique_ptr<support::TempDirectory> sound_;
};

TEST_F(DamageNotice, FoundJustBeforeTheGameQuitsIsToldAtTheNextStartOnce) {
    struct Case {
        std::string_view name;
        std::function<void(const fs::path& data)> damage;
        std::string_view told;
        double castle;
    };
    const std::vector<Case> cases{
        {"the credits cut short",
         [](const fs::path& data) {
             const std::string credits = rowOf(data, "QZCreditsFile.json");
             // Half of the text is no longer valid JSON, so the reader falls back on the
             // generation and the castle stays at level 6.
             putRow(data, "QZCreditsFile.json", credits.substr(0, credits.size() / 2));
         },
         "Your coins, gems and levels were restored as they were at", 6},
        {"the credits and their generation replaced",
         [](const fs::path& data) {
             // "7" is valid JSON but not a table of credits. With the generation spoilt in the
             // same way nothing is left to restore, and the castle begins again at level 1.
             putRow(data, "QZCreditsFile.json", "7");
             putRow(data, "QZCreditsFile.json-previous", R"({"savedAt": 1749668000, "table": 7})");
         },
         "Your coins, gems and levels could not be read, and begin again from the start.", 1},
    };
    play();
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.name);
        startDamaged([&] { damage.damage(documents.path()); });
        // One second in, the loading screen still shows, so the damage has been found but nobody
        // told. The restart below then has to tell it, although it damages nothing itself.
        driver().wait(1000);
        EXPECT_THAT(notices(), IsEmpty()) << "the loading screen";
        (void)takeErrors();
        driver().restart();
        EXPECT_THAT(noticeShown(), HasSubstr(damage.told));
        EXPECT_EQ(castleLevel(), damage.castle);
        closeNotice();
        EXPECT_FALSE(toldAgain());
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
}

TEST_F(DamageNotice, LeftOpenAtAQuitIsToldAgain) {
    play();
    startDamaged([&] { putRow(documents.path(), "QZCreditsFile.json", "{\"kCredit"); });
    EXPECT_THAT(noticeShown(), HasSubstr("were restored as they were at"));
    (void)takeErrors();
    // The notice is still open here. Only closing it counts as told, so the next start shows it
    // again, and the one after closeNotice() does not.
    driver().restart();
    EXPECT_THAT(noticeShown(), HasSubstr("Your coins, gems and levels were restored as they were at"));
    closeNotice();
    EXPECT_FALSE(toldAgain());
}

TEST_F(DamageNotice, FoundWhileThePlayerPlaysIsToldInANoticeOfItsOwn) {
    play();
    startDamaged([&] { putRow(documents.path(), "QZCreditsFile.json", "{\"kCredit"); });
    EXPECT_THAT(noticeShown(), HasSubstr("Your coins, gems and levels were restored"));
    // A save that the game reads only now, damaged, with a sound generation.
    const auto restoredInPlay = [&] {
        // The broken "{" makes the read fall back on the generation. For a file, the generation is
        // the bare table, without the "savedAt" wrapper that a row's generation has.
        documents.write("later.json", "{");
        documents.write("later.json-previous", "[1]");
        EXPECT_EQ(context().tableToFile.read({"later.json"}), qz::decodeJson("[1]"));
    };
    restoredInPlay();
    driver().wait(500);
    EXPECT_THAT(notices(), testing::ElementsAre(HasSubstr("Your coins"))) << "one notice at a time";
    closeNotice();
    // The second notice waited behind the first. A save whose name has no wording of its own is
    // called "Your progress".
    EXPECT_THAT(noticeShown(), HasSubstr("Your progress was restored as it was at"));
    closeNotice();
    EXPECT_THAT(notices(), IsEmpty());
    // The same save damaged again is a new loss: having told the first does not silence the
    // second.
    restoredInPlay();
    EXPECT_THAT(noticeShown(), HasSubstr("Your progress was restored as it was at"));
    closeNotice();
    EXPECT_FALSE(toldAgain());
}

TEST_F(DamageNotice, OfSeveralSavesLostAtOnceIsOneShortMessageAtItsUsualSize) {
    // How far the notice's button lies below its title, which grows with the popup.
    const auto titleToOk = [&] {
        settle();
        const auto state = driver().state();
        const auto title = std::ranges::find_if(
            state.texts, [](const auto& text) { return text.text == "Restored!" || text.text == "Sorry!"; });
        const auto* ok = state.button("OK");
        EXPECT_TRUE(title != state.texts.end() && ok) << "a notice on the screen";
        // Answers 0 when either is missing, after the failed expectation above, rather than
        // reading through the end iterator or a null button.
        return title != state.texts.end() && ok ? ok->y - title->y : 0;
    };
    play();
    startDamaged([&] {
        // Five saves are lost: these three rows and two files. For each that gets a generation
        // here, that is spoilt as well, so none can be restored.
        for (const std::string_view row :
             {"QZCreditsFile.json", "QZProductsFile.json", "buildingClocks1.json"}) {
            putRow(documents.path(), row, "7");
            putRow(documents.path(), fmt::format("{}-previous", row),
                   R"({"savedAt": 1749668000, "table": 7})");
        }
        documents.write("savedbuildings.json", "5");
        documents.write("savedbuildings.json-previous", "5");
        documents.write("alreadyseenstands.json", "5");
    });
    const std::string notice = noticeShown();
    // Compared whole, because the order of the things, the joining words and the shorter ending
    // "begin again." are what is tested; a single loss ends with "from the start."
    EXPECT_EQ(
        notice,
        "Your purchases, rides' timers, park, the shop's news and your coins, gems and levels could not be "
        "read, and begin again.");
    const bool usualSize =
        qz::test::anyBelow(driver().engine().display.stage(), [&](const engine::Node& node) {
            // The text is found by its full wording, and a scale of 1 means that it was not shrunk
            // to fit.
            return node.asText() && node.asText()->text() == notice && node.xScale() == 1;
        });
    EXPECT_TRUE(usualSize) << "the notice is shrunk to fit its popup";
    const double several = titleToOk();
    (void)takeErrors();

    // The popup is made taller for several things only.
    closeNotice();
    startDamaged([&] { putRow(documents.path(), "QZCreditsFile.json", "{\"kCredit"); });
    EXPECT_THAT(noticeShown(), HasSubstr("Your coins, gems and levels were restored"));
    // One thing leaves the button closer to the title than five did, so the taller popup is not
    // used for each notice.
    EXPECT_LT(titleToOk(), several);
    (void)takeErrors();
}

TEST_F(DamageNotice, OfTheEventQueueTellsWhatCameBackFromTheGenerationOrWasLostOnce) {
    struct Case {
        std::string_view name;
        std::string_view file;
        // Empty stands for the saved find with its child changed, which the loop builds, since
        // that text is known only after play().
        std::string damaged;
        // Whether the sound queue is put back as the generation; otherwise the case has none at
        // all.
        bool withGeneration;
        std::string_view told;
        // The finds and news that the game must hold after the damaged start, and still after the
        // next one.
        std::size_t finds;
        std::vector<int> news;
    };
    const std::vector<Case> cases{
        {"a find of no child",
         "findevent.json",
         "",
         true,
         "Your visitors' finds were restored as they were at",
         1,
         {6}},
        {"a find of no child, without a generation",
         "findevent.json",
         "",
         false,
         "Your visitors' finds could not be read, and begin again from the start.",
         0,
         {6}},
        {"news of no level",
         "newsevent.json",
         "[6, 99]",
         true,
         "Your castle's news was restored as it was at",
         1,
         {6}},
        {"news of no level, without a generation",
         "newsevent.json",
         "[6, 99]",
         false,
         "Part of your castle's news could not be read, and is lost.",
         1,
         {6}},
    };
    play();
    const std::string find = contentsOf(documents.path() / "findevent.json");
    // The replacement below relies on this name. Without it, find() would answer npos and
    // replace() would throw.
    ASSERT_THAT(find, HasSubstr("mapevent_kid1"));
    ASSERT_EQ(contentsOf(documents.path() / "newsevent.json"), "[6]");
    // A sound queue is not written again at a start, which would replace its generation.
    EXPECT_FALSE(fs::exists(documents.path() / "findevent.json-previous"));
    EXPECT_FALSE(fs::exists(documents.path() / "decisionevent.json-previous"));
    EXPECT_EQ(contentsOf(documents.path() / "newsevent.json-previous"), "[]");
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.name);
        const fs::path file = documents.path() / damage.file;
        // Read before startDamaged(), from what the case before left. It is used only with a
        // generation, and those cases come first for their file, so it is still sound.
        const std::string sound = contentsOf(file);
        std::string damaged = damage.damaged;
        // Works on a copy, so `find` stays whole for the next case. "kid1" becomes "kid3" in the
        // same length: the JSON stays valid, and only the reader's check of the child can refuse
        // it.
        if (damaged.empty()) damaged = std::string(find).replace(find.find("kid1"), 4, "kid3");
        startDamaged([&] {
            // Written by hand, neither matches what the game recorded: without the record, the readers' own
            // checks find the damage.
            fs::remove(documents.path() / "QZTableToFileDigests.log");
            documents.write(damage.file, damaged);
            const std::string generation = fmt::format("{}-previous", damage.file);
            // Removed in either case, or the "[]" that play() left for the news would serve as a
            // generation where the case wants none.
            fs::remove(documents.path() / generation);
            if (damage.withGeneration) documents.write(generation, sound);
        });
        EXPECT_THAT(noticeShown(), HasSubstr(damage.told));
        EXPECT_EQ(game().events.finds().currentEvents().size(), damage.finds);
        // Level 99 is refused and 6 is kept, even without a generation. That is why the notice
        // speaks of a part of the news, while a queue whose only find is refused begins again from
        // the start.
        EXPECT_EQ(game().events.news().currentEvents(), damage.news);
        EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr(damage.file)));
        closeNotice();
        EXPECT_FALSE(toldAgain());
        EXPECT_THAT(takeErrors(), IsEmpty()) << "the queue is written back as it was read";
        EXPECT_EQ(game().events.finds().currentEvents().size(), damage.finds);
        EXPECT_EQ(game().events.news().currentEvents(), damage.news);
    }
}

TEST_F(DamageNotice, ThatIsItselfDamagedIsReportedAndLeavesTheParkAsItIs) {
    play();
    // These bytes are not JSON. The file concerns notices only, so the error is reported once, no
    // notice appears, and the castle keeps its level.
    startDamaged([&] { documents.write("QZUntoldRestorations.json", "\x89{["); });
    park();
    driver().wait(7000);
    EXPECT_THAT(notices(), IsEmpty());
    EXPECT_EQ(castleLevel(), 6);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("QZUntoldRestorations.json")));
    EXPECT_FALSE(toldAgain());
    EXPECT_THAT(takeErrors(), IsEmpty());
}

/// The real program, killed while its loading screen shows: the damage that its start found is told at the
/// next start, once.
TEST(DamageNoticeKilled, DuringTheLoadingScreenIsToldAtTheNextStartOnce) {
    const support::TempDirectory data;
    layOutPark(data.path());
    // Each process gets the same folder and time, so it goes on from the saves that the one before
    // left.
    const std::vector<std::string> arguments{"--data-dir", data.path().string(), "--time",
                                             fmt::format("{}", dayOf(kPark))};
    // The same filter as the fixture's, applied to the JSON that the process answers instead of
    // the driver's state.
    const auto notices = [](const json& state) {
        std::vector<std::string> shown;
        for (const json& text : state.at("texts")) {
            if (isNotice(text.at("text").get<std::string>())) shown.push_back(text.at("text"));
        }
        return shown;
    };
    // The credits as they were before their last write.
    const std::string credits = rowOf(data.path(), "QZCreditsFile.json");
    // Inserted rather than updated: play() has not run here, so no generation row is counted on.
    // The doubled braces are fmt's escapes, and the credits go in unquoted, so that "table" holds
    // a JSON object saved one minute before the park's time.
    qz::SqlConnection(data.path() / "tables.db", false)
        .run("INSERT INTO tabletodb (file, content) VALUES ('QZCreditsFile.json-previous', ?)",
             {fmt::format(R"({{"savedAt": {}, "table": {}}})", dayOf(kPark) - 60, credits)});
    // Three moments of the loading screen; the notice must not have been shown at any of them.
    for (const int killedAfterMs : {600, 2500, 4500}) {
        SCOPED_TRACE(fmt::format("killed {} ms after the start", killedAfterMs));
        // Cut again for each moment from the text read at the beginning, since the round before
        // left the row repaired.
        putRow(data.path(), "QZCreditsFile.json", credits.substr(0, credits.size() / 2));
        {
            support::PlaytestProcess game(arguments);
            game.ask(fmt::format("wait {}", killedAfterMs));
            EXPECT_THAT(notices(game.ask("state")), IsEmpty());
            game.kill();
        }
        // The row is already repaired when the process dies, so the next start finds no damage in
        // the credits and can tell of it only from what the killed one recorded. An ASSERT,
        // because the starts below would otherwise prove nothing.
        ASSERT_NE(rowOf(data.path(), "QZCreditsFile.json"), credits.substr(0, credits.size() / 2))
            << "the repair is written back";
        // The first start must show the notice and closes it with its button; the second must stay
        // silent.
        for (int start = 0; start < 2; ++start) {
            support::PlaytestProcess game(arguments);
            game.ask("wait 7000");
            const json state = game.ask("state");
            if (start == 1) {
                EXPECT_THAT(notices(state), IsEmpty()) << "told again";
                continue;
            }
            ASSERT_THAT(
                notices(state),
                testing::ElementsAre(HasSubstr("Your coins, gems and levels were restored as they were")));
            // The process takes only text commands, so the button is pressed at the coordinates
            // that its state reports.
            for (const json& button : state.at("buttons")) {
                if (button.at("name") == "OK")
                    game.ask(
                        fmt::format("tap {} {}", button.at("x").get<double>(), button.at("y").get<double>()));
            }
            game.ask("wait 1000");
            EXPECT_THAT(notices(game.ask("state")), IsEmpty());
            game.ask("quit");
        }
    }
}

}  // namespace
}  // namespace taffyton::test
