#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/screens/game/ContentGame.hpp"

namespace taffyton::test {

/// The game of a player who has finished the tutorial, with no party balloons to get in the way of taps and
/// no breakdowns in the years that a test may jump.
class ParkFixture : public GameFixture {
protected:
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
    bool touchesLocked() {
        const ContentStacks& stacks = game().stacks;
        const auto isLock = [](const engine::NodePtr& child) {
            return dynamic_cast<const qz::TouchLock*>(child.get()) != nullptr;
        };
        return std::ranges::any_of(
            std::array{stacks.main, stacks.ui, stacks.popups, stacks.shop, stacks.shopPopups},
            [&](const auto& stack) { return std::ranges::any_of(stack->children(), isLock); });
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
