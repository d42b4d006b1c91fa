#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/contents/QZContentLoading.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/GameFixture.hpp"
#include "support/Motion.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton::test {

/// The game of a player who has finished the tutorial, with no party balloons to get in the way of taps and
/// no breakdowns in the years that a test may jump.
class ParkFixture : public GameFixture {
protected:
    /// The tween that slides a building's panel in and out.
    static constexpr std::string_view kPanelSlide = "enter";

    ParkFixture() {
        documents.write("currenttutorial.json", "{}");
        options.game.tuningOverride =
            R"({"PartyBalloons": {"maxLimit": 0}, "BreakEventConfig": {"breakFrequencyInHours": 1e9}})";
    }

    /// The park screen. Waits out the loading screen, also after a restart.
    ContentGame& park() {
        const auto find = [this] { return game().stacks.main->peekContent<ContentGame>(); };
        if (!driver().waitUntil([&] { return find() != nullptr; }, 6000))
            throw std::runtime_error("the park did not appear");
        return *find();
    }

    /// Whether a lock over a whole stack holds the touches: that of a screen while it comes or goes, or the
    /// white-out that hides the change to a new park.
    bool touchesLocked() { return touchesLocked(driver()); }
    static bool touchesLocked(playtest::Driver& game) { return touchesLocked(game.game()); }
    static bool touchesLocked(Game& game) {
        const ContentStacks& stacks = game.stacks;
        const auto isLock = [](const engine::NodePtr& child) {
            return dynamic_cast<const qz::TouchLock*>(child.get()) != nullptr;
        };
        return std::ranges::any_of(
            std::array{stacks.main, stacks.ui, stacks.popups, stacks.shop, stacks.shopPopups},
            [&](const auto& stack) { return std::ranges::any_of(stack->children(), isLock); });
    }
    /// Whether something is on its way: the loading screen, a screen that comes or goes, the white-out of a
    /// new park, a building's panel that slides, a page that glides to its place.
    bool inMotion() { return inMotion(driver()); }
    static bool inMotion(playtest::Driver& game) { return inMotion(game.engine(), game.game()); }
    static bool inMotion(const engine::Engine& engine, Game& game) {
        const engine::Group& stage = engine.display.stage();
        return touchesLocked(game) || qz::test::inMotion(stage) ||
               qz::test::anyBelow(stage, [](const engine::Node& node) {
                   // The loading screen goes by itself, and a screen that runs and is not yet, or no longer,
                   // active comes or goes.
                   if (dynamic_cast<const qz::QZContentLoading*>(&node) != nullptr) return true;
                   if (const auto* screen = dynamic_cast<const ContentBase*>(&node))
                       return screen->gameObject_state() == qz::LifeState::Alive && !screen->isActive();
                   const auto* panel = dynamic_cast<const BuildingHud*>(&node);
                   return panel != nullptr && panel->hasTransition(kPanelSlide);
               });
    }
    /// Waits until nothing has been in motion for a whole frame, as what comes to rest may set something
    /// going on the next, and throws when something still moves after `limitMs`: long enough for the
    /// white-out of a new park.
    void settle(double limitMs = 12'000) { settle(driver(), limitMs); }
    static void settle(playtest::Driver& game, double limitMs = 12'000) {
        int stillFor = 0;
        const bool settled = game.waitUntil(
            [&] {
                stillFor = inMotion(game) ? 0 : stillFor + 1;
                return stillFor > 1;
            },
            limitMs);
        if (!settled) throw std::runtime_error(fmt::format("the screens still moved after {} ms", limitMs));
    }

    /// Runs frames until `condition` holds, and throws, naming `what` it waited for, when it still does not
    /// after `limitMs`.
    void waitFor(std::string_view what, const std::function<bool()>& condition, double limitMs = 5000) {
        if (!driver().waitUntil(condition, limitMs))
            throw std::runtime_error(fmt::format("still waiting for {} after {} ms", what, limitMs));
    }

    /// The tutorial's layer over the game, once the park has made it.
    TutorialOverlay& overlay() {
        const bool started =
            driver().waitUntil([this] { return game().tutorial.overlay() != nullptr; }, 8000);
        if (!started) throw std::runtime_error("the park did not appear");
        return *game().tutorial.overlay();
    }
    bool isRunning() { return overlay().isRunning(); }
    /// Whether the tutorial lights something to tap, as the driver's state tells it.
    bool awaitsTap() {
        const TutorialOverlay& tutorial = overlay();
        const auto target = tutorial.focusedTarget();
        return tutorial.focusedBuilding() || (target && !target->isRemoved());
    }
    /// Taps what the tutorial waits for, `limit` times at most or until it ends, and answers the taps made.
    /// `beforeTap` runs once before each tap; the tap then goes where the target is after it. Each tap must
    /// be taken, and what it sets going must come to rest, before the next.
    int tapWhatIsLit(int limit = 200, const std::function<void(int taps)>& beforeTap = {}) {
        overlay();
        int taps = 0;
        int prepared = -1;
        while (taps < limit) {
            // Between two of its steps the tutorial may wait for nothing a while, as a building rises.
            if (!driver().waitUntil([this] { return !isRunning() || awaitsTap(); }, 30'000)) break;
            playtest::State state = driver().state();
            if (state.tutorial && state.tutorial->target && beforeTap && prepared < taps) {
                prepared = taps;
                beforeTap(taps);
                state = driver().state();
            }
            if (!state.tutorial) break;
            if (!state.tutorial->target) continue;
            const auto target = overlay().focusedTarget();
            driver().tap({state.tutorial->target->x, state.tutorial->target->y});
            ++taps;
            if (!driver().waitUntil([&] { return !isRunning() || overlay().focusedTarget() != target; },
                                    3000))
                throw std::runtime_error(fmt::format("the tutorial did not take tap {}", taps));
            settle();
        }
        return taps;
    }

    /// Adds a building to the saved park and answers its unique id. It stands there once the park is spawned:
    /// call this before the first `park()`, or restart.
    int saveBuilding(std::string_view id, Tile position, BuildingState state = BuildingState::Idle) {
        const int uniqueId = game().savedBuildings.len() + 1;
        game().savedBuildings.assign(uniqueId, {.type = game().catalog.find(id)->type,
                                                .id = std::string(id),
                                                .position = position,
                                                .initialState = state});
        return uniqueId;
    }

    /// Where a point of the world, or the middle of a tile, is on the screen now.
    engine::Vec2 onScreen(engine::Vec2 worldPoint) {
        return park().scrollableGrid().content().localToContent(worldPoint);
    }
    engine::Vec2 onScreen(Tile tile) {
        return onScreen(park().scrollableGrid().model().getWorldCoordinatesFromGridPosition(tile));
    }

    /// Touches down, passes the threshold at which a touch becomes a drag, and then drags on by `distance`.
    void pan(engine::Vec2 distance, engine::Vec2 from = {240, 160}) {
        const engine::Vec2 handedOver = from + engine::Vec2{8, 0};
        driver().press(from);
        driver().move(handedOver);
        driver().move(handedOver + distance);
        driver().release(handedOver + distance);
    }
};

}  // namespace taffyton::test
