#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/common/Signals.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Where a save is kept.
enum class Kept { File, Row, Database };

struct Save {
    std::string_view name;
    Kept kept;
    bool onTheSimulator = false;  ///< where the library's tables are files too
    bool withGeneration = false;  ///< damaged in its last good generation too
};

std::ostream& operator<<(std::ostream& out, const Save& save) {
    return out << save.name;
}

/// Gives every leaf of a table a type that its reader does not expect.
qz::Json retyped(const qz::Json& table) {
    if (table.empty() && table.is_object()) return qz::Json::array({7});
    if (table.empty() && table.is_array()) return {{"x", 7}};
    if (table.is_structured()) {
        qz::Json copy = table;
        for (auto& item : copy) item = retyped(item);
        return copy;
    }
    if (table.is_string()) return 7;
    return "x";
}

struct Damage {
    std::string_view name;
    std::function<std::string(const std::string& sound)> apply;
    bool forDatabases = true;
};

const std::vector<Damage> kDamages{
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& sound) { return sound.substr(0, sound.size() / 2); }},
    {"garbage", [](const std::string&) { return std::string("\x89\0{[\"\xff\xfe'; DROP", 14); }},
    {"wrong types", [](const std::string& sound) { return retyped(qz::decodeJson(sound)).dump(); }, false},
    {"deeply nested",
     [](const std::string&) { return std::string(100'000, '[') + std::string(100'000, ']'); }, false},
};

/// A park with something in every save, each of which is damaged in turn.
class DamagedSave : public BuildingsFixture, public testing::WithParamInterface<Save> {
protected:
    DamagedSave() {
        options.prepare = [this, prepare = options.prepare](engine::Engine& engine) {
            if (beforeStart) beforeStart();
            if (refusingWrites) {
                engine.files.setFaultInjector([](engine::FileOperation operation, const fs::path&) {
                    using enum engine::FileOperation;
                    return operation == Write || operation == Rename || operation == Remove ? ENOSPC : 0;
                });
            }
            if (prepare) prepare(engine);
        };
    }

    /// Rides in each of the four clock sets, shop items seen, events waiting, and an interstitial shown.
    void explain() {
        const std::vector<Tile> plots{kLeftPlot, kRightPlot, kFrontPlot, {-2, -2}};
        for (int set = 1; set <= 4; ++set) {
            const int uniqueId = game().savedBuildings.len() + 1;
            game().savedBuildings.assign(uniqueId, {.type = BuildingType::Productive,
                                                    .id = "swing_pie",
                                                    .position = plots.at(set - 1),
                                                    .clockManagerIndex = set,
                                                    .initialState = BuildingState::Building});
        }
        context().tableToFile.write(qz::decodeJson(R"({"swing_pie": true})"), {"alreadyseenbuildings.json"});
        context().tableToFile.write(qz::decodeJson(R"({"stand_hotdog": true})"), {"alreadyseenstands.json"});
        context().tableToFile.write(
            qz::decodeJson(R"([{"character": "mapevent_kid1", "productiveType": "swing_pie",
                                                        "rewardData": {"kCreditSoftCurrency": 40}}])"),
            {"findevent.json"});
        context().tableToDisk.write(qz::decodeJson(R"({"showCount": 7, "impressionTotal": 3})"),
                                    {"QZInterstitialInfo.json"});
        park();
        for (int level = 2; level <= 6; ++level) context().bus.notify(kPlayerLevelUp, level);
        context().bus.notify(kCastleUpgraded, 2);
        jump(86'400);
        game().stacks.popups->popAllContents();
        driver().restart();
        park();
    }

    /// Runs a statement on the store's database, waiting as the store does for the game's writer to commit.
    std::vector<qz::SqlRow> tables(const std::string& statement,
                                   const std::vector<qz::SqlValue>& values = {}) const {
        qz::SqlConnection connection{documents.path() / "tables.db", false};
        connection.setBusyTimeout(5000);
        return connection.run(statement, values);
    }

    /// What the save holds now, or nothing.
    std::optional<std::string> stored(const Save& save) {
        const std::string name(save.name);
        if (save.kept == Kept::Row) {
            const auto rows = tables("SELECT content FROM tabletodb WHERE file = ?", {name});
            if (rows.empty()) return std::nullopt;
            return std::get<std::string>(rows.at(0).at("content"));
        }
        const fs::path path = documents.path() / name;
        if (!fs::exists(path)) return std::nullopt;
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    /// What the save's damaged copies hold.
    std::vector<std::string> damagedCopies(const Save& save) {
        const std::string prefix = std::string(save.name) + "-damaged";
        std::vector<std::string> copies;
        if (save.kept == Kept::Row) {
            for (const auto& row : tables("SELECT file, content FROM tabletodb")) {
                if (std::get<std::string>(row.at("file")).starts_with(prefix))
                    copies.push_back(std::get<std::string>(row.at("content")));
            }
            return copies;
        }
        for (const auto& entry : fs::directory_iterator(documents.path())) {
            if (entry.path().filename().string().starts_with(prefix))
                copies.push_back(*stored({entry.path().filename().string(), Kept::File}));
        }
        return copies;
    }
    void put(const Save& save, const std::string& contents) {
        if (save.kept == Kept::Row) {
            tables("UPDATE tabletodb SET content = ? WHERE file = ?", {contents, std::string(save.name)});
        } else {
            documents.write(save.name, contents);
        }
    }

    /// Makes the save's generation hold `table`, as damage would.
    void putGeneration(const Save& save, const std::string& table) {
        const std::string name = std::string(save.name) + "-previous";
        if (save.kept == Kept::Row) {
            tables("UPDATE tabletodb SET content = ? WHERE file = ?",
                   {fmt::format(R"({{"savedAt": 1767268800, "table": {}}})", table), name});
        } else {
            documents.write(name, table);
        }
    }

    /// The park answers: the shop opens and closes, and the castle can be selected.
    void expectPlayable() {
        if (expectTutorial) {
            // A damaged progress starts the tutorial again, which takes its own touches.
            ASSERT_TRUE(driver().waitUntil([&] { return driver().state().tutorial.has_value(); }, 5000));
            const auto words = [&] {
                std::vector<std::string> texts;
                for (const auto& text : driver().state().texts) texts.push_back(text.text);
                return texts;
            };
            const std::vector<std::string> asking = words();
            const playtest::State state = driver().state();
            ASSERT_FALSE(state.buttons.empty());
            driver().tap({state.buttons[0].x, state.buttons[0].y});
            EXPECT_TRUE(driver().waitUntil([&] { return words() != asking; }, 3000))
                << "the tutorial did not take the tap";
            return;
        }
        for (int presses = 0; presses < 6 && !game().stacks.popups->isEmpty(); ++presses) {
            driver().back();
            settle();
        }
        ASSERT_TRUE(game().stacks.popups->isEmpty());
        driver().tapButton("bt_shop_notpressed");
        settle();
        EXPECT_THAT(driver().state().screens, Contains("Screens.ContentShop.ContentShopHub"));
        driver().back();
        settle();
        EXPECT_THAT(driver().state().screens, Not(Contains("Screens.ContentShop.ContentShopHub")));
        tap(kCastle);
        EXPECT_TRUE(driver().waitUntil([this] { return building(kCastle).selectedMode(); }, 3000))
            << "the castle was not selected";
        driver().back();
        settle();
    }

    /// Every file of the documents directory, with its contents.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(documents.path())) {
            const std::string name = entry.path().filename().string();
            files[name] = *stored({name, Kept::File});
        }
        return files;
    }

    std::function<void()> beforeStart;
    bool refusingWrites = false;
    bool expectTutorial = false;
};

