/*
 * Checks the order of scene events, which scene receives touches, and what loading, removing and
 * overlaying do. scenes defines three scenes that are all LoggingScene and share the fixture's
 * log, so one string from logged shows events and touches in the order they happened. Every scene
 * puts its button in the same place, so a tap at (110, 110) reveals which scene is on top. Reading
 * the log empties it, so each check covers what happened since the last one.
 */
#include "qzkivolibrary/ui/scenes/SceneManager.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/display/Shapes.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

/// Logs each event as "scene:event:params", and fills its view with a button-sized rectangle that logs
/// the touches that begin on it.
class LoggingScene final : public Scene {
public:
    // The log is held by reference and belongs to the fixture, so it has to outlive the scene.
    explicit LoggingScene(TouchFixture::Log& log) : log_(log) {}

private:
    void note(std::string_view what, const SceneEvent& event) {
        // An event without a string in its params gives null here and is logged with nothing after
        // the last colon, as in "menu:enter:".
        const auto* params = event.paramsAs<std::string>();
        log_.push_back(fmt::format("{}:{}:{}", name(), what, params != nullptr ? *params : ""));
    }
    void onCreate(const SceneEvent& event) override {
        note("create", event);
        const auto button = view()->add<engine::Rect>(engine::Size{40, 40});
        button->setPosition({100, 100});
        touches_ = button->onTouch.listen([this](const engine::TouchEvent& touch) {
            if (touch.phase == engine::TouchPhase::Began) log_.push_back(name() + ":touched");
            // Returning true claims the touch, so nothing beneath the button logs it as well.
            return true;
        });
    }
    void onEnter(const SceneEvent& event) override { note("enter", event); }
    void onExit(const SceneEvent& event) override { note("exit", event); }
    void onDestroy(const SceneEvent& event) override { note("destroy", event); }
    void onOverlayBegan(const SceneEvent& event) override {
        note("overlayBegan:" + std::string(event.name), event);
    }
    void onOverlayEnded(const SceneEvent& event) override {
        note("overlayEnded:" + std::string(event.name), event);
    }

    TouchFixture::Log& log_;
    engine::Handle touches_;
};

class SceneManagerTest : public TouchFixture {
protected:
    SceneManager& scenes() {
        auto& manager = library().scenes;
        for (const char* name : {"menu", "game", "pause"}) {
            // Defining a scene stores just the factory; the scene object is made when it is first
            // loaded or entered.
            manager.defineScene(name, [this] { return std::make_shared<LoggingScene>(log); });
        }
        return manager;
    }

    std::string logged() { return fmt::format("{}", fmt::join(takeLog(), " ")); }
};

TEST_F(SceneManagerTest, GoingToASceneCreatesItOnceAndExitsThePreviousOne) {
    auto& manager = scenes();
    manager.gotoScene("menu", {.params = std::string("first")});
    EXPECT_EQ(logged(), "menu:create:first menu:enter:first");
    EXPECT_EQ(manager.currentSceneName(), "menu");
    tap({110, 110});
    EXPECT_EQ(logged(), "menu:touched");

    // Going to the scene that is already current does nothing: it neither leaves nor enters again.
    manager.gotoScene("menu");
    EXPECT_EQ(logged(), "");
    // The new scene is created before the old one exits, and it enters last. The exit event
    // carries the params with which the old scene was entered, "first", not those of the new call.
    manager.gotoScene("game", {.params = std::string("level 2")});
    EXPECT_EQ(logged(), "game:create:level 2 menu:exit:first game:enter:level 2");
    tap({110, 110});
    EXPECT_EQ(logged(), "game:touched");

    // The scene was kept when it was left, so it enters without being created again, and its old
    // params are gone. The views group then holds one view, although two scenes are loaded.
    manager.gotoScene("menu");
    EXPECT_EQ(logged(), "game:exit:level 2 menu:enter:");
    EXPECT_EQ(manager.views().numChildren(), 1U);
    // An unknown name is refused before anything changes, so the current scene stays.
    EXPECT_THROW(manager.gotoScene("missing"), std::invalid_argument);
    EXPECT_EQ(manager.currentSceneName(), "menu");
}

