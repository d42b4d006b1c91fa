/*
 * Starts a whole game on a saved park whose saves were damaged in some way, then checks that the
 * park is as before, what the stores report as restored or lost, and which notice the player sees.
 * A test first calls begin(), which plays the park on and keeps its folder and visible state as
 * the reference. startDamaged() puts that folder back, applies the damage just before the new game
 * starts and lets it load. After that now(), told() and notice() read the outcome, and toldAgain()
 * starts once more to see that nothing is repeated.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/BuildingsFixture.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A save of the park: a file, or a row of `tables.db`.
struct Save {
    // The value of the `file` column for a row, or the name within the documents folder for a
    // file. The generation is kept under the same name with `-previous` after it.
    std::string_view name;
    bool isRow = true;
};

/// What the player would see change in the park.
struct Played {
    double coins = 0;
    double gems = 0;
    double castle = 0;
    int buildings = 0;
    std::string settings;

    bool operator==(const Played&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Played& played) {
    return out << fmt::format("{} coins, {} gems, castle {}, {} buildings, settings {}", played.coins,
                              played.gems, played.castle, played.buildings, played.settings);
}

/// The sixth castle's park, as a later chapter of the whole game left it, played on for a moment by this
/// build so that every save it reads and its generation were written with their digests. Then damaged, and
/// started again.
class PlayedPark : public BuildingsFixture {
protected:
    PlayedPark() {
        // The hook lets `beforeStart` change the folder once the last game has gone and before the
        // new one reads its saves. The earlier hook is copied into the lambda because the
        // assignment replaces it: calling `options.prepare` from inside would call this lambda
        // again without end.
        options.prepare = [this, prepare = options.prepare](engine::Engine& engine) {
            if (beforeStart) beforeStart();
            if (prepare) prepare(engine);
        };
        const fs::path folder = fs::path(TAFFYTON_SAVED_PARKS) / "sixth-castle";
        for (const auto& file : fs::directory_iterator(folder))
            fs::copy_file(file.path(), documents.path() / file.path().filename(),
                          fs::copy_options::overwrite_existing);
        // The time is kept beside the folder, not in it: `sixth-castle` becomes
        // `sixth-castle.json`. If that file or its field is missing, this throws and the test
        // fails before a game starts.
        std::ifstream day(fs::path(folder).replace_extension(".json"));
        options.time = nlohmann::json::parse(day).at("time").get<double>();
    }

    /// Plays on, so that each save is written twice, and keeps the folder as it then is.
    void begin() {
        park();
        // Twice, with a change that the player does not see, so that each generation holds the park as the
        // save does.
        for (int round = 1; round <= 2; ++round) {
            context().tableToFile.writeAgain();
            setBalance({kCreditPaintBucket, balance(kCreditPaintBucket) + 1});
            context().settings.write("laterVersionNote", qz::Json(round));
            for (const Save& save : {kProducts, kClocks}) {
                qz::Json table = qz::decodeJson(*stored(save));
                // The table must hold at least one entry here, as begin() of an empty one has no
                // value to give. The number differs between the rounds, so the second write is not
                // the same as the first.
                table.begin().value()["laterVersionNote"] = round;
                context().tableToDisk.write(table, {std::string(save.name)});
            }
            driver().settleSaves();
        }
        // The reference is taken after a restart, so it is what the saves give back when read and
        // not merely what the running game held in memory.
        driver().restart();
        park();
        jump(0);
        played = now();
        // Quit and settled before the copy, so that no write is still under way while the folder
        // is copied.
        driver().quit();
        driver().settleSaves();
        fs::copy(documents.path(), sound.path(), fs::copy_options::recursive);
    }

    /// Starts on the sound folder, as `damage` changes it.
    void startDamaged(const std::function<void()>& damage) {
        beforeStart = [&] {
            // Emptied first, because fs::copy with `recursive` alone fails on a file that is
            // already there, and because journals and other leftovers of the last run would stay
            // beside the sound saves. `damage` comes last, so what it reads through stored() is
            // the reference state.
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
            damage();
        };
        driver().crashAndRestart();
        // Cleared at once: the hook refers to this call's locals, and a later restart, as in
        // toldAgain(), must find the folder as the game left it and not damaged anew.
        beforeStart = {};
        park();
        jump(0);
        driver().wait(1000);
    }

    Played now() {
        // A missing field gives an empty text. Paint buckets and `laterVersionNote` are no part of
        // Played, so begin() can change them to make the saves differ while the park looks the
        // same.
        const qz::Json* status = qz::findField(context().settings.get(), "kDecorationSkin");
        return {.coins = balance(),
                .gems = balance(kCreditHardCurrency),
                .castle = balance(kCentralBuildingLevel),
                .buildings = game().savedBuildings.len(),
                .settings = status ? status->dump() : ""};
    }

    /// Runs a statement on the store's database, waiting as the store does for the game's writer to commit.
    std::vector<qz::SqlRow> tables(const std::string& statement,
                                   const std::vector<qz::SqlValue>& values = {}) const {
        qz::SqlConnection connection{documents.path() / "tables.db", false};
        connection.setBusyTimeout(5000);
        return connection.run(statement, values);
    }

    // Gives nothing when the row or file is absent; callers that dereference the result at once
    // rely on it being there.
    std::optional<std::string> stored(const Save& save, std::string_view suffix = "") {
        const std::string name = fmt::format("{}{}", save.name, suffix);
        if (save.isRow) {
            const auto rows = tables("SELECT content FROM tabletodb WHERE file = ?", {name});
            if (rows.empty()) return std::nullopt;
            return std::get<std::string>(rows.at(0).at("content"));
        }
        if (!fs::exists(documents.path() / name)) return std::nullopt;
        return contentsOf(documents.path() / name);
    }
    // Leaves the digest as it was, so changed contents no longer agree with it unless
    // forgetDigest() is called too. For a row, the UPDATE needs one to exist: without it nothing
    // changes and no error is raised.
    void put(const Save& save, const std::string& contents, std::string_view suffix = "") {
        const std::string name = fmt::format("{}{}", save.name, suffix);
        if (save.isRow) {
            tables("UPDATE tabletodb SET content = ? WHERE file = ?", {contents, name});
        } else {
            documents.write(name, contents);
        }
    }
    // Removing what is absent is no error, neither for DELETE nor for fs::remove. The save's
    // digest stays behind.
    void remove(const Save& save, std::string_view suffix = "") {
        const std::string name = fmt::format("{}{}", save.name, suffix);
        if (save.isRow) {
            tables("DELETE FROM tabletodb WHERE file = ?", {name});
        } else {
            fs::remove(documents.path() / name);
        }
    }
    /// As a build that kept no digests would leave the save.
    void forgetDigest(const Save& save) {
        if (save.isRow) {
            remove(save, "-digest");
        } else {
            // The log goes as a whole, so the effect is not limited to the save that was named.
            fs::remove(documents.path() / "QZTableToFileDigests.log");
        }
    }

    struct Told {
        int fromGeneration = 0;
        int lost = 0;  ///< wholly or in part
    };
    // Adds up both stores, since a save may be a file or a row. A restoration with `savedAt` came
    // from a generation, one without it counts as lost: two rows restored from their generations
    // give 2 and 0.
    Told told() {
        Told heard;
        for (const qz::TableStore* store : {static_cast<qz::TableStore*>(&context().tableToFile),
                                            static_cast<qz::TableStore*>(&context().tableToDisk)}) {
            for (const qz::Restoration& restoration : store->restorations())
                ++(restoration.savedAt ? heard.fromGeneration : heard.lost);
        }
        return heard;
    }
    // A text holding both phrases counts once. If the notice is reworded, the phrases must change
    // here and in notice() together.
    int noticesShown() {
        int shown = 0;
        for (const auto& text : driver().state().texts) {
            if (text.text.find("restored as") != std::string::npos ||
                text.text.find("could not be read") != std::string::npos)
                ++shown;
        }
        return shown;
    }
    // Gives the first notice on the screen, or an empty text if none came in time, on which the
    // callers' HasSubstr checks fail.
    std::string notice() {
        driver().waitUntil([&] { return noticesShown() > 0; }, 3000);
        for (const auto& text : driver().state().texts) {
            if (text.text.find("restored as") != std::string::npos ||
                text.text.find("could not be read") != std::string::npos)
                return text.text;
        }
        return "";
    }
    /// Closes the notice, as the player does, starts again, and answers whether anything was told.
    bool toldAgain() {
        // Read before the restart, while the stores still belong to the game that met the damage.
        // If nothing was told, the wait for a notice is skipped.
        const Told before = told();
        if (before.fromGeneration + before.lost > 0 &&
            driver().waitUntil([&] { return noticesShown() > 0; }, 8000))
            closeNotice();
        (void)takeErrors();
        restart();
        driver().wait(1000);
        const Told heard = told();
        return noticesShown() > 0 || heard.fromGeneration + heard.lost > 0;
    }

    static constexpr Save kLayout{"savedbuildings.json", false};
    static constexpr Save kCredits{"QZCreditsFile.json"};
    static constexpr Save kProducts{"QZProductsFile.json"};
    static constexpr Save kSettings{"QZSettingsFile.json"};
    static constexpr Save kClocks{"buildingClocks1.json"};

    std::function<void()> beforeStart;
    support::TempDirectory sound;
    Played played;
};

TEST_F(PlayedPark, AFlippedBitInASaveIsReadFromItsGenerationAndToldOnce) {
    begin();
    for (const Save& save : {kLayout, kCredits, kProducts, kSettings, kClocks, Save{"findevent.json", false},
                             Save{"alreadyseenstands.json", false}}) {
        const std::string original = *stored(save);
        // The `+ 1` keeps the stride above zero for saves under five bytes. For 1000 bytes the
        // stride is 201 and the first place 1000 % 201 = 196, so bytes 196, 397, 598 and 799 are
        // hit; the next step lands on 1000 and ends the loop.
        const std::size_t stride = original.size() / 5 + 1;
        for (std::size_t at = original.size() % stride; at < original.size(); at += stride) {
            SCOPED_TRACE(fmt::format("{} byte {} of {}", save.name, at, original.size()));
            startDamaged([&] {
                std::string damaged = original;
                // The place also picks the bit: 196 % 8 = 4 flips the bit worth 16, and 799 % 8 =
                // 7 flips the top one.
                damaged.at(at) ^= static_cast<char>(1U << (at % 8));
                put(save, damaged);
            });
            const Told heard = told();
            EXPECT_EQ(heard.fromGeneration, 1);
            EXPECT_EQ(heard.lost, 0);
            EXPECT_EQ(now(), played);
            EXPECT_EQ(noticesShown(), 1);
            EXPECT_FALSE(toldAgain());
            EXPECT_EQ(now(), played);
            (void)takeErrors();
        }
    }
}

TEST_F(PlayedPark, AFlippedBitInAGenerationAloneChangesNothingAndIsReplacedAtTheNextWrite) {
    begin();
    for (const Save& save : {kCredits, kProducts, kSettings, kLayout, kClocks}) {
        SCOPED_TRACE(save.name);
        const std::string generation = *stored(save, "-previous");
        std::string damaged = generation;
        // In a name, as the flip sweep found its way past the guesses of earlier builds.
        const std::size_t at = damaged.find('"', damaged.find("table") + 8) + 4;
        damaged.at(at) ^= 4;
        startDamaged([&] { put(save, damaged, "-previous"); });
        const Told heard = told();
        EXPECT_EQ(heard.fromGeneration + heard.lost, 0);
        EXPECT_EQ(noticesShown(), 0);
        EXPECT_EQ(now(), played);
        // A generation is replaced when its save is written again, so all five saves get a change
        // or a new write here, whichever one the loop is at.
        setBalance(coins(balance() + 1));
        setBalance({kCreditPaintBucket, balance(kCreditPaintBucket) + 1});
        context().settings.write("laterVersionNote", qz::Json(3));
        context().tableToFile.writeAgain();
        // The rows are read beside the game's writer only once it has written.
        driver().settleSaves();
        for (const Save& row : {kProducts, kClocks}) {
            qz::Json table = qz::decodeJson(*stored(row));
            table.begin().value()["laterVersionNote"] = 3;
            context().tableToDisk.write(table, {std::string(row.name)});
        }
        driver().settleSaves();
        EXPECT_NE(stored(save, "-previous"), damaged) << "the damaged generation stayed";
        (void)takeErrors();
    }
}

TEST_F(PlayedPark, TheSameByteFlippedInASaveAndItsGenerationIsToldOnce) {
    begin();
    for (const Save& save : {kCredits, kLayout, kClocks}) {
        SCOPED_TRACE(save.name);
        startDamaged([&] {
            std::string damaged = *stored(save);
            // A digit, which reads as well as before.
            const std::size_t at = damaged.find_first_of("123456789", damaged.size() / 2);
            // A 9 becomes 8 and any other digit goes up by one, as 4 to 5. The length stays the
            // same and no number gains a leading 0, so parsing alone does not show the damage.
            damaged.at(at) = damaged.at(at) == '9' ? '8' : static_cast<char>(damaged.at(at) + 1);
            put(save, damaged);
            // A row's generation wraps the table together with the time it was saved, while a
            // file's is the bare contents, so the same damage is put in two forms.
            if (save.isRow) {
                put(save, fmt::format(R"({{"savedAt":1767268800,"table":{}}})", damaged), "-previous");
            } else {
                put(save, damaged, "-previous");
            }
        });
        EXPECT_EQ(told().lost, 1);
        EXPECT_EQ(noticesShown(), 1);
        EXPECT_FALSE(toldAgain());
        (void)takeErrors();
    }
}

TEST_F(PlayedPark, ASaveAndItsGenerationDeletedAreToldOnce) {
    begin();
    struct Case {
        Save save;
        std::string_view told;
    };
    for (const auto& [save, words] : {Case{kLayout, "Your park could not be read"},
                                      Case{kCredits, "Your coins, gems and levels could not be read"},
                                      Case{kProducts, "Your purchases could not be read"},
                                      Case{kSettings, "Your settings could not be read"},
                                      Case{kClocks, "Your rides' timers could not be read"}}) {
        SCOPED_TRACE(save.name);
        // `save` is captured under a name of its own, since some compilers refuse to capture a
        // structured binding.
        startDamaged([&, &save = save] {
            remove(save);
            remove(save, "-previous");
        });
        EXPECT_THAT(notice(), HasSubstr(words));
        EXPECT_FALSE(toldAgain());
        (void)takeErrors();
    }
}

TEST_F(PlayedPark, AFieldOfALaterVersionInEveryBuildingStaysAsItWas) {
    begin();
    park();
    qz::Json layout = qz::decodeJson(*stored(kLayout));
    for (auto& record : layout) {
        if (!record.is_object()) continue;
        record["later"] = 1;
        record["data"]["later"] = {{"kept", true}};
    }
    // Written twice, as a later version would write it, so that the generation holds it too.
    context().tableToFile.write(layout, {std::string(kLayout.name)});
    context().tableToFile.write(layout, {std::string(kLayout.name)});
    restart();
    EXPECT_EQ(told().fromGeneration + told().lost, 0);
    EXPECT_EQ(now(), played);
    std::size_t ride = 0;
    // Looks for the first building that has a colour to change. If there is none, `ride` ends at
    // the size and the assertion stops the test.
    while (ride < layout.size() && !layout.at(ride).value("data", qz::Json::object()).contains("colorIndex"))
        ++ride;
    ASSERT_LT(ride, layout.size());
    // The array counts from 0 and savedBuildings from 1, so the record at 3 is updated as 4. `^ 1`
    // turns 0 into 1 and 5 into 4, a change whatever the value was.
    game().savedBuildings.update(static_cast<int>(ride) + 1,
                                 [](SavedBuilding& record) { record.colorIndex ^= 1; });
    driver().settleSaves();
    const qz::Json written = qz::decodeJson(*stored(kLayout)).at(ride);
    EXPECT_EQ(written.at("later"), 1);
    EXPECT_EQ(written.at("data").at("later"), layout.at(ride).at("data").at("later"));
    EXPECT_EQ(written.at("data").at("colorIndex"),
              layout.at(ride).at("data").at("colorIndex").get<int>() ^ 1);
}

TEST_F(PlayedPark, AHotJournalOfASpilledTransactionIsRolledBack) {
    begin();
    // The 400 rows of 3000 bytes come to about 1.2 MB against a cache of two pages, so SQLite must
    // write to the database before any commit and needs its journal to undo that. Signal 9 leaves
    // no chance to roll back. `isolation_level=None` leaves BEGIN to the script, and fmt::format
    // turns the doubled braces into single ones.
    startDamaged([&] {
        // Another process writes far more than its cache holds, so that pages reach the file before the
        // end, and is killed in the middle.
        const std::string script = fmt::format(
            "import os, sqlite3\n"
            "c = sqlite3.connect('{}', isolation_level=None)\n"
            "c.execute('PRAGMA cache_size = 2')\n"
            "c.execute('BEGIN')\n"
            "c.execute(\"UPDATE tabletodb SET content = '{{\\\"kCreditSoftCurrency\\\":1}}' WHERE file = "
            "'QZCreditsFile.json'\")\n"
            "for n in range(400): c.execute('INSERT INTO tabletodb (file, content) VALUES (?, ?)', ('x%d' % "
            "n, "
            "'y' * 3000))\n"
            "os.kill(os.getpid(), 9)\n",
            (documents.path() / "tables.db").string());
        documents.write("kill.py", script);
        std::ignore =
            std::system(fmt::format("python3 '{}'", (documents.path() / "kill.py").string()).c_str());
        fs::remove(documents.path() / "kill.py");
        // Without a journal left behind there would be nothing to roll back, and the checks below
        // would prove nothing. If the journal were ignored, the credits could be left with nothing
        // but `kCreditSoftCurrency` at 1.
        ASSERT_TRUE(fs::exists(documents.path() / "tables.db-journal"));
    });
    EXPECT_EQ(now(), played);
    EXPECT_EQ(told().fromGeneration + told().lost, 0);
    EXPECT_FALSE(fs::exists(documents.path() / "tables.db-journal-damaged"));
}

TEST_F(PlayedPark, AClockThatEndsBeforeItStartsOrRunsLongerThanAnyIsDamage) {
    begin();
    const qz::Json clocks = qz::decodeJson(*stored(kClocks));
    std::string name;
    for (const auto& [key, value] : clocks.items()) {
        // Paused clocks are passed over, and where several others fit, the last one is kept.
        if (key.starts_with("productive-") && !value.contains("pauseTime")) name = key;
    }
    ASSERT_FALSE(name.empty());
    // Its end before its start, a minute longer than the longest clock of any building, and far beyond.
    for (const double length : {-29.0, game().catalog.longestClock() + 60, 23145.0 * 86'400}) {
        SCOPED_TRACE(length);
        startDamaged([&] {
            // As a build without digests left it.
            qz::Json damaged = clocks;
            // A start of 1000 with the length -29 gives an end of 971.
            damaged[name]["endTime"] = damaged[name]["startTime"].get<double>() + length;
            // With the digest in place the changed contents would fail against it, and the test
            // could pass without the times being looked at.
            forgetDigest(kClocks);
            put(kClocks, qz::encodeJson(damaged));
        });
        EXPECT_EQ(told().fromGeneration, 1);
        driver().settleSaves();
        // Read from the row and not from the running game, so that the repair is known to be
        // written. A clock that is gone gives 0 for both times and passes.
        const qz::Json clock = qz::decodeJson(*stored(kClocks)).value(name, qz::Json::object());
        const double start = clock.value("startTime", 0.0);
        const double end = clock.value("endTime", 0.0);
        EXPECT_TRUE(end >= start && end - start < 30 * 86'400) << clock.dump();
        EXPECT_FALSE(toldAgain());
        (void)takeErrors();
    }
}

TEST_F(PlayedPark, ACastleOneLevelBeyondTheLastIsDamage) {
    begin();
    startDamaged([&] {
        qz::Json credits = qz::decodeJson(*stored(kCredits));
        credits["kCentralBuildingLevel"] = 8;
        // The digest goes here too, so that it is the level itself, in JSON that parses, that has
        // to be refused.
        forgetDigest(kCredits);
        put(kCredits, qz::encodeJson(credits));
    });
    EXPECT_EQ(told().fromGeneration, 1);
    EXPECT_EQ(now(), played);
    (void)takeErrors();
}

TEST_F(PlayedPark, ALayoutOfWhichNoRecordDecodesIsToldAsBegunAgain) {
    begin();
    startDamaged([&] {
        // Both texts parse as arrays of objects, so it is the records that fail and not the JSON.
        // As the generation fails likewise, nothing is left to restore from.
        put(kLayout, R"([{"type": "nothing"}, {"type": "nothing"}])");
        put(kLayout, R"([{"type": "nothing"}])", "-previous");
    });
    EXPECT_THAT(notice(), HasSubstr("Your park could not be read, and begins again"));
    (void)takeErrors();
}

TEST_F(PlayedPark, TwoSavesOfOneHoldingRestoredTogetherAreToldWithTheirTime) {
    begin();
    const auto savedAt = [&](const Save& save) {
        return qz::decodeJson(*stored(save, "-previous")).at("savedAt").get<double>();
    };
    // The notice is expected to name both saves under one time, which needs generations saved at
    // the same moment.
    ASSERT_EQ(savedAt(kCredits), savedAt(kClocks)) << "not written together";
    startDamaged([&] {
        for (const Save& save : {kCredits, kClocks}) {
            std::string damaged = *stored(save);
            damaged.at(damaged.size() / 2) ^= 2;
            put(save, damaged);
        }
    });
    EXPECT_EQ(told().fromGeneration, 2);
    // notice() gives a single text, so both holdings have to be named in the same one.
    const std::string shown = notice();
    EXPECT_THAT(shown, HasSubstr("coins, gems and levels"));
    EXPECT_THAT(shown, HasSubstr("timers"));
    EXPECT_THAT(shown, HasSubstr("restored as they were at"));
    (void)takeErrors();
}

TEST_F(PlayedPark, ASaveSetAsideKeepsOnlyItsDamageAndNoGeneration) {
    begin();
    const std::string soundCounts = *stored(kProducts);
    startDamaged([&] {
        // A bare 7 is valid JSON but no table, and the generation wraps the same 7 properly, so
        // neither can be used.
        put(kProducts, "7");
        put(kProducts, R"({"savedAt":1767268800,"table":7})", "-previous");
    });
    EXPECT_EQ(told().lost, 1);
    driver().settleSaves();
    std::vector<std::string> copies;
    for (const auto& row : tables("SELECT file, content FROM tabletodb WHERE file LIKE 'QZProductsFile%'")) {
        const auto file = std::get<std::string>(row.at("file"));
        // The LIKE also matches the save itself and its companions, so a copy set aside is told
        // apart by `damaged` in its name.
        if (file.find("damaged") != std::string::npos)
            copies.push_back(std::get<std::string>(row.at("content")));
        EXPECT_NE(file, "QZProductsFile.json-previous") << "a bad generation was left in place";
    }
    EXPECT_THAT(copies, testing::Not(testing::Contains(soundCounts)));
    EXPECT_THAT(copies, testing::Contains("7"));
    (void)takeErrors();
}

}  // namespace
}  // namespace taffyton::test