class RefusingDisk : public DamagedSave {};

TEST_F(RefusingDisk, IsReportedWhileTheParkPlaysOnAndChangesNoSave) {
    options.device = *engine::DeviceInfo::preset("simulator");  // where every save is a file
    explain();
    std::map<std::string, std::string> before;
    beforeStart = [&] { before = snapshot(); };
    refusingWrites = true;
    driver().restart();
    park();
    jump(0);
    expectPlayable();
    jump(3600);
    tap(kCastle);
    driver().wait(500);
    driver().suspend();
    driver().resume();
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("No space left on device")));

    refusingWrites = false;
    std::map<std::string, std::string> after;
    beforeStart = [&] { after = snapshot(); };
    driver().crashAndRestart();
    park();
    jump(0);
    for (const auto& [name, contents] : before) {
        if (!name.ends_with(".db")) {
            EXPECT_TRUE(after[name] == contents) << name << " changed";
        }
    }
    EXPECT_THAT(takeErrors(), IsEmpty());
    expectPlayable();
    restart();
    EXPECT_THAT(takeErrors(), IsEmpty());
}

class DamageThatReadsWell : public DamagedSave {
protected:
    static constexpr Save kCredits{"QZCreditsFile.json", Kept::Row};

    /// Puts the credits with the gems' name damaged ("...Currencx"), in their generation too when asked, and
    /// answers what was put.
    std::string putCreditNameDamaged(bool inGeneration) {
        std::string damaged = stored(kCredits).value_or("");
        const std::size_t name = damaged.find("kCreditHardCurrency");
        EXPECT_NE(name, std::string::npos);
        if (name == std::string::npos) return damaged;
        damaged.at(name + 18) ^= 1;
        put(kCredits, damaged);
        // As an earlier build, which kept no digests, left it: the reader's own checks find it.
        tables("DELETE FROM tabletodb WHERE file = 'QZCreditsFile.json-digest'");
        if (inGeneration) putGeneration(kCredits, damaged);
        return damaged;
    }

    /// The park is saved, then started on a copy of its saves that `damage` changes.
    void startDamaged(const std::function<void()>& damage) {
        explain();
        setBalance(gems(500));
        setBalance(coins(4321));
        setBalance({kCreditPaintBucket, 17});  // the last write, which the credits' generation lacks
        buildings = game().savedBuildings.len();
        driver().restart();
        beforeStart = damage;
        driver().crashAndRestart();
        beforeStart = {};
        park();
        jump(0);
    }

    int buildings = 0;
};

