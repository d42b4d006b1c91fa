#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/PopupsFixture.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/park/PartyBalloons.hpp"
#include "taffyton/screens/events/ContentDecision.hpp"
#include "taffyton/screens/game/GameEventDecision.hpp"
#include "taffyton/screens/game/GameEventFind.hpp"

namespace taffyton::test {
namespace {

using engine::Vec2;
using playtest::State;

constexpr double kDay = 86'400;
constexpr double kBetweenVisits = kDay / 4;
constexpr Vec2 kLeftArrow{25, 177};
constexpr Vec2 kRightArrow{455, 177};
constexpr double kCellsRow = 177;
/// How long a coin dropped on the park lies there, taking every tap, before it flies to the counter.
constexpr double kTokenLife = 3400;
constexpr std::string_view kShop = "bt_shop_notpressed";
/// What the popups and dialogs offer that the player takes, in this order.
constexpr std::array<std::string_view, 6> kAnswers{"Check\nBonus!", "Let's Go!", "Wow!",
                                                   "OK!",           "OK",        "Okay!"};

/// A player who comes back four times a day and does what the park asks: collects, opens, starts and repairs
/// the rides, answers every event, pops the party balloons and spends whatever the park earns on the
/// cheapest thing it lacks. They never watch a video and never hurry anything.
///
/// The game is played in chapters, each from the park that the one before left in `play/parks/` and on the
/// day that it left it, so that they run side by side. After a change to what the player meets, play them
/// again in one process, in their order, with TAFFYTON_RECORD_PARKS=1: each then leaves its park for the
/// next.
class WholeGame : public PopupsFixture {
protected:
    WholeGame() { options.game.tuningOverride = ""; }  // the game as it ships

    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        // A month of play takes a quarter of an hour under the sanitizers; the monkey and the other play
        // tests walk the same screens there.
        GTEST_SKIP() << "played in the optimised build";
#endif
    }

    /// The first chapter: a new player.
    void beginAsANewPlayer() {
        std::filesystem::remove(documents.path() / "currenttutorial.json");
        start_ = driver().state().time;
    }

