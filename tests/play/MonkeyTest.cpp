#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/BuildingsFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/park/FreeSpots.hpp"

namespace taffyton::test {
namespace {

using engine::Vec2;

/// The number of actions of each run, which `TAFFYTON_MONKEY_ACTIONS` may raise, and their seed.
long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

enum class Start { FreshInstall, MiddlingPark, FullPark };

/// A button of the choice of the next park after a reboot.
bool isWorldChoice(const playtest::State::Button& button) {
    return button.name.starts_with("bt_restart");
}

std::ostream& operator<<(std::ostream& out, Start start) {
    constexpr std::array kNames{"a fresh install", "a middling park", "a full park"};
    return out << kNames.at(static_cast<std::size_t>(start));
}

/// Seeded random taps, drags, back keys, suspends, restarts and clock jumps, each followed by what a player
/// must always find: no error, and a park that the back key or a visible button leads back to.
class Monkey : public BuildingsFixture, public testing::WithParamInterface<Start> {
protected:
    Monkey() {
        // Breakdowns and balloons stay on: the monkey plays the whole game.
        options.game.tuningOverride = "{}";
        if (GetParam() == Start::FreshInstall)
            std::filesystem::remove(documents.path() / "currenttutorial.json");
    }

    void prepare() {
        if (GetParam() == Start::MiddlingPark) {
            saveBuilding("gingerbread_house", kLeftPlot);
            saveBuilding("swing_pie", kRightPlot, BuildingState::Producing);
            saveBuilding("stand_hotdog", kFrontPlot, BuildingState::Building);
            setBalance(coins(5000));
            setBalance(gems(50));
            restart();
        } else if (GetParam() == Start::FullPark) {
            fillPark();
        }
        park();
    }

    /// Every ride and stand that the largest park may hold, and the worker houses.
    void fillPark() {
        setBalance({kCentralBuildingLevel, kMaxCastleLevel});
        setBalance(coins(1'000'000));
        setBalance(gems(1000));
        restart();
        Isometric& model = park().scrollableGrid().model();
        const TileRange area = usableSquare(castleLevelInfo(kMaxCastleLevel).gridSize);
        for (const auto& kinds : {game().catalog.stands(), game().catalog.shopBuildings()}) {
            for (const BuildingConfig& kind : kinds) {
                const Shape shape = Shape::square(sizeOf(kind.type));
                for (int count = 0; count < kind.maxAmount(kMaxCastleLevel); ++count) {
                    const auto spot = nearestFreeSpot(model, shape, area, {});
                    if (!spot) break;
                    model.insertBuilder(std::make_shared<Builder>(
                        BuilderConfig{.position = *spot, .shape = shape, .occupiesTiles = true}));
                    saveBuilding(kind.id, *spot);
                }
            }
        }
        restart();
    }

    /// A failure names the run's seed and how far it had come.
    [[nodiscard]] std::string where() const {
        return fmt::format("seed {}, action {}: {}", seed, action, last);
    }