TEST_F(DamageThatReadsWell, AnIndexPageThatMissesTheCreditsIsFoundByTheCheckAndTheRowsReadBack) {
    const Save database{"tables.db", Kept::Database};
    std::string damaged;
    startDamaged([&] {
        const auto page = std::get<std::int64_t>(
            tables("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tabletodb'")
                .at(0)
                .at("rootpage"));
        damaged = *stored(database);
        const std::size_t name =
            damaged.find("QZCreditsFile.json", static_cast<std::size_t>(page - 1) * 4096);
        ASSERT_NE(name, std::string::npos);
        damaged.at(name + 5) ^= 1;
        put(database, damaged);
    });
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("kept as 'tables.db-damaged'")));
    EXPECT_EQ(balance(kCreditHardCurrency), 500);
    EXPECT_EQ(balance(), 4321);
    EXPECT_EQ(game().savedBuildings.len(), buildings);
    EXPECT_TRUE(stored({"tables.db-damaged", Kept::File}) == damaged);
    expectPlayable();
    restart();
    EXPECT_EQ(balance(kCreditHardCurrency), 500);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(DamageThatReadsWell, ACreditNameThatIsNotConfiguredIsReportedAndItsRowKept) {
    const Save& credits = kCredits;
    std::string damaged;
    startDamaged([&] { damaged = putCreditNameDamaged(false); });
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("'kCreditHardCurrencx'")));
    EXPECT_EQ(balance(), 4321);
    expectPlayable();
    restart();
    EXPECT_THAT(damagedCopies(credits), Contains(damaged));
    EXPECT_EQ(balance(), 4321);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(DamageThatReadsWell, AnythingButAFileInASavesPlaceIsDamageSetAsideWithoutWaitingOnIt) {
    explain();
    setBalance(coins(4321));
    buildings = game().savedBuildings.len();
    driver().restart();
    const support::TempDirectory sound;
    fs::copy(documents.path(), sound.path(), fs::copy_options::recursive);

    const std::vector<std::pair<std::string_view, std::function<void(const fs::path&)>>> oddThings{
        {"a pipe", [](const fs::path& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"a link to nothing", [](const fs::path& path) { fs::create_symlink("gone", path); }},
        {"a link out",
         [&](const fs::path& path) { fs::create_symlink(sound.path() / path.filename(), path); }},
    };
    for (const std::string_view name :
         {"savedbuildings.json", "currenttutorial.json", "alreadyseenbuildings.json", "tables.db"}) {
        for (const auto& [odd, make] : oddThings) {
            SCOPED_TRACE(fmt::format("{} in the place of {}", odd, name));
            beforeStart = [&, &make = make] {
                for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
                fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
                fs::remove(documents.path() / name);
                make(documents.path() / name);
            };
            driver().crashAndRestart();
            beforeStart = {};
            park();
            jump(0);
            EXPECT_THAT(takeErrors(), Contains(HasSubstr(std::string(name))));
            EXPECT_EQ(game().savedBuildings.len(), buildings);
            if (name != "tables.db") {
                EXPECT_EQ(balance(), 4321);
            }
            if (name == "tables.db") {  // set aside at once, the files before their next write
                EXPECT_TRUE(fs::exists(fs::symlink_status(documents.path() / "tables.db-damaged")));
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(documents.path() / name)));
            }
        }
    }
}

/// A save, and sometimes its generation too, damaged in a way that the park can still be played past: what
/// is lost is told once, at the start that found it, and not again.
class LostSave : public DamageThatReadsWell {
protected:
    void remove(const Save& save) {
        if (save.kept == Kept::Row) {
            tables("DELETE FROM tabletodb WHERE file = ?", {std::string(save.name)});
        } else {
            fs::remove(documents.path() / save.name);
        }
    }

    /// The notices of lost or restored saves on the screen.
    std::vector<std::string> notices() {
        std::vector<std::string> shown;
        for (const auto& text : driver().state().texts) {
            if (text.text.find("restored as") != std::string::npos ||
                text.text.find("could not be read") != std::string::npos) {
                shown.push_back(text.text);
            }
        }
        return shown;
    }
    /// The notice that the start shows, once the park is on the screen.
    std::string noticeShown() {
        driver().waitUntil([&] { return !notices().empty(); }, 3000);
        const auto shown = notices();
        return shown.size() == 1 ? shown.front() : fmt::format("{} notices", shown.size());
    }
    /// Closes the notice, as the player does, starts again, and answers whether anything was told.
    bool toldAgain() {
        if (!notices().empty()) closeNotice();
        (void)takeErrors();
        restart();
        driver().wait(1000);
        return !notices().empty() || !context().tableToFile.restorations().empty() ||
               !context().tableToDisk.restorations().empty();
    }
};

TEST_F(LostSave, ADeletedSaveIsReadFromItsGenerationAndToldOnce) {
    const Save layout{"savedbuildings.json", Kept::File};
    const Save credits{"QZCreditsFile.json", Kept::Row};
    startDamaged([&] {
        remove(layout);
        remove(credits);
    });
    EXPECT_GE(game().savedBuildings.len(), buildings - 1);
    EXPECT_GT(game().savedBuildings.len(), 1) << "the seed park";
    EXPECT_EQ(balance(kCreditHardCurrency), 500);
    EXPECT_EQ(balance(), 4321);
    EXPECT_THAT(noticeShown(),
                HasSubstr("Your park and your coins, gems and levels were restored as they were"));
    EXPECT_FALSE(toldAgain());
    EXPECT_GE(game().savedBuildings.len(), buildings - 1);
    EXPECT_EQ(balance(), 4321);
}

TEST_F(LostSave, ASeldomWrittenSaveRestoredFromItsGenerationIsToldAtOneStartOnly) {
    const Save seen{"alreadyseenbuildings.json", Kept::File};
    std::string sound;
    startDamaged([&] {
        sound = *stored(seen);
        put(seen, "\x89{[");
        putGeneration(seen, sound);
    });
    EXPECT_THAT(noticeShown(), HasSubstr("The shop's news were restored as they were at"));
    EXPECT_TRUE(stored(seen) == sound) << "the restored save is not written back";
    EXPECT_THAT(damagedCopies(seen), Contains(std::string("\x89{[")));
    EXPECT_FALSE(toldAgain());
}

