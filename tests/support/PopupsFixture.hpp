/*
 * Drives popups through the driver and reads back what the screen state shows. choose() and
 * goBack() let everything come to rest before they return, so a check made right after them sees
 * the finished screen. Analytics go to a recording sink that the prepare hook adds to the engine's
 * plugins.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/BuildingsFixture.hpp"
#include "support/DebugAds.hpp"
#include "support/RecordingSinks.hpp"

namespace taffyton::test {

/// Plays the popups by touch, and keeps the analytics hits.
class PopupsFixture : public BuildingsFixture {
protected:
    static constexpr std::string_view kClose = "bt_close_notpressed";

    PopupsFixture() {
        // The hook reads `analytics` when it runs. That member has its value before this body
        // starts, though it is declared last.
        options.prepare = [this](engine::Engine& engine) {
            engine.plugins.add<qz::AnalyticsSink>(analytics);
        };
    }

    void choose(std::string_view button) {
        driver().tapButton(button);
        settle();
    }
    void goBack() {
        driver().back();
        settle();
    }

    bool shows(std::string_view text) { return driver().state().shows(text); }
    bool offers(std::string_view button) { return driver().state().button(button) != nullptr; }
    qz::QZContentStack& popups() { return *game().stacks.popups; }
    /// The last words of the open popups' paths, from the bottom up.
    std::vector<std::string> openPopups() {
        std::vector<std::string> names;
        for (const std::string& path : driver().state().screens) {
            // Keeps what follows the last dot: "Screens.Popups.Shop.Offer" gives "Offer". Paths
            // outside the popups are left out.
            if (path.starts_with("Screens.Popups.")) names.push_back(path.substr(path.rfind('.') + 1));
        }
        return names;
    }

    const std::shared_ptr<qz::test::RecordingAnalytics> analytics =
        std::make_shared<qz::test::RecordingAnalytics>();
};

}  // namespace taffyton::test