    /// Starts the game on the park that the chapter before left, on the day it left it.
    void beginFrom(std::string_view name) {
        const std::filesystem::path folder = savedPark(name);
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no saved park " << folder;
        for (const auto& file : std::filesystem::directory_iterator(folder))
            std::filesystem::copy_file(file.path(), documents.path() / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream clock(savedPark(name).replace_extension(".json"));
        const auto when = nlohmann::json::parse(clock);
        start_ = when.at("start").get<double>();
        options.time = when.at("time").get<double>();
        park();
    }

    /// With TAFFYTON_RECORD_PARKS set, ends the game and keeps its park for the next chapter, in the
    /// source tree; run the chapters in their order, in one process, to play the whole game again.
    void endAs(std::string_view name) {
        const char* record = std::getenv("TAFFYTON_RECORD_PARKS");
        if (record == nullptr || *record == '\0') return;
        const double time = driver().state().time;
        driver().quit();
        driver().settleSaves();
        const std::filesystem::path folder = savedPark(name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& file : std::filesystem::directory_iterator(documents.path())) {
            if (file.is_regular_file() && file.path().filename() != ".lock")
                std::filesystem::copy_file(file.path(), folder / file.path().filename());
        }
        std::ofstream(savedPark(name).replace_extension(".json"))
            << nlohmann::json{{"start", start_}, {"time", time}}.dump() << "\n";
    }

    /// The folder of the park's saves; beside it, a file of the same name with ".json" holds its day.
    static std::filesystem::path savedPark(std::string_view name) {
        return std::filesystem::path(TAFFYTON_SAVED_PARKS) / name;
    }

    /// Comes back four times a day until `reached` holds; a fortnight at most.
    void playUntil(const std::function<bool()>& reached) {
        const double until = day() + 14;
        while (!reached() && day() < until) {
            visit();
            comeBackLater();
            noRoom_.clear();  // a castle upgrade may have made room
        }
        report();
    }
    void playUntilTheCastleHas(int level) {
        playUntil([&] { return castleLevel() >= level; });
        EXPECT_GE(castleLevel(), level) << "on day " << day();
    }

    /// Taps whatever the tutorial lights, until it ends; its few seconds of waiting run on the wall clock.
    void finishTutorial() {
        ASSERT_TRUE(driver().waitUntil([&] { return driver().state().tutorial.has_value(); }, 8000));
        tapWhatIsLit();
        ASSERT_FALSE(driver().state().tutorial) << "the tutorial did not end";
        driver().holdClock();
    }

    double day() {
        return (driver().state().time - start_) / kDay;
    }

    // What the player sees.

    const State::Building* shown(int uniqueId, const State& seen) {
        const auto found = std::ranges::find(seen.buildings, uniqueId, &State::Building::uniqueId);
        return found == seen.buildings.end() ? nullptr : &*found;
    }
    int owned(std::string_view id, const State& seen) {
        return static_cast<int>(std::ranges::count(seen.buildings, id, &State::Building::id));
    }
    int owned(std::string_view id) {
        return owned(id, driver().state());
    }
    static double credit(const State& seen, std::string_view name) {
        return seen.credits.at(std::string(name));
    }
    double coinsOwned() {
        return credit(driver().state(), kCreditSoftCurrency);
    }
    static int castleLevel(const State& seen) {
        return static_cast<int>(credit(seen, kCentralBuildingLevel));
    }
    int castleLevel() {
        return castleLevel(driver().state());
    }

    // Popups and dialogs.

    /// Answers whatever popup is open, until none is. The player reads the news and takes every offer that
    /// costs nothing.
    void closePopups() {
        for (int turn = 0; turn < 20; ++turn) {
            State seen = driver().state();
            if (seen.alert) {
                choose("Keep playing");  // the back key asked whether to leave
                continue;
            }
            const bool popup = std::ranges::any_of(
                seen.screens, [](const std::string& path) { return path.starts_with("Screens.Popups."); });
            if (!popup && seen.button(kShop)) return;
            // A popup, a dialog of the park's events or a screen on the way: once it has come in, the player
            // takes what it offers, and leaves by the back key what offers nothing for free.
            settle();
            seen = driver().state();
            const auto world = std::ranges::find_if(seen.buttons, [](const State::Button& button) {
                return button.name.starts_with("bt_restart");
            });
            if (world != seen.buttons.end()) {
                noteProgress();
                driver().tap({world->x, world->y});
                settle();
                rebooted_ = true;
                continue;
            }
            const auto answer =
                std::ranges::find_if(kAnswers, [&](std::string_view name) { return seen.button(name); });
            if (answer != kAnswers.end()) {
                choose(*answer);
            } else {
                goBack();
            }
        }
        FAIL() << "the park does not come back";
    }

    // The park's events.

    template <class Figure>
    std::shared_ptr<Figure> figure() {
        for (const auto& builder : park().scrollableGrid().model().builders()) {
            if (auto found = std::dynamic_pointer_cast<Figure>(builder)) return found;
        }
        return nullptr;
    }
    /// Taps the figure until it answers, and answers whether it did. A building in front of it takes the taps
    /// on what it covers, and a coin lying on the park takes every tap until it flies to the counter, so the
    /// player tries other points of the figure, and then tries again once the coins have gone.
    bool tapFigure(const Pickable& figure, const std::function<bool()>& answered) {
        for (int round = 0; round < 2; ++round) {
            if (round > 0) driver().wait(kTokenLife);
            for (const double up : {12, 20, 4, 28}) {
                park().scrollableGrid().controller().transitionContentTo(
                    park().scrollableGrid().model().getBuilderWorldPosition(figure), {.time = 0});
                driver().wait(1);
                driver().tap(onScreen(figure.position()) + Vec2{0, -up});
                settle();
                if (answered()) return true;
                const State seen = driver().state();
                if (std::ranges::any_of(seen.buildings, &State::Building::selected)) goBack();
                if (!seen.button(kShop)) closePopups();  // what the building in front offered
            }
        }
        return false;
    }
    bool findAsks() {
        return shows("Please, help me find the");
    }

    void answerEvents() {
        if (const auto decision = figure<GameEventDecision>()) {
            const auto opened = [&] {
                return std::ranges::count(driver().state().screens, ContentDecision::kPath) > 0;
            };
            // The buttons that are not the park's own are the answers; the player takes turns with them.
            std::vector<State::Button> answers;
            if (tapFigure(*decision, opened)) {
                std::ranges::copy_if(
                    driver().state().buttons, std::back_inserter(answers),
                    [](const State::Button& button) { return !button.name.starts_with("bt_"); });
            }
            if (!answers.empty()) {
                const auto answer = answers.begin() + decisions_ % std::ssize(answers);
                choose(answer->name);
                ++decisions_;
                if (offers("OK")) choose("OK");
            }
        }
        if (const auto find = figure<GameEventFind>()) {
            if (tapFigure(*find, [&] { return findAsks(); })) {
                const State seen = driver().state();
                for (const State::Building& building : seen.buildings) {
                    const BuildingConfig* kind = game().catalog.find(building.id);
                    const std::string name(kind ? kind->prettyName : castleName(1));
                    if (seen.shows(name)) {
                        // A coin that the find or a collection dropped there takes the first tap.
                        for (int turn = 0; turn < 2 && findAsks(); ++turn) {
                            if (turn > 0) driver().wait(kTokenLife);
                            tap(building.uniqueId);
                            settle();
                        }
                        EXPECT_FALSE(findAsks()) << "the find is not answered on day " << day();
                        ++finds_;
                        break;
                    }
                }
            }
        }
        const auto state = driver().state();
        if (const auto* news = state.button("bt_messages_notpressed");
            news && news->x > 0 && news->x < state.screen.right) {
            driver().tap({news->x, news->y});
            settle();
            ++news_;
            closePopups();
        }
    }

    void popBalloons() {
        std::vector<engine::Node*> balloons;
        const std::function<void(engine::Node&)> search = [&](engine::Node& node) {
            if (dynamic_cast<PartyBalloon*>(&node)) balloons.push_back(&node);
            if (auto* group = dynamic_cast<engine::Group*>(&node)) {
                for (const auto& child : group->children()) search(*child);
            }
        };
        search(park());
        const State::Screen screen = driver().state().screen;
        for (engine::Node* balloon : balloons) {
            const Vec2 at = balloon->localToContent(Vec2{0, -5});
            if (at.x < screen.left + 10 || at.x > screen.right - 10 || at.y < screen.top + 60 ||
                at.y > screen.bottom - 10)
                continue;
            const double before = coinsOwned();
            driver().tap(at);
            if (coinsOwned() > before) ++balloons_;
        }
    }

    // The buildings.

    /// Taps every balloon that asks for the player: coins, an opening, a start, a repair, a finished upgrade.
    void tend() {
        const State seen = driver().state();
        const bool wasRebooted = rebooted_;
        for (const State::Building& building : seen.buildings) {
            if (rebooted_ != wasRebooted) return;  // that park is gone
            if (building.state == "build") continue;
            const std::string_view icon = balloonOf(building.uniqueId);
            if (icon == "icon_coin" || icon == "icon_alert" || icon == "icon_play" || icon == "icon_fix") {
                if (icon == "icon_fix") ++repairs_;
                lookAt(building.uniqueId);
                driver().wait(50);
                tap(pageOf(building.uniqueId).balloon()->button());
                settle();
                if (!game().stacks.popups->isEmpty()) closePopups();
            }
        }
    }

    // Spending.

    struct Wish {
        const BuildingConfig* item = nullptr;  ///< null for the castle's upgrade
        double cost = 0;
    };

    /// The cheapest thing for coins that the park can still take: the castle's next level or a new building.
    std::optional<Wish> nextWish(const State& seen) {
        std::optional<Wish> best;
        const auto consider = [&](Wish wish) {
            if (!best || wish.cost < best->cost) best = wish;
        };
        const int castle = castleLevel(seen);
        if (castle < kMaxCastleLevel) consider({nullptr, castleLevelInfo(castle).upgrade->cost});
        const int level = seen.level;
        for (const auto& kinds : {game().catalog.rides(), game().catalog.stands()}) {
            for (const BuildingConfig& item : kinds) {
                const Amount price = item.buildCost();
                if (price.credit != kCreditSoftCurrency || item.unlockXPLevel > level ||
                    owned(item.id, seen) >= item.maxAmount(castle) || noRoom_.contains(item.id))
                    continue;
                consider({&item, price.quantity});
            }
        }
        return best;
    }

    void spend() {
        for (int turn = 0; turn < 40; ++turn) {
            buyHouses();
            const State seen = driver().state();
            const std::optional<Wish> wish = nextWish(seen);
            // Saves for it, and waits for a builder.
            if (!wish || wish->cost > credit(seen, kCreditSoftCurrency) || freeWorkers() == 0) return;
            if (!wish->item) {
                if (stateOf(kCastle) != "idle") return;
                upgradeCastle();
            } else if (!buy(*wish->item)) {
                noRoom_.insert(wish->item->id);
            } else if (wish->item->buildTimeInSeconds <= 60) {
                // Worth waiting for.
                jump(wish->item->buildTimeInSeconds + 1);
                tend();
            }
        }
    }

    void buyHouses() {
        const BuildingConfig& house = game().catalog.workerHouse();
        for (int turn = 0; turn < 5 && !noRoom_.contains(house.id); ++turn) {
            const State seen = driver().state();
            const int houses = owned(house.id, seen);
            if (houses >= house.maxAmount(castleLevel(seen)) ||
                house.buildCost(houses).quantity > credit(seen, kCreditHardCurrency))
                return;
            if (!buy(house)) noRoom_.insert(house.id);
        }
    }

    std::optional<Vec2> upgradeButton() {
        for (const State::Button& button : driver().state().buttons) {
            if (button.name.starts_with("upgrade:")) return Vec2{button.x, button.y};
        }
        return std::nullopt;
    }

    void upgradeCastle() {
        // A tap may land on a coin that is flying to the counter.
        for (int turn = 0; turn < 3 && !upgradeButton(); ++turn) {
            tap(kCastle);
            driver().waitUntil([&] { return upgradeButton().has_value(); }, 1000);
        }
        const std::optional<Vec2> upgrade = upgradeButton();
        ASSERT_TRUE(upgrade) << "the castle offers no upgrade";
        driver().tap(*upgrade);
        settle();
        closePopups();
        goBack();
        closePopups();
    }

    /// Through the shop, by touch. Answers whether the building now stands in the park.
    bool buy(const BuildingConfig& item) {
        const int before = owned(item.id);
        driver().tapButton(kShop);
        settle();
        choose(item.type == BuildingType::ProductiveLite ? "Stands" : "Rides");
        const auto cell = [&]() -> std::optional<Vec2> {
            for (const auto& text : driver().state().texts) {
                if (text.text == item.prettyName && text.x > 40 && text.x < 440 && text.y > 90)
                    return Vec2{text.x, kCellsRow};
            }
            return std::nullopt;
        };
        for (int turn = 0; turn < 6 && !cell(); ++turn) {
            driver().tap(kLeftArrow);
            settle();
        }
        for (int turn = 0; turn < 6 && !cell(); ++turn) {
            driver().tap(kRightArrow);
            settle();
        }
        const std::optional<Vec2> at = cell();
        if (!at) {
            ADD_FAILURE() << "the shop shows no " << item.prettyName;
            leaveShop();
            return false;
        }
        driver().tap(*at);
        settle();
        if (!game().stacks.shop->isEmpty()) {
            // The park has no room for it.
            closePopups();
            leaveShop();
            return false;
        }
        const State seen = driver().state();
        const auto placed = std::ranges::find(seen.buildings, "build", &State::Building::state);
        if (placed == seen.buildings.end()) return false;
        accept(placed->uniqueId);
        settle();
        closePopups();
        if (owned(item.id) > before && shown(placed->uniqueId, driver().state())->state != "build")
            return true;
        driver().back();  // where it stands it does not fit
        settle();
        return false;
    }

    void leaveShop() {
        for (int turn = 0; turn < 5 && !game().stacks.shop->isEmpty(); ++turn) goBack();
    }

    // A visit.

    void visit() {
        closePopups();
        tend();
        jump(60);  // the rides that were emptied fill again
        closePopups();
        tend();
        answerEvents();
        closePopups();
        spend();
        popBalloons();
        closePopups();
        noteProgress();
    }

    void noteProgress() {
        const State seen = driver().state();
        const double today = (seen.time - start_) / kDay;
        if (!rebooted_) houses_ = owned(game().catalog.workerHouse().id, seen);
        while (std::ssize(levelDays_) < seen.level) levelDays_.push_back(today);
        if (!rebooted_) {
            while (std::ssize(castleDays_) < castleLevel(seen)) castleDays_.push_back(today);
        }
    }

    void comeBackLater() {
        jump(kBetweenVisits);
        closePopups();
    }

    void report() {
        for (std::size_t level = 0; level < levelDays_.size(); ++level)
            std::cout << fmt::format("player level {} on day {:.2f}\n", level + 1, levelDays_[level]);
        for (std::size_t level = 0; level < castleDays_.size(); ++level)
            std::cout << fmt::format("castle level {} on day {:.2f}\n", level + 1, castleDays_[level]);
        std::cout << fmt::format(
            "day {:.2f}; decisions {}, finds {}, news {}, repairs {}, balloons {}, houses {}\n", day(),
            decisions_, finds_, news_, repairs_, balloons_, houses_);
    }

    /// The parks between the chapters, in their order: each chapter begins from the park the one before it
    /// ends as.
    static constexpr std::string_view kThirdCastle = "third-castle";
    static constexpr std::string_view kFifthCastle = "fifth-castle";
    static constexpr std::string_view kSecondWeek = "second-week";
    static constexpr std::string_view kSixthCastle = "sixth-castle";
    static constexpr std::string_view kNextWorld = "next-world";

    double start_ = 0;
    std::set<std::string_view> noRoom_;
    std::vector<double> levelDays_;
    std::vector<double> castleDays_;
    bool rebooted_ = false;
    int decisions_ = 0;
    int finds_ = 0;
    int news_ = 0;
    int repairs_ = 0;
    int balloons_ = 0;
    int houses_ = 0;
};

// The whole game, from the tutorial to the reboot and on in the next world, in chapters that run side by
// side.

TEST_F(WholeGame, FromTheTutorialToTheThirdCastle) {
    beginAsANewPlayer();
    finishTutorial();
    closePopups();
    EXPECT_THAT(driver().state().buildings,
                testing::Contains(testing::Field(&State::Building::id, "lollipop_wheel")));
    playUntilTheCastleHas(3);
    EXPECT_GE(std::ranges::count_if(levelDays_, [](double day) { return day < 1; }), 4) << "the first day";
    endAs(kThirdCastle);
}

TEST_F(WholeGame, FromTheThirdCastleToTheFifth) {
    beginFrom(kThirdCastle);
    playUntilTheCastleHas(5);
    endAs(kFifthCastle);
}

TEST_F(WholeGame, FromTheFifthCastleThroughTheFirstWeek) {
    beginFrom(kFifthCastle);
    playUntil([&] { return day() >= 7; });
    EXPECT_EQ(levelDays_.size(), 12U) << "every player level within a week";
    endAs(kSecondWeek);
}

TEST_F(WholeGame, FromTheSecondWeekToTheSixthCastle) {
    beginFrom(kSecondWeek);
    playUntilTheCastleHas(6);
    endAs(kSixthCastle);
}

TEST_F(WholeGame, FromTheSixthCastleToTheRebootWithinAMonth) {
    beginFrom(kSixthCastle);
    while (!rebooted_ && day() < 40) {
        visit();
        comeBackLater();
        noRoom_.clear();
    }
    report();
    ASSERT_TRUE(rebooted_);
    EXPECT_LE(day(), 30);
    EXPECT_EQ(levelDays_.size(), 12U);
    EXPECT_EQ(castleDays_.size(), 7U);
    EXPECT_EQ(houses_, 5);
    EXPECT_EQ(game().castle.level(), 1);
    EXPECT_NE(game().castle.world(), 1);
    endAs(kNextWorld);
}

TEST_F(WholeGame, InTheNextWorldStartsAfreshAndGrows) {
    beginFrom(kNextWorld);
    EXPECT_EQ(game().castle.level(), 1);
    EXPECT_NE(game().castle.world(), 1);
    for (int visits = 0; visits < 4; ++visits) {
        visit();
        comeBackLater();
    }
    EXPECT_GE(driver().state().level, 3);
    EXPECT_EQ(castleLevel(), 2);
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