TEST_F(LostSave, ADeletedDatabaseIsToldAsTheCreditsBeginningAgain) {
    startDamaged([&] { fs::remove(documents.path() / "tables.db"); });
    // Every table of the database, in one sentence.
    EXPECT_THAT(noticeShown(),
                HasSubstr("and your coins, gems and levels could not be read, and begin again."));
    EXPECT_FALSE(toldAgain());
}

TEST_F(LostSave, ASaveOfTheWrongKindWithoutAGoodGenerationIsToldOnce) {
    struct Case {
        Save save;
        std::string_view table;
        std::string_view told;
    };
    const std::vector<Case> cases{
        {{"QZCreditsFile.json", Kept::Row}, "5", "Your coins, gems and levels could not be read"},
        {{"QZCreditsFile.json", Kept::Row}, "[1,2,3]", "Your coins, gems and levels could not be read"},
        {{"QZCreditsFile.json", Kept::Row}, R"("x")", "Your coins, gems and levels could not be read"},
        {{"QZProductsFile.json", Kept::Row}, "7", "Your purchases could not be read"},
        {{"buildingClocks1.json", Kept::Row}, "7", "Your rides' timers could not be read"},
        {{"savedbuildings.json", Kept::File}, "5", "Your park could not be read"},
    };
    explain();
    buildings = game().savedBuildings.len();
    driver().restart();
    const support::TempDirectory sound;
    fs::copy(documents.path(), sound.path(), fs::copy_options::recursive);
    for (const Case& damage : cases) {
        SCOPED_TRACE(fmt::format("{} as {}", damage.save.name, damage.table));
        beforeStart = [&] {
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
            put(damage.save, std::string(damage.table));
            putGeneration(damage.save, std::string(damage.table));
        };
        driver().crashAndRestart();
        beforeStart = {};
        park();
        jump(0);
        EXPECT_THAT(noticeShown(), HasSubstr(damage.told));
        EXPECT_THAT(damagedCopies(damage.save), Contains(std::string(damage.table)));
        EXPECT_FALSE(toldAgain());
    }
}

TEST_F(LostSave, ANameThatDamageChangedIsDamageToldOnce) {
    // Each name is one bit away from its own, as a flip leaves it: a record then reads well, but with the
    // field's own value gone.
    struct Case {
        Save save;
        std::string_view name;
        std::string_view damaged;
        std::string_view told;
    };
    const std::vector<Case> cases{
        {{"QZSettingsFile.json", Kept::Row},
         "\"kLoggedVersion\"",
         "\"kLoggedVersioo\"",
         "Your settings were restored as they were at"},
        {{"QZSettingsFile.json", Kept::Row},
         "\"kEventUses\"",
         "\"kEventUsds\"",
         "Your settings were restored as they were at"},
        {{"savedbuildings.json", Kept::File},
         "\"colorIndex\"",
         "\"colorIndey\"",
         "Your park was restored as it was at"},
        {{"savedbuildings.json", Kept::File},
         "\"empty\"",
         "\"emptx\"",
         "Your park was restored as it was at"},
        {{"buildingClocks1.json", Kept::Row}, "\"endTime\"", "\"endTimd\"", "Your rides' timers"},
        {{"buildingClocks2.json", Kept::Row}, "\"productive-", "\"productivd-", "Your rides' timers"},
    };
    explain();
    // Counted at each start: the settings and their generation both hold 40 or more.
    context().settings.write("kQZRatingStatus", qz::decodeJson(R"({"kEventUses": 40})"));
    driver().restart();
    driver().restart();
    const auto uses = [&] {
        return context().settings.get().value("kQZRatingStatus", qz::Json::object()).value("kEventUses", 0);
    };
    const support::TempDirectory sound;
    fs::copy(documents.path(), sound.path(), fs::copy_options::recursive);
    for (const Case& damage : cases) {
        SCOPED_TRACE(fmt::format("{} as {}", damage.name, damage.damaged));
        beforeStart = [&] {
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
            std::string table = stored(damage.save).value_or("");
            const std::size_t at = table.find(damage.name);
            ASSERT_NE(at, std::string::npos) << table;
            put(damage.save, table.replace(at, damage.name.size(), damage.damaged));
        };
        driver().crashAndRestart();
        beforeStart = {};
        park();
        jump(0);
        EXPECT_THAT(noticeShown(), HasSubstr(damage.told));
        EXPECT_FALSE(toldAgain());
        EXPECT_EQ(context().settings.get().value("kLoggedVersion", ""), "1.0.0");
        EXPECT_GE(uses(), 40);
    }
}

TEST_F(LostSave, ALayoutReadInPartIsToldOnceAndKeepsTheRest) {
    const Save layout{"savedbuildings.json", Kept::File};
    std::string damaged;
    startDamaged([&] {
        damaged = *stored(layout);
        const std::size_t kind = damaged.find(R"("decoration")");
        ASSERT_NE(kind, std::string::npos);
        damaged.at(kind + 10) ^= 1;  // "decoratioo", in the generation too
        put(layout, damaged);
        putGeneration(layout, damaged);
    });
    const auto lost = [&] {
        int records = 0;
        for (int id = 1; id <= game().savedBuildings.len(); ++id)
            records += game().savedBuildings.find(id) ? 0 : 1;
        return records;
    };
    EXPECT_EQ(game().savedBuildings.len(), buildings);
    EXPECT_EQ(lost(), 1);
    EXPECT_THAT(noticeShown(), HasSubstr("Part of your park could not be read, and is lost."));
    EXPECT_THAT(damagedCopies(layout), Contains(damaged));
    EXPECT_FALSE(toldAgain());
    EXPECT_EQ(game().savedBuildings.len(), buildings);
    EXPECT_EQ(lost(), 1);
}