    void act(std::mt19937& random) {
        const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        const auto pointIn = [&] {
            return Vec2{static_cast<double>(random() % 480), static_cast<double>(random() % 340) - 20};
        };
        const int choice = static_cast<int>(random() % 100);
        const playtest::State state = choice < 50 ? driver().state() : playtest::State{};
        if (choice < 20 && state.tutorial && state.tutorial->target) {
            last = "tap the tutorial's target";
            driver().tap({state.tutorial->target->x, state.tutorial->target->y});
        } else if (choice < 35 && !state.buttons.empty()) {
            const auto& button = state.buttons.at(random() % state.buttons.size());
            last = "tap " + button.name;
            driver().tap({button.x, button.y});
        } else if (choice < 50 && !state.buildings.empty()) {
            const auto& building = state.buildings.at(random() % state.buildings.size());
            last = "tap building " + building.id;
            driver().tap({building.x, building.y});
        } else if (choice < 60) {
            last = "tap anywhere";
            driver().tap(pointIn());
        } else if (choice < 70) {
            last = "drag";
            const Vec2 from = pointIn();
            const Vec2 to = pointIn();
            driver().press(from);
            for (int step = 1; step <= 3; ++step) driver().move(from + (to - from) * (step / 3.0));
            driver().release(to);
        } else if (choice < 80) {
            last = "back";
            driver().back();
        } else if (choice < 84) {
            last = "suspend";
            driver().suspend();
            if (chance(30))
                driver().jumpClock(static_cast<double>(random() % 86'400) * (chance(30) ? -1 : 1));
            driver().resume();
        } else if (choice < 86) {
            // Also with the clock set back while the game was away.
            const double away = static_cast<double>(random() % 3600) * (chance(20) ? -1 : 1);
            last = fmt::format("restart {:+}", away);
            if (chance(50)) {
                driver().restart(away);
            } else {
                driver().crashAndRestart(away);
            }
            park();
            expectSoundPark();
        } else if (choice < 92) {
            const double seconds = static_cast<double>(random() % 172'800) * (chance(30) ? -1 : 1);
            last = fmt::format("clock {:+}", seconds);
            driver().jumpClock(seconds);
        } else {
            last = "wait";
            driver().wait(static_cast<double>(random() % 2000));
        }
        if (driver().hasExited()) {
            last += ", then the game was left and opened again";
            driver().restart();
        }
    }

    bool isInPark() {
        const ContentStacks& stacks = game().stacks;
        return stacks.main->peekContent<ContentGame>() != nullptr && stacks.popups->isEmpty() &&
               stacks.shop->isEmpty() && stacks.shopPopups->isEmpty() && !driver().state().alert &&
               !touchesLocked();
    }

    /// Back keys, and close buttons where the back key is not taken, until the park is bare.
    void backToThePark() {
        // A lesson that the tutorial begins on the way takes its own taps, and leaves the popups as they
        // were.
        for (int tries = 0, lessonTaps = 0; tries < 12 && lessonTaps < 40 && !isInPark(); ++tries) {
            const playtest::State state = driver().state();
            if (state.alert) {
                // The question whether to leave, or a notice with one button.
                const auto& buttons = state.buttons;
                const auto stay = std::ranges::find(buttons, "Keep playing", &playtest::State::Button::name);
                const auto& button = stay != buttons.end() ? *stay : buttons.at(0);
                driver().tap({button.x, button.y});
            } else if (state.tutorial && state.tutorial->target) {
                // The tutorial holds the back key, and leads on through what it lights.
                driver().tap({state.tutorial->target->x, state.tutorial->target->y});
                --tries;
                ++lessonTaps;
            } else if (const auto world = std::ranges::find_if(state.buttons, isWorldChoice);
                       world != state.buttons.end()) {
                // The choice of the next park has no way out but a choice; the fade to the new park and
                // back takes every touch.
                driver().tap({world->x, world->y});
            } else if (touchesLocked()) {
                // A screen that comes or goes, or the fade to a new park, takes every touch meanwhile.
                driver().waitUntil([&] { return !touchesLocked(); }, 9000);
            } else if (tries % 3 == 2 && state.button("bt_close_notpressed")) {
                driver().tapButton("bt_close_notpressed");
            } else {
                driver().back();
            }
            settle();
        }
        if (driver().state().tutorial) {
            const bool offers = driver().waitUntil(
                [&] {
                    const playtest::State state = driver().state();
                    return !state.tutorial || state.tutorial->target || !state.buttons.empty();
                },
                8000);
            ASSERT_TRUE(offers) << where() << ": the tutorial offers nothing to tap";
            return;
        }
        ASSERT_TRUE(isInPark()) << where() << "; the screens are "
                                << fmt::format("{}", fmt::join(driver().state().screens, ", "));
    }

    bool anySelected() {
        const auto all = context().park.all();
        return std::ranges::any_of(all, [](const Building* building) { return building->selectedMode(); });
    }

    /// And the park takes touches, once the tutorial is over: a tap on the castle selects it, or the building
    /// standing in front of it, once any action that the tap runs first (a level to claim) is done with.
    void expectBackToThePark() {
        for (int taps = 0; taps < 4 && !anySelected(); ++taps) {
            ASSERT_NO_FATAL_FAILURE(backToThePark());
            // The tutorial takes only the touches that it asks for.
            if (driver().state().tutorial) return;
            tap(kCastle);
            driver().waitUntil([&] { return anySelected(); }, 1000);
        }
        ASSERT_TRUE(anySelected()) << where();
        driver().back();
        settle();
        ASSERT_NO_FATAL_FAILURE(backToThePark());
    }

    /// The park as loaded from its saves: every saved building in its place, and nothing that takes up its
    /// tiles, the castle and scenery included, sharing one with another.
    void expectSoundPark() {
        std::map<int, const Building*> loaded;
        for (const Building* building : context().park.all()) loaded.emplace(building->uniqueId(), building);
        for (int uniqueId = 1; uniqueId <= game().savedBuildings.len(); ++uniqueId) {
            const SavedBuilding* saved = game().savedBuildings.find(uniqueId);
            if (!saved || saved->type == BuildingType::Decoration) continue;
            const auto found = loaded.find(uniqueId);
            if (found == loaded.end()) {
                ADD_FAILURE() << where() << ": " << saved->id << " " << uniqueId << " is not in the park";
            } else {
                EXPECT_EQ(saved->position, found->second->position()) << where() << ", " << saved->id;
            }
        }
        std::map<std::pair<int, int>, const Builder*> taken;
        const auto nameOf = [](const Builder* builder) {
            const auto* building = dynamic_cast<const Building*>(builder);
            return building ? fmt::format("{} {}", building->id(), building->uniqueId()) : "scenery";
        };
        for (const BuilderPtr& builder : park().scrollableGrid().model().builders()) {
            if (!builder->occupiesTiles() && !dynamic_cast<const Building*>(builder.get())) continue;
            for (const Tile tile : builder->tiles()) {
                const auto [place, isNew] = taken.emplace(std::pair{tile.row, tile.col}, builder.get());
                EXPECT_TRUE(isNew) << where() << ": " << nameOf(builder.get()) << " stands on "
                                   << nameOf(place->second) << " at " << tile.row << ", " << tile.col;
            }
        }
        expectSavedParkApart();
    }

    /// The saves as they are now, whatever is on the screen: no two of their buildings, or scenery that keeps
    /// buildings off, on one tile, nor on the castle's.
    void expectSavedParkApart() {
        std::map<std::pair<int, int>, std::string> taken;
        const auto cover = [&](const std::vector<Tile>& tiles, const std::string& name) {
            for (const Tile tile : tiles) {
                const auto [place, isNew] = taken.emplace(std::pair{tile.row, tile.col}, name);
                EXPECT_TRUE(isNew) << where() << ": the saves put " << name << " on " << place->second
                                   << " at " << tile.row << ", " << tile.col;
            }
        };
        for (const Building* building : context().park.all()) {
            if (!building->config()) cover(building->tiles(), "the castle");
        }
        for (int uniqueId = 1; uniqueId <= game().savedBuildings.len(); ++uniqueId) {
            const SavedBuilding* saved = game().savedBuildings.find(uniqueId);
            if (!saved) continue;
            const std::string name = fmt::format("{} {}", saved->id, uniqueId);
            if (saved->type != BuildingType::Decoration) {
                cover(Shape::square(sizeOf(saved->type)).tilesAt(saved->position), name);
            } else if (const DecorationConfig* kind = findDecoration(saved->id);
                       kind && kind->occupiesTiles) {
                cover(Shape::rectangle(kind->rows, kind->cols, kind->reach).tilesAt(saved->position), name);
            }
        }
    }

    std::array<std::string, 10> history;
    long seed = 0;
    long action = 0;
    long done = 0;
    std::string last = "the start";
};

TEST_P(Monkey, PlaysWithoutAnErrorAndAlwaysFindsItsWayBackToThePark) {
    seed = setting("TAFFYTON_MONKEY_SEED", 1);
    const long actions = setting("TAFFYTON_MONKEY_ACTIONS", 200);
    prepare();
    (void)takeErrors();
    std::mt19937 random(static_cast<unsigned>(seed) * 3 + static_cast<unsigned>(GetParam()));
    // How many actions the run carried out, also when it stops at a fault, so that runs can be added up.
    struct Tally {
        std::string start;
        const long& seed;
        const long& done;
        std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
        ~Tally() {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("%s, seed %ld: %ld actions in %.1f s\n", start.c_str(), seed, done, seconds);
            std::fflush(stdout);
        }
    } tally{testing::PrintToString(GetParam()), seed, done};
    for (action = 0; action < actions; ++action) {
        act(random);
        done = action + 1;
        history[action % history.size()] = last;
        if (done % 10'000 == 0) {
            std::printf("%s, seed %ld: %ld actions so far\n", testing::PrintToString(GetParam()).c_str(),
                        seed, done);
            std::fflush(stdout);
        }
        if (action % 10 == 9) {
            const std::vector<std::string> errors = takeErrors();
            ASSERT_TRUE(errors.empty())
                << where()
                << ", or one of the nine before it: " << fmt::format("{}", fmt::join(history, "; ")) << "\n"
                << fmt::format("{}", fmt::join(errors, "; "));
        }
        if (action % 100 == 99) {
            ASSERT_NO_FATAL_FAILURE(expectBackToThePark());
            expectSavedParkApart();
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectBackToThePark());
    driver().restart();
    park();
    expectSoundPark();
}

std::string nameOf(const testing::TestParamInfo<Start>& info) {
    constexpr std::array kNames{"FreshInstall", "MiddlingPark", "FullPark"};
    return kNames.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(From, Monkey,
                         testing::Values(Start::FreshInstall, Start::MiddlingPark, Start::FullPark), nameOf);

}  // namespace
}  // namespace taffyton::test
