#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/TempDirectory.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The number of kills, which `TAFFYTON_KILLS` may raise, and the seed of their moments.
int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

/// Where every run begins: a new install or, when `TAFFYTON_KILL_PARK` names one, a saved park on its day.
struct Beginning {
    std::optional<fs::path> park;
    std::string time;

    static Beginning chosen() {
        const char* name = std::getenv("TAFFYTON_KILL_PARK");
        if (!name || !*name) return {};
        const fs::path folder = fs::path(TAFFYTON_SAVED_PARKS) / name;
        std::ifstream clock(fs::path(folder).replace_extension(".json"));
        return {folder, fmt::format("{}", json::parse(clock).at("time").get<double>())};
    }
    void layOut(const fs::path& data) const {
        if (!park) return;
        for (const auto& file : fs::directory_iterator(*park))
            fs::copy_file(file.path(), data / file.path().filename());
    }
};

/// The playtest program on a data directory, fed one command at a time.
class Playtest {
public:
    explicit Playtest(const fs::path& data, const Beginning& beginning = {}) {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "taffyton-playtest";
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 2);
            ::close(in[1]);
            ::close(out[0]);
            if (beginning.time.empty()) {
                ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), nullptr);
            } else {
                ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--time",
                        beginning.time.c_str(), nullptr);
            }
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        commands_ = ::fdopen(in[1], "w");
        answers_ = ::fdopen(out[0], "r");
    }
    Playtest(const Playtest&) = delete;
    Playtest& operator=(const Playtest&) = delete;
    ~Playtest() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::fclose(commands_);
        std::fclose(answers_);
    }

    void send(const std::string& command) {
        std::fputs((command + "\n").c_str(), commands_);
        std::fflush(commands_);
    }
    json answer() {
        std::string line;
        for (int c = 0; (c = std::fgetc(answers_)) != EOF && c != '\n';) line += static_cast<char>(c);
        if (line.empty()) throw std::runtime_error("the playtest ended");
        return json::parse(line);
    }
    json ask(const std::string& command) {
        send(command);
        return answer();
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

/// What a player would miss: the credits and the layout of the park.
struct Saved {
    json credits;
    json buildings;

    friend bool operator==(const Saved&, const Saved&) = default;
};

Saved savedIn(const fs::path& data) {
    Saved saved;
    if (fs::exists(data / "tables.db")) {
        qz::SqlConnection tables(data / "tables.db", false);
        const auto rows = tables.run("SELECT content FROM tabletodb WHERE file = 'QZCreditsFile.json'");
        if (!rows.empty()) saved.credits = json::parse(std::get<std::string>(rows.at(0).at("content")));
    }
    if (std::ifstream file(data / "savedbuildings.json"); file) saved.buildings = json::parse(file);
    return saved;
}

constexpr std::string_view kAccept = "bt_moveconfirm_notpressed";
constexpr std::string_view kShop = "bt_shop_notpressed";

/// The themes of the park's buildings, as saved.
std::set<std::string> skinsOf(const json& buildings) {
    std::set<std::string> skins;
    for (const json& record : buildings) {
        if (record.value("type", "") != "decoration" && record.contains("data"))
            skins.insert(record["data"].value("decorationSkin", ""));
    }
    return skins;
}

/// The unique ids of the rides whose saved record went from producing to idle.
std::vector<int> collectedBetween(const json& before, const json& after) {
    std::vector<int> rides;
    for (std::size_t index = 0; index < std::min(before.size(), after.size()); ++index) {
        const auto stateOf = [&](const json& list) { return list[index]["data"].value("initialState", ""); };
        if (before[index].value("type", "") == "productive" && stateOf(before) == "producing" &&
            stateOf(after) == "idle")
            rides.push_back(static_cast<int>(index) + 1);
    }
    return rides;
}

/// The button of that name, as "X Y", or nothing.
std::optional<std::string> buttonAt(const json& state, std::string_view name) {
    for (const json& button : state["buttons"]) {
        if (button["name"] == name)
            return fmt::format("{} {}", button["x"].get<double>(), button["y"].get<double>());
    }
    return std::nullopt;
}

/// Chooses a player's next command from what the screen offers.
std::string nextCommand(const json& state, std::mt19937& random) {
    const auto pick = [&](const json& list) -> const json& { return list.at(random() % list.size()); };
    const auto at = [](const json& thing) {
        return fmt::format("{} {}", thing["x"].get<double>(), thing["y"].get<double>());
    };
    // The back key asks whether to leave the game.
    if (!state["alert"].is_null()) {
        for (const json& button : state["buttons"]) {
            if (button["name"] == "Keep playing") return "tap " + at(button);
        }
    }
    // The tutorial shows where to touch, or has the player wait, and the player mostly does as told.
    if (state["tutorial"].is_object() && random() % 4 != 0) {
        const json& target = state["tutorial"]["target"];
        return target.is_object() ? "tap " + at(target) : "wait 1100";
    }
    // Mostly confirms a building that is being placed, and often goes to the shop, for coins or gems.
    for (const json& button : state["buttons"]) {
        if ((button["name"] == kAccept && random() % 3 != 0) ||
            (button["name"] == kShop && random() % 4 == 0))
            return "tap " + at(button);
    }
    switch (random() % 10) {
        case 0: return "back";
        case 1: return fmt::format("clock +{}", 60 + random() % 7200);
        case 2: return random() % 2 ? "suspend" : "resume";
        case 3: return "wait 1100";
        case 4:
        case 5: return "tap " + at(pick(state["buildings"]));
        default: return state["buttons"].empty() ? "wait 100" : "tap " + at(pick(state["buttons"]));
    }
}

/// Plays the real program, kills it at seeded moments, and starts it again on what it left.
class Killed : public testing::Test {
protected:
    static constexpr int kLines = 160;

    void SetUp() override {
        // A new player, playing by touch; after each command the saves are taken.
        const support::TempDirectory data;
        beginning.layOut(data.path());
        Playtest game(data.path(), beginning);
        std::mt19937 random(11);
        const auto play = [&](const std::string& command) {
            script.push_back(command);
            const auto start = std::chrono::steady_clock::now();
            const json answer = game.ask(command);
            took.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start));
            after.push_back(savedIn(data.path()));
            return answer;
        };
        play("wait 7000");
        std::size_t themeDue = 20;
        std::size_t collectionDue = 0;
        while (static_cast<int>(script.size()) < kLines) {
            const json state = play("state");
            // Now and then the player changes the park's theme in the shop, which costs gems the first time.
            if (const auto shop = buttonAt(state, kShop); shop && script.size() >= themeDue) {
                themeDue = script.size() + 20;
                play("tap " + *shop);
                play("wait 700");
                if (const auto themes = buttonAt(play("state"), "Themes")) {
                    play("tap " + *themes);
                    play("wait 700");
                    // The theme is put on as the loading popup covers the park, which takes a moment.
                    for (const char* command : {"tap 90 177", "wait 1500"}) {
                        themeChanges.push_back(script.size());
                        play(command);
                    }
                }
                play("back");
                play("wait 700");
                continue;
            }
            // And collects a full ride that is in sight.
            const json* full = nullptr;
            for (const json& building : state["buildings"]) {
                const double x = building["x"].get<double>();
                const double y = building["y"].get<double>();
                if (building["state"] == "waitingCollection" && building["id"] != "central" &&
                    std::string(building["id"]).rfind("stand_", 0) != 0 && x > 0 && x < 480 && y > 40 &&
                    y < 280)
                    full = &building;
            }
            if (full && script.size() >= collectionDue) {
                collectionDue = script.size() + 10;
                play(fmt::format("tap {} {}", (*full)["x"].get<double>(), (*full)["y"].get<double>()));
                continue;
            }
            ASSERT_EQ(play(nextCommand(state, random))["ok"], true) << script.back();
        }
        // The kills fall on purchases too: buildings paid for in coins and in gems.
        const auto spent = [&](std::size_t line, const char* credit) {
            const json& was = after[line - 1].credits;
            const json& is = after[line].credits;
            return was.contains(credit) && is.contains(credit) && is[credit] < was[credit];
        };
        int forCoins = 0;
        int forGems = 0;
        for (std::size_t line = 1; line < after.size(); ++line) {
            if (after[line].buildings.size() <= after[line - 1].buildings.size()) continue;
            forCoins += spent(line, "kCreditSoftCurrency") ? 1 : 0;
            forGems += spent(line, "kCreditHardCurrency") ? 1 : 0;
            purchases.push_back(line);
        }
        for (std::size_t line = 1; line < after.size(); ++line) {
            if (!collectedBetween(after[line - 1].buildings, after[line].buildings).empty())
                collections.push_back(line);
        }
        std::printf(
            "The player bought %d buildings for coins and %d for gems, changed the theme %zu times and "
            "collected %zu times\n",
            forCoins, forGems, themeChanges.size(), collections.size());
        if (!beginning.park) {  // a saved park may have no room left
            EXPECT_GT(forCoins, 0);
            EXPECT_GT(forGems, 0);
        }
    }

    const Beginning beginning = Beginning::chosen();
    std::vector<std::string> script;
    std::vector<Saved> after;                     // what each command has left saved
    std::vector<std::chrono::microseconds> took;  // how long each command took to answer
    std::vector<std::size_t> purchases;           // the commands that bought a building
    std::vector<std::size_t> themeChanges;
    std::vector<std::size_t> collections;  // of a ride
};