TEST_F(LostSave, ASaveReadInPartOrBeyondWhatTheGameHoldsIsToldOnce) {
    const Save& credits = kCredits;
    std::string damaged;
    startDamaged([&] { damaged = putCreditNameDamaged(true); });
    EXPECT_EQ(balance(), 4321);
    EXPECT_THAT(noticeShown(),
                HasSubstr("Part of your coins, gems and levels could not be read, and is lost."));
    EXPECT_THAT(damagedCopies(credits), Contains(damaged));
    EXPECT_FALSE(toldAgain());
    EXPECT_EQ(balance(), 4321);
}

TEST_F(LostSave, OnlyTheGamesOwnDatabaseIsReadAsThePark) {
    std::string foreign;
    startDamaged([&] {
        const support::TempDirectory elsewhere;
        {
            qz::SqlConnection other(elsewhere.path() / "other.db", false);
            other.run("CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT, points INTEGER)");
            other.run("INSERT INTO scores (name, points) VALUES ('kCreditSoftCurrency', 5)");
        }
        foreign = contentsOf(elsewhere.path() / "other.db");
        documents.write("tables.db", foreign);
    });
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("kept as 'tables.db-damaged'")));
    EXPECT_TRUE(stored({"tables.db-damaged", Kept::File}) == foreign) << "something was made in it";
    EXPECT_THAT(noticeShown(), HasSubstr("your coins, gems and levels could not be read"));
    EXPECT_FALSE(toldAgain());
}

TEST_F(LostSave, ALogThatTheGameNeverMadeIsSetAsideUnread) {
    std::string log;
    startDamaged([&] {
        // The same database, changed by another program that keeps a log.
        const support::TempDirectory elsewhere;
        fs::copy_file(documents.path() / "tables.db", elsewhere.path() / "tables.db");
        qz::SqlConnection other(elsewhere.path() / "tables.db", false);
        other.run("PRAGMA journal_mode = WAL");
        other.run("PRAGMA wal_autocheckpoint = 0");
        other.run(
            R"(UPDATE tabletodb SET content = '{"kCreditSoftCurrency": 5}' WHERE file = 'QZCreditsFile.json')");
        log = contentsOf(elsewhere.path() / "tables.db-wal");
        documents.write("tables.db-wal", log);
    });
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("kept as 'tables.db-wal-damaged'")));
    EXPECT_EQ(balance(), 4321);
    EXPECT_TRUE(stored({"tables.db-wal-damaged", Kept::File}) == log);
    EXPECT_FALSE(fs::exists(documents.path() / "tables.db-wal"));
}

TEST_F(LostSave, AJournalOfAnotherDatabaseIsRolledBackAndWhatItLeavesIsToldWhenLost) {
    startDamaged([&] {
        // A journal left by another database, which would put an empty page in place of the table's rows.
        constexpr std::uint32_t kPageSize = 4096;
        constexpr std::uint32_t kNonce = 7;
        const auto pages =
            static_cast<std::uint32_t>(fs::file_size(documents.path() / "tables.db") / kPageSize);
        std::string journal;
        const auto put32 = [&](std::uint32_t value) {
            for (int shift = 24; shift >= 0; shift -= 8)
                journal += static_cast<char>((value >> shift) & 0xFFU);
        };
        journal += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        for (const std::uint32_t field : {1U, kNonce, pages, 512U, kPageSize}) put32(field);
        journal.resize(512, '\0');
        put32(2);
        journal += std::string(kPageSize, '\0');
        put32(kNonce);  // the sum of an empty page's sampled bytes is nothing
        documents.write("tables.db-journal", journal);
    });
    (void)takeErrors();
    if (balance() != 4321 || balance(kCreditHardCurrency) != 500) {
        EXPECT_THAT(noticeShown(), HasSubstr("could not be read"));
    }
    EXPECT_FALSE(toldAgain());
}

TEST_F(LostSave, ACastleBeyondTheLastLevelIsDamageReadFromItsGeneration) {
    const Save credits{"QZCreditsFile.json", Kept::Row};
    startDamaged([&] {
        std::string damaged = *stored(credits);
        const std::size_t level = damaged.find(R"("kCentralBuildingLevel":)");
        ASSERT_NE(level, std::string::npos);
        damaged.insert(level + 24, "9");  // level 91, or 92 and so on
        put(credits, damaged);
    });
    EXPECT_LE(balance(kCentralBuildingLevel), 7);
    EXPECT_EQ(balance(), 4321);
    EXPECT_THAT(noticeShown(), HasSubstr("Your coins, gems and levels were restored as they were at"));
    EXPECT_FALSE(toldAgain());
}

TEST_P(DamagedSave, IsReportedKeptAsidePlayedPastAndReplacedBySoundData) {
    const Save& save = GetParam();
    if (save.onTheSimulator) options.device = *engine::DeviceInfo::preset("simulator");
    explain();
    const support::TempDirectory sound;
    beforeStart = [&] { fs::copy(documents.path(), sound.path(), fs::copy_options::recursive); };
    driver().restart();
    const std::optional<std::string> original = stored(save);
    ASSERT_TRUE(original) << "the park keeps no " << save.name;
    (void)takeErrors();

    for (const Damage& damage : kDamages) {
        if (save.kept == Kept::Database && !damage.forDatabases) continue;
        SCOPED_TRACE(damage.name);
        const std::string damaged = damage.apply(*original);
        beforeStart = [&] {
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
            put(save, damaged);
        };
        driver().crashAndRestart();
        park();
        jump(0);
        EXPECT_THAT(takeErrors(), Not(IsEmpty()));
        expectTutorial = save.name == "currenttutorial.json";
        expectPlayable();
        expectTutorial = false;
        beforeStart = {};
        driver().restart(60);
        (void)takeErrors();  // a table's readers may find its faults one by one, up to the exit
        park();
        jump(0);

        // Either the game never wrote it again, or it was kept aside and replaced by data that reads well.
        if (stored(save) != damaged) {
            EXPECT_THAT(damagedCopies(save), Contains(damaged));
            EXPECT_THAT(takeErrors(), IsEmpty());
        }
        (void)takeErrors();
    }
}

