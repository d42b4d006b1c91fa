#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "support/ParkFixture.hpp"
#include "support/RecordingSinks.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/screens/hud/CreditsHud.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton::test {

/// The game of a new player, and the tutorial that greets them.
class TutorialPlay : public ParkFixture {
protected:
    TutorialPlay() {
        std::filesystem::remove(documents.path() / "currenttutorial.json");
        options.prepare = [this](engine::Engine& engine) {
            engine.plugins.add<qz::AnalyticsSink>(analytics);
        };
    }

    std::string progress() { return readSave("currenttutorial.json"); }

    /// The words of a text, or of the first text within a group.
    static std::string labelOf(const engine::Node& node) {
        if (const auto* text = node.asText()) return text->text();
        if (const auto* group = node.asGroup()) {
            for (const auto& child : group->children()) {
                if (std::string label = labelOf(*child); !label.empty()) return label;
            }
        }
        return {};
    }
    /// The tutorial's line on the screen; empty when none shows.
    std::string line() { return overlay().textBox() ? labelOf(*overlay().textBox()) : ""; }

    std::vector<std::string> buildingIds() {
        std::vector<std::string> ids;
        for (const auto& building : driver().state().buildings) ids.push_back(building.id);
        return ids;
    }

    std::vector<std::string> savePointsReached() {
        std::vector<std::string> reached;
        for (const std::string& hit : analytics->hits) {
            if (hit.starts_with(kSavePointHit)) reached.push_back(hit.substr(kSavePointHit.size()));
        }
        return reached;
    }

    /// What is open on the five stacks besides the park and the credits display, as "stack: screen".
    std::vector<std::string> openScreens() {
        const ContentStacks& stacks = game().stacks;
        const std::array<std::pair<const char*, const qz::QZContentStack*>, 5> all{
            {{"main", stacks.main.get()},
             {"ui", stacks.ui.get()},
             {"popups", stacks.popups.get()},
             {"shop", stacks.shop.get()},
             {"shopPopups", stacks.shopPopups.get()}}};
        std::vector<std::string> open;
        for (const auto& [name, stack] : all) {
            for (std::size_t index = 0; index < stack->getAmountContents(); ++index) {
                const auto screen = stack->peekContent(static_cast<int>(index));
                const std::string path(stack->getPathOfContent(*screen).value_or("?"));
                const bool expected =
                    index == 0 && ((stack == stacks.main.get() && path == ContentGame::kPath) ||
                                   (stack == stacks.ui.get() && path == CreditsHud::kPath));
                if (!expected) open.push_back(fmt::format("{}: {}", name, path));
            }
        }
        return open;
    }

    /// Whatever the tutorial did, the park answers to the player again, with nothing left open over it.
    void expectPlayable() {
        // A tutorial that was finished before the start is not made at all.
        const TutorialOverlay* tutorial = game().tutorial.overlay();
        ASSERT_FALSE(tutorial && tutorial->isRunning());
        EXPECT_EQ(progress(), "{}");
        EXPECT_FALSE(context().backKey.isLocked());
        EXPECT_FALSE(park().scrollableGrid().controller().scrollLock());
        if (tutorial) {
            EXPECT_EQ(tutorial->textBox(), nullptr);
            EXPECT_EQ(tutorial->button(), nullptr);
        }
        // What was closing as the tutorial ended has time to go.
        driver().waitUntil([this] { return openScreens().empty() && !touchesLocked(); }, 3000);
        ASSERT_THAT(openScreens(), testing::IsEmpty());
        const playtest::State state = driver().state();
        driver().tap({state.screen.right - 20, state.screen.bottom - 20});
        settle();
        EXPECT_THAT(driver().state().screens, testing::Contains(std::string(ContentShopHub::kPath)));
    }

    static constexpr std::string_view kSavePointHit =
        "Game Progression/Reached Tutorial Step/introSequence - ";
    const std::shared_ptr<qz::test::RecordingAnalytics> analytics =
        std::make_shared<qz::test::RecordingAnalytics>();
};

}  // namespace taffyton::test