TEST_F(Killed, AtAnyMomentLosesAtMostTheCommandInFlightAndLeavesEverySaveReadable) {
    const int kills = setting("TAFFYTON_KILLS", 3);
    std::mt19937 random(static_cast<unsigned>(setting("TAFFYTON_KILL_SEED", 5)));
    int lostMore = 0;
    int unpaid = 0;
    int paidForNothings = 0;
    int duringPurchases = 0;
    int duringThemes = 0;
    int halfThemed = 0;
    int duringCollections = 0;
    int paidAndRunning = 0;
    int collectedUnpaid = 0;
    const auto pickFrom = [&](const std::vector<std::size_t>& lines) {
        return lines[random() % lines.size()];
    };
    for (int kill = 0; kill < kills; ++kill) {
        const support::TempDirectory data;
        // Half the kills fall on a purchase, a theme change or a collection.
        std::size_t inFlight = random() % script.size();
        switch (random() % 6) {
            case 0:
            case 1:
                if (!purchases.empty()) inFlight = pickFrom(purchases);
                break;
            case 2:
                if (!themeChanges.empty()) inFlight = pickFrom(themeChanges);
                break;
            case 3:
                if (!collections.empty()) inFlight = pickFrom(collections);
                break;
            default: break;
        }
        // Within the command's own time, so that the kill falls while it runs on a slow machine and a fast
        // one.
        const auto moment = std::chrono::microseconds(random() % (took[inFlight].count() + 1));
        SCOPED_TRACE(fmt::format("kill {}: {} us into '{}', command {}", kill, moment.count(),
                                 script[inFlight], inFlight));
        beginning.layOut(data.path());
        {
            Playtest game(data.path(), beginning);
            for (std::size_t line = 0; line < inFlight; ++line) game.ask(script[line]);
            game.send(script[inFlight]);
            std::this_thread::sleep_for(moment);
            game.kill();
        }
        if (inFlight > 0) {
            const Saved left = savedIn(data.path());
            const Saved& before = after[inFlight - 1];
            const Saved& done = after[inFlight];
            // Each save holds what it held before the command or after it. A step writes its saves in turn
            // (a hurry its clock, its price, then its state), so one may be ahead of another, but a
            // purchase writes its building before its price, never the other way round.
            const bool lostAtMostOne =
                (left.credits == before.credits || left.credits == done.credits) &&
                (left.buildings == before.buildings || left.buildings == done.buildings);
            const bool bought = std::ranges::find(purchases, inFlight) != purchases.end();
            const bool keptUnpaid =
                bought && left.buildings == done.buildings && left.credits == before.credits;
            const bool paidForNothing =
                bought && left.credits == done.credits && left.buildings == before.buildings;
            EXPECT_TRUE(lostAtMostOne)
                << "left " << left.credits << " after " << before.credits << " or " << done.credits;
            EXPECT_FALSE(paidForNothing) << "paid " << left.credits << " for " << done.buildings;
            if (!lostAtMostOne) ++lostMore;
            if (keptUnpaid) ++unpaid;
            if (paidForNothing) ++paidForNothings;
            if (bought) ++duringPurchases;

            // A theme is on every building or on none.
            const bool themed = std::ranges::find(themeChanges, inFlight) != themeChanges.end();
            const bool oneTheme = skinsOf(left.buildings).size() <= 1;
            EXPECT_TRUE(oneTheme) << "half-themed: " << left.buildings;
            if (themed) ++duringThemes;
            if (!oneTheme) ++halfThemed;
        }
        Playtest again(data.path(), beginning);
        again.ask("wait 7000");
        const json state = again.ask("state");
        EXPECT_EQ(state["errors"], json::array());

        // The coins of a collection come with the ride's new state: no ride runs again that was not started.
        if (std::ranges::find(collections, inFlight) != collections.end()) {
            ++duringCollections;
            const Saved left = savedIn(data.path());
            const bool paid = left.credits.value("kCreditSoftCurrency", 0.0) ==
                              after[inFlight].credits.value("kCreditSoftCurrency", 0.0);
            for (const int ride :
                 collectedBetween(after[inFlight - 1].buildings, after[inFlight].buildings)) {
                for (const json& building : state["buildings"]) {
                    if (building["uniqueId"] != ride) continue;
                    const bool running =
                        building["state"] == "producing" || building["state"] == "waitingCollection";
                    EXPECT_NE(running, paid)
                        << "ride " << ride << (paid ? " paid and " : " unpaid and ") << building["state"];
                    if (running && paid) ++paidAndRunning;
                    if (!running && !paid) ++collectedUnpaid;
                }
            }
        }
        EXPECT_EQ(again.ask("tap 240 160")["ok"], true);
    }
    std::printf(
        "%d kills, %d during a purchase, %d lost more than the command in flight, %d kept a purchase "
        "unpaid, %d paid for nothing; %d during a theme change, %d half-themed; %d during a collection, %d "
        "paid with the ride running on, %d collected with the run's coins lost\n",
        kills, duringPurchases, lostMore, unpaid, paidForNothings, duringThemes, halfThemed,
        duringCollections, paidAndRunning, collectedUnpaid);
}

}  // namespace