/// A bit of each byte of a save of the played park is flipped in turn, and the game started on it. By
/// default only `kSampledFlips` bytes, spread over the save: set TAFFYTON_EVERY_FLIP to flip every byte, and
/// TAFFYTON_FLIP_SHARD to "k/n" to flip only bytes k, k + n, k + 2n and so on, so that n processes share
/// the run.
class FlippedSave : public DamagedSave {
protected:
    static constexpr std::size_t kSampledFlips = 24;

    /// The first byte to flip and the step to the next, in a save of `size` bytes.
    static std::pair<std::size_t, std::size_t> bytesToFlip(std::size_t size) {
        if (!std::getenv("TAFFYTON_EVERY_FLIP")) {
            const std::size_t stride = size / kSampledFlips + 1;
            return {size % stride, stride};
        }
        std::size_t shard = 0;
        std::size_t shards = 1;
        if (const char* chosen = std::getenv("TAFFYTON_FLIP_SHARD")) {
            std::istringstream words(chosen);
            char slash = 0;
            words >> shard >> slash >> shards;
            if (!words || slash != '/' || shards == 0 || shard >= shards)
                throw std::invalid_argument(fmt::format("TAFFYTON_FLIP_SHARD is not k/n: {}", chosen));
        }
        return {shard, shards};
    }

    static qz::Json valueOf(const qz::SqlValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
        if (const auto* real = std::get_if<double>(&value)) return *real;
        if (const auto* text = std::get_if<std::string>(&value))
            return qz::tryDecodeJson(*text).value_or(*text);
        return nullptr;
    }

    /// What a reader finds in the save's bytes, to tell a flip that changed a value from one that changed
    /// nothing: the table, or every row of a database by table, row and column, with the texts that hold
    /// tables decoded. Nothing when it cannot be read. A database is read as the store reads it: through the
    /// description of its tables in `sound` (the game rebuilds a file whose description is damaged from its
    /// rows), and without the rows that only hold the store's own generations and digests (by their places
    /// in `sound`, or their names), since a flip of one of those loses nothing that the saves hold.
    static std::optional<qz::Json> readsAs(const Save& save, const std::string& bytes,
                                           const std::string& sound) {
        if (save.kept != Kept::Database) return qz::tryDecodeJson(bytes);
        const support::TempDirectory scratch;
        scratch.write("sound.db", sound);
        scratch.write("copy.db", bytes);
        try {
            std::set<std::string> storesOwn;  // "<table> <place>"
            std::vector<qz::SqlRow> descriptions;
            {
                qz::SqlConnection original(scratch.path() / "sound.db", false);
                descriptions = original.run("SELECT * FROM sqlite_master WHERE type = 'table'");
                for (const auto& table : descriptions) {
                    const std::string name = std::get<std::string>(table.at("name"));
                    int place = 0;
                    for (const auto& values : original.run(inOrder(name))) {
                        ++place;
                        if (isStoresOwn(values)) storesOwn.insert(fmt::format("{} {}", name, place));
                    }
                }
            }
            {
                qz::SqlConnection copy(scratch.path() / "copy.db", false);
                if (copy.run("SELECT * FROM sqlite_master WHERE type = 'table'") != descriptions) {
                    copy.run("PRAGMA writable_schema = ON");
                    copy.run("DELETE FROM sqlite_master WHERE type = 'table'");
                    for (const auto& table : descriptions) {
                        copy.run(
                            "INSERT INTO sqlite_master VALUES ('table', ?, ?, ?, ?)",
                            {table.at("name"), table.at("tbl_name"), table.at("rootpage"), table.at("sql")});
                    }
                }
            }
            qz::SqlConnection copy(scratch.path() / "copy.db", false);
            qz::Json rows = qz::Json::object();
            for (const auto& table : descriptions) {
                const std::string name = std::get<std::string>(table.at("name"));
                int row = 0;
                for (const auto& values : copy.run(inOrder(name))) {
                    ++row;
                    if (isStoresOwn(values) || storesOwn.contains(fmt::format("{} {}", name, row))) continue;
                    for (const auto& [column, value] : values) {
                        if (column != "qzId")
                            rows[fmt::format("{} {} {}", name, row, column)] = valueOf(value);
                    }
                }
            }
            return rows;
        } catch (const qz::SqlError&) {
            return std::nullopt;
        }
    }

    /// A table's rows as they lie in the file, each with its id as `qzId`: a flip of an id leaves the row in
    /// its place, and an id that another row has too is not the row's loss, for the game's rebuild keeps it.
    static std::string inOrder(const std::string& table) {
        return fmt::format("SELECT rowid AS qzId, * FROM `{}` ORDER BY rowid", table);
    }

    /// A row of the store's own: a generation or a record of digests, which a save is not read from unless
    /// it is damaged.
    static bool isStoresOwn(const qz::SqlRow& values) {
        const auto file = values.find("file");
        return file != values.end() && std::holds_alternative<std::string>(file->second) &&
               (std::get<std::string>(file->second).ends_with("-previous") ||
                std::get<std::string>(file->second).ends_with("-digest"));
    }