TEST_F(SceneManagerTest, APreloadedSceneGetsItsViewWhenAskedOrWhenEntered) {
    auto& manager = scenes();
    // With true the scene object exists but its view does not, and these params are dropped:
    // creation waits for gotoScene and gets "now".
    manager.loadScene("game", true, {.params = std::string("early")});
    ASSERT_NE(manager.getScene("game"), nullptr);
    EXPECT_EQ(manager.getScene("game")->view(), nullptr);
    EXPECT_EQ(logged(), "");
    manager.gotoScene("game", {.params = std::string("now")});
    EXPECT_EQ(logged(), "game:create:now game:enter:now");

    // With false the view is created at once but stays hidden, so the tap still reaches the game's
    // button at the same place. Loading again does nothing, and the early params are not carried
    // over to the enter event.
    manager.loadScene("menu", false, {.params = std::string("early")});
    EXPECT_EQ(logged(), "menu:create:early");
    EXPECT_FALSE(manager.getScene("menu")->view()->isShowing());
    tap({110, 110});
    EXPECT_EQ(logged(), "game:touched");
    manager.loadScene("menu");
    EXPECT_EQ(logged(), "");
    manager.gotoScene("menu");
    EXPECT_EQ(logged(), "game:exit:now menu:enter:");

    // A scene can be removed once it is no longer current; removing the current one throws, and a
    // name that was never loaded is ignored.
    manager.removeScene("game");
    EXPECT_EQ(logged(), "game:destroy:");
    EXPECT_EQ(manager.getScene("game"), nullptr);
    EXPECT_THROW(manager.removeScene("menu"), std::invalid_argument);
    manager.removeScene("never loaded");
}

TEST_F(SceneManagerTest, AModalOverlaySwallowsTheTouchesOfTheSceneBeneath) {
    auto& manager = scenes();
    manager.gotoScene("game");
    takeLog();
    manager.showOverlay("pause", {.params = std::string("paused"), .isModal = true});
    // The overlay is created and entered like any scene, and then the scene beneath is told its
    // name and params. On hiding, the overlay exits first and the scene hears of it afterwards
    // with the same params.
    EXPECT_EQ(logged(), "pause:create:paused pause:enter:paused game:overlayBegan:pause:paused");
    EXPECT_EQ(manager.overlayName(), "pause");
    tap({110, 110});
    // No part of the overlay's button is here, and still the scene beneath gets nothing.
    tap({300, 250});
    EXPECT_EQ(logged(), "pause:touched");

    manager.hideOverlay();
    EXPECT_EQ(logged(), "pause:exit:paused game:overlayEnded:pause:paused");
    EXPECT_EQ(manager.overlayName(), std::nullopt);
    tap({110, 110});
    EXPECT_EQ(logged(), "game:touched");
    // Hiding when there is no overlay does nothing. The current scene cannot be shown as an
    // overlay over itself.
    manager.hideOverlay();
    EXPECT_EQ(logged(), "");
    EXPECT_THROW(manager.showOverlay("game"), std::invalid_argument);
}

TEST_F(SceneManagerTest, AnOverlayThatIsNotModalLetsTouchesThroughAndGoesWithTheScene) {
    auto& manager = scenes();
    // The backdrop goes in before the scenes so that it lies beneath them and logs the touches
    // that both let through.
    addBackdrop();
    manager.gotoScene("game");
    manager.showOverlay("pause");
    takeLog();
    tap({300, 250});
    EXPECT_EQ(logged(), "backdrop");
    // Showing the overlay again closes and reopens it, with a full round of events but no second
    // creation.
    manager.showOverlay("pause");
    EXPECT_EQ(logged(), "pause:exit: game:overlayEnded:pause: pause:enter: game:overlayBegan:pause:");

    // The overlay is closed before the change of scene begins, so the old scene hears of its end
    // before its own exit.
    manager.gotoScene("menu");
    EXPECT_EQ(logged(), "pause:exit: game:overlayEnded:pause: menu:create: game:exit: menu:enter:");
    EXPECT_EQ(manager.overlayName(), std::nullopt);
}

TEST_F(SceneManagerTest, AModalOverlaySwallowsTouchesWhereItShowsNothingAndHidesNothing) {
    auto& manager = scenes();
    manager.gotoScene("game");
    const auto beneath = manager.getScene("game")->view()->add<engine::Rect>(engine::Size{40, 40});
    // This rectangle lies away from the scenes' buttons, at a point where the overlay draws
    // nothing.
    beneath->setPosition({300, 250});
    beneath->setFillColor({0.2, 0.6, 0.2, 1});
    const auto touches = beneath->onTouch.listen([this](const engine::TouchEvent& touch) {
        if (touch.phase == engine::TouchPhase::Began) log.emplace_back("beneath");
        return true;
    });
    manager.showOverlay("pause", {.isModal = true});
    takeLog();
    // The colour comes through unchanged, so whatever swallows the touches must not tint or cover
    // the scene.
    EXPECT_TRUE(showsColor(picture(display(), "modal-overlay"), {300, 250}, 2, {0.2, 0.6, 0.2, 1}));
    tap({300, 250});
    EXPECT_EQ(logged(), "");
    manager.hideOverlay();
    takeLog();
    // The same tap now gets through, which shows that the silence before came from the overlay and
    // not from a rectangle that does not listen.
    tap({300, 250});
    EXPECT_EQ(logged(), "beneath");
}

}  // namespace
}  // namespace qz::test
