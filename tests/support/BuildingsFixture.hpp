#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/ParkFixture.hpp"
#include "taffyton/buildings/Balloon.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/game/ParkSelection.hpp"

namespace taffyton::test {

/// Plays the park's buildings by touch. They are named by their unique ids, which outlast restarts.
class BuildingsFixture : public ParkFixture {
protected:
    static constexpr int kCastle = 0;
    static constexpr double kYear = 365 * 86'400;
    /// Three plots for rides that a new park has free.
    static constexpr Tile kLeftPlot{-6, -12};
    static constexpr Tile kRightPlot{-12, -6};
    static constexpr Tile kFrontPlot{-6, -6};

    Building& building(int uniqueId) {
        park();
        const auto all = context().park.all();
        const auto found = std::ranges::find(all, uniqueId, &Building::uniqueId);
        if (found == all.end()) throw std::runtime_error("no such building");
        return **found;
    }
    Producer& producer(int uniqueId) { return dynamic_cast<Producer&>(building(uniqueId)); }
    BuildingMainGroup& pageOf(int uniqueId) { return *building(uniqueId).getMainGroupIfExists(); }
    std::string_view stateOf(int uniqueId) { return nameOf(building(uniqueId).state()); }
    std::string_view balloonOf(int uniqueId) {
        const Balloon* balloon = pageOf(uniqueId).balloon();
        return balloon ? balloon->iconName() : "";
    }

    double balance(std::string_view credit = kCreditSoftCurrency) {
        return context().credits.getCredits(credit);
    }
    void setBalance(Amount amount) { context().credits.setCredits(amount.credit, amount.quantity); }
    std::size_t freeWorkers() { return context().park.freeWorkerHouses().size(); }

    /// Moves the wall clock, and waits until every building has seen that.
    void jump(double seconds) {
        driver().jumpClock(seconds);
        driver().wait(1100);
    }
    /// Kills the game and starts it again that much later, as far as the first tick of every clock.
    void restart(double secondsAway = 0) {
        driver().crashAndRestart(secondsAway);
        park();
        jump(0);
    }

    /// Closes the notice of damaged saves, or any popup with an OK button, as the player does.
    void closeNotice() {
        settle();
        driver().tapButton("OK");
        settle();
    }

    /// Waits until the panel of the selected building has slid in.
    void awaitPanel() {
        waitFor("the building's panel", [this] { return park().selection().buildingHud() != nullptr; });
        settle();
    }

    /// Brings the building to the middle of the screen, and answers where its anchor is.
    engine::Vec2 lookAt(int uniqueId) {
        park().scrollableGrid().controller().transitionContentTo(pageOf(uniqueId).position(), {.time = 0});
        driver().wait(1);
        return pageOf(uniqueId).localToContent();
    }
    void tap(int uniqueId) { driver().tap(lookAt(uniqueId) + engine::Vec2{0, 10}); }
    void tap(const engine::Node& button) { driver().tap(button.localToContent()); }
    void tapBalloon(int uniqueId) {
        lookAt(uniqueId);
        driver().wait(300);
        tap(pageOf(uniqueId).balloon()->button());
    }
    /// Drags a selected building, by a little more than it takes.
    void drag(int uniqueId, Tile to) {
        if (building(uniqueId).position() == to) return;  // which would be a tap
        const engine::Vec2 from = lookAt(uniqueId);
        const engine::Vec2 end = from + (onScreen(to) - from) * 1.02;
        driver().press(from);
        driver().move(end);
        driver().release(end);
    }

    /// Closes the popups, and answers the path of the one that was on top; nothing when there was none.
    std::string dismissPopup() {
        driver().wait(50);
        const std::vector<std::string> screens = driver().state().screens;
        const bool isPopup = screens.back().starts_with("Screens.Popups.");
        game().stacks.popups->popAllContents();
        return isPopup ? screens.back() : "";
    }

    /// Does what the shop does, and waits for the build buttons. Answers the unique id.
    int place(std::string_view id) {
        park();
        context().park.place(*game().catalog.find(id), false);
        driver().wait(600);
        return game().savedBuildings.len() + 1;
    }
    void accept(int uniqueId) {
        lookAt(uniqueId);
        tap(pageOf(uniqueId).buildButtons()->acceptButton());
    }
    int buy(std::string_view id, Tile at) {
        const int uniqueId = place(id);
        drag(uniqueId, at);
        accept(uniqueId);
        return uniqueId;
    }
};

}  // namespace taffyton::test