    /// How a flip changed what the save reads as.
    enum class Change {
        None,
        Digit,  ///< a number became another, or a digit in a text another digit: it reads as well as before
        Other,  ///< a name, a text or the shape: the game cannot take it as it stood
    };
    /// Says in `where` what changed, when it is not a digit.
    static Change changeBetween(const qz::Json& before, const qz::Json& after, std::string& where) {
        if (before == after) return Change::None;
        if (before.is_number() && after.is_number()) return Change::Digit;
        const auto other = [&] {
            constexpr auto kReplace = qz::Json::error_handler_t::replace;
            where = fmt::format("{} became {}", before.dump(-1, ' ', false, kReplace),
                                after.dump(-1, ' ', false, kReplace));
            return Change::Other;
        };
        if (before.type() != after.type()) return other();
        if (before.is_string()) {
            const auto& was = before.get_ref<const std::string&>();
            const auto& is = after.get_ref<const std::string&>();
            const auto digit = [](char c) { return c >= '0' && c <= '9'; };
            if (was.size() != is.size()) return other();
            for (std::size_t at = 0; at < was.size(); ++at) {
                if (was[at] != is[at] && !(digit(was[at]) && digit(is[at]))) return other();
            }
            return Change::Digit;
        }
        if (!before.is_structured()) return other();
        if (before.is_object()) {
            // An empty record reads as none at all, whatever its name.
            const auto withoutEmpty = [](qz::Json record) {
                for (auto entry = record.begin(); entry != record.end();) {
                    entry = entry->is_structured() && entry->empty() ? record.erase(entry) : std::next(entry);
                }
                return record;
            };
            if (const qz::Json was = withoutEmpty(before), is = withoutEmpty(after);
                was != before || is != after)
                return changeBetween(was, is, where);
        }
        if (before.size() != after.size()) return other();
        Change worst = Change::None;
        if (before.is_array()) {
            for (std::size_t at = 0; at < before.size(); ++at)
                worst = std::max(worst, changeBetween(before[at], after[at], where));
            return worst;
        }
        for (const auto& [key, value] : before.items()) {
            if (after.contains(key)) {
                worst = std::max(worst, changeBetween(value, after[key], where));
                continue;
            }
            // A name whose digit changed, as a clock's that names another building.
            const auto renamed = std::ranges::find_if(after.items(), [&](const auto& item) {
                return !before.contains(item.key()) &&
                       changeBetween(qz::Json(key), qz::Json(item.key()), where) == Change::Digit;
            });
            if (renamed == after.items().end()) return other();
            worst = std::max({worst, Change::Digit, changeBetween(value, renamed.value(), where)});
        }
        return worst;
    }

    /// The texts of the notice of restored saves that are on the screen.
    int noticesShown() {
        int shown = 0;
        for (const auto& text : driver().state().texts) {
            if (text.text.find("restored as") != std::string::npos ||
                text.text.find("could not be read") != std::string::npos) {
                ++shown;
            }
        }
        return shown;
    }
};

TEST_P(FlippedSave, NeverResetsTheParkOrACreditAndIsToldOnce) {
    const Save& save = GetParam();
    explain();
    setBalance(gems(500));
    setBalance(coins(4321));
    context().credits.setCredits(kCentralBuildingLevel, 3);
    setBalance({kCreditPaintBucket, 17});  // the last write, which the credits' generation lacks
    // The ride's clocks were written once, when it was placed, and had no generation yet: a second write,
    // of a field that the game does not know, gives them one that holds the clock as the save does.
    const Save clocks{"buildingClocks1.json", Kept::Row};
    qz::Json table = qz::decodeJson(*stored(clocks));
    table.begin().value()["laterVersionNote"] = 1;
    context().tableToDisk.write(table, {std::string(clocks.name)});
    driver().settleSaves();
    const int buildings = game().savedBuildings.len();
    driver().restart();
    const support::TempDirectory sound;
    fs::copy(documents.path(), sound.path(), fs::copy_options::recursive);
    const std::string original = *stored(save);
    const auto [first, stride] = bytesToFlip(original.size());

    const auto readAtFirst = readsAs(save, original, original);
    int flips = 0;
    int restored = 0;
    int reset = 0;
    int readInPart = 0;
    int unnoticed = 0;
    int otherValues = 0;  // of those unnoticed, a digit changed
    for (std::size_t at = first; at < original.size(); at += stride) {
        SCOPED_TRACE(fmt::format("{} byte {} of {}", save.name, at, original.size()));
        std::string damaged = original;
        damaged.at(at) ^= static_cast<char>(1U << (at % 8));
        const auto readNow = readsAs(save, damaged, original);
        // A database that no longer opens as it stands is rebuilt by the game from its pages, and what that
        // cannot give back is damage like any other, told.
        std::string changed = "it no longer reads";
        const Change change = !readNow && save.kept == Kept::Database ? Change::None
                              : !readNow || !readAtFirst              ? Change::Other
                                                         : changeBetween(*readAtFirst, *readNow, changed);
        beforeStart = [&] {
            for (const auto& entry : fs::directory_iterator(documents.path())) fs::remove_all(entry);
            fs::copy(sound.path(), documents.path(), fs::copy_options::recursive);
            if (save.kept == Kept::Database) {
                documents.write(save.name, damaged);
            } else {
                put(save, damaged);
                if (save.withGeneration) putGeneration(save, damaged);
            }
        };
        driver().crashAndRestart();
        park();
        jump(0);
        driver().wait(1000);
        ++flips;

        int fromGeneration = 0;
        int wholly = 0;
        int inPart = 0;
        for (const qz::TableStore* store : {static_cast<qz::TableStore*>(&context().tableToFile),
                                            static_cast<qz::TableStore*>(&context().tableToDisk)}) {
            for (const qz::Restoration& restoration : store->restorations()) {
                if (restoration.savedAt) {
                    ++fromGeneration;
                } else if (restoration.inPart) {
                    ++inPart;
                } else {
                    ++wholly;
                }
            }
        }
        // The last write before the damage may be lost, never the park or a credit, unless the player is
        // told. A flip that leaves a value that reads well cannot be told from a change, but never sets it
        // back to its start.
        if (wholly + inPart == 0) {
            EXPECT_GE(game().savedBuildings.len(), buildings - 1);
            for (const auto& [credit, played] : std::map<std::string_view, double>{
                     {kCreditHardCurrency, 500}, {kCreditSoftCurrency, 4321}, {kCentralBuildingLevel, 3}}) {
                if (fromGeneration > 0) {
                    EXPECT_EQ(balance(credit), played) << credit;
                } else {
                    EXPECT_NE(balance(credit), context().credits.config().at(std::string(credit))) << credit;
                }
            }
        }
        if (wholly > 0) {
            ++reset;
        } else if (inPart > 0) {
            ++readInPart;
        } else if (fromGeneration > 0) {
            ++restored;
        }
        if (wholly + inPart + fromGeneration == 0) {
            ++unnoticed;
            if (change == Change::Digit) ++otherValues;
            // The metadata only says which store wrote a table last: a name that it does not know sends
            // the read to the database, which loses nothing, as the park's values above show.
            if (save.name != "QZTableToDiskMetadata.db") {
                EXPECT_NE(change, Change::Other) << "a change that is not a digit's went untold: " << changed;
            }
            EXPECT_EQ(noticesShown(), 0);
        } else {
            EXPECT_EQ(noticesShown(), 1);
            driver().back();
            EXPECT_TRUE(driver().waitUntil([&] { return noticesShown() == 0; }, 3000)) << "the notice stayed";
        }
        (void)takeErrors();
    }
    std::cout << fmt::format(
        "{}{}: {} bytes, {} flips, {} restored, {} reset, {} read in part, {} unnoticed, of which {} had a "
        "digit "
        "changed\n",
        save.name, save.withGeneration ? " and its generation" : "", original.size(), flips, restored, reset,
        readInPart, unnoticed, otherValues);
}

INSTANTIATE_TEST_SUITE_P(
    OfAPlayedPark, FlippedSave,
    testing::Values(Save{"savedbuildings.json", Kept::File}, Save{"QZCreditsFile.json", Kept::Row},
                    Save{"QZSettingsFile.json", Kept::Row}, Save{"buildingClocks1.json", Kept::Row},
                    Save{"tables.db", Kept::Database}, Save{"QZTableToDiskMetadata.db", Kept::Database},
                    Save{"savedbuildings.json", Kept::File, false, true},
                    Save{"QZCreditsFile.json", Kept::Row, false, true},
                    Save{"buildingClocks1.json", Kept::Row, false, true}),
    [](const auto& test) {
        std::string name(test.param.name.substr(0, test.param.name.find('.')));
        return test.param.withGeneration ? name + "AndItsGeneration" : name;
    });

INSTANTIATE_TEST_SUITE_P(
    EverySave, DamagedSave,
    testing::Values(
        Save{"savedbuildings.json", Kept::File}, Save{"currenttutorial.json", Kept::File},
        Save{"alreadyseenbuildings.json", Kept::File}, Save{"alreadyseenstands.json", Kept::File},
        Save{"decisionevent.json", Kept::File}, Save{"findevent.json", Kept::File},
        Save{"newsevent.json", Kept::File}, Save{"QZCreditsFile.json", Kept::Row},
        Save{"QZProductsFile.json", Kept::Row}, Save{"QZSettingsFile.json", Kept::Row},
        Save{"QZInteractionsUsageDataFileName.json", Kept::Row}, Save{"QZInterstitialInfo.json", Kept::Row},
        Save{"buildingClocks1.json", Kept::Row}, Save{"buildingClocks2.json", Kept::Row},
        Save{"buildingClocks3.json", Kept::Row}, Save{"buildingClocks4.json", Kept::Row},
        Save{"gameeventfindclock.json", Kept::Row}, Save{"gameeventbreakclock.json", Kept::Row},
        Save{"tables.db", Kept::Database}, Save{"QZTableToDiskMetadata.db", Kept::Database},
        Save{"QZCreditsFile.json", Kept::File, true}, Save{"QZProductsFile.json", Kept::File, true},
        Save{"QZSettingsFile.json", Kept::File, true},
        Save{"QZInteractionsUsageDataFileName.json", Kept::File, true},
        Save{"QZInterstitialInfo.json", Kept::File, true}, Save{"buildingClocks1.json", Kept::File, true},
        Save{"buildingClocks2.json", Kept::File, true}, Save{"buildingClocks3.json", Kept::File, true},
        Save{"buildingClocks4.json", Kept::File, true}, Save{"gameeventbreakclock.json", Kept::File, true},
        Save{"QZTableToDiskMetadata.db", Kept::Database, true}),
    [](const auto& test) {
        std::string name(test.param.name.substr(0, test.param.name.find('.')));
        return test.param.onTheSimulator ? name + "OnTheSimulator" : name;
    });

}  // namespace
}  // namespace taffyton::test
