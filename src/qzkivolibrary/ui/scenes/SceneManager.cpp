/*
 * Moves scene views between two groups, one on the stage and one parked off the display. Showing a
 * scene resolves its name through `loaded`, hides any overlay, makes a view through `createView`
 * if there is none, and then inserts that view into the shown group. An unknown name therefore
 * throws before anything on the screen changes. The current scene and the overlay are swapped out
 * of their members before their exit events run, so a callback that calls back into the manager
 * does not find the leaving scene still in place.
 */
#include "qzkivolibrary/ui/scenes/SceneManager.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"

namespace qz {

SceneManager::SceneManager(engine::Display& display)
    : display_(display), parked_(engine::makeNode<engine::Group>(display)) {}

SceneManager::~SceneManager() {
    // The stage holds this group too, so letting go of the pointer would not take it off the
    // display.
    if (views_ && !views_->isRemoved()) views_->removeSelf();
}

engine::Group& SceneManager::views() {
    if (!views_) {
        views_ = display_.create<engine::Group>();
        views_->toBack();
    }
    return *views_;
}

void SceneManager::defineScene(std::string name, Factory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

void SceneManager::gotoScene(std::string_view name, const SceneOptions& options) {
    // The options are dropped here as well: new parameters do not reach the current scene, and an
    // overlay over it stays.
    if (current_ && current_->name() == name) return;
    const auto next = loaded(name);
    // If the wanted scene is the overlay itself, this parks it first, and it comes back below as
    // the current scene.
    hideOverlay();
    if (!next->view_) createView(*next, options.params);
    if (const auto previous = std::exchange(current_, {})) {
        // `currentParams_` still holds the leaving scene's parameters here; it is overwritten only
        // after this event.
        previous->onExit({previous->name(), currentParams_});
        if (previous->view_) parked_->insert(*previous->view_);
    }
    current_ = next;
    currentParams_ = options.params;
    views().insert(*next->view_);
    next->onEnter({next->name(), currentParams_});
}

void SceneManager::loadScene(std::string_view name, bool doNotLoadView, const SceneOptions& options) {
    const auto scene = loaded(name);
    if (!doNotLoadView && !scene->view_) createView(*scene, options.params);
}

void SceneManager::showOverlay(std::string_view name, const SceneOptions& options) {
    if (current_ && current_->name() == name) {
        throw std::invalid_argument(fmt::format("The scene \"{}\" cannot lie over itself.", name));
    }
    const auto next = loaded(name);
    // Showing the scene that is already the overlay takes it off and puts it on again, with an
    // exit and an enter event.
    hideOverlay();
    if (!next->view_) createView(*next, options.params);
    if (options.isModal) {
        // Added before the overlay's view, so that it lies between that view and the current
        // scene.
        modalBlocker_ = views().add<engine::Rect>(display_.screen().visible);
        modalBlocker_->setVisible(false);
        // The blocker is invisible, so it has to be made hit-testable to catch touches at all.
        modalBlocker_->setHitTestable(true);
        blockTouches_ = modalBlocker_->onTouch.listen([](const engine::TouchEvent&) { return true; });
        blockTaps_ = modalBlocker_->onTap.listen([](const engine::TapEvent&) { return true; });
    }
    overlay_ = next;
    overlayParams_ = options.params;
    views().insert(*next->view_);
    const SceneEvent event{next->name(), overlayParams_};
    next->onEnter(event);
    if (current_) current_->onOverlayBegan(event);
}

void SceneManager::hideOverlay() {
    // Emptied before any event goes out, so that a nested call from `onExit` returns at once
    // instead of sending the exit twice.
    const auto overlay = std::exchange(overlay_, {});
    if (!overlay) return;
    // A `SceneEvent` only refers to its parameters. This local copy keeps them valid up to
    // `onOverlayEnded`, even if `onExit` shows another overlay and so fills `overlayParams_`
    // again.
    const std::any params = std::exchange(overlayParams_, {});
    const SceneEvent event{overlay->name(), params};
    overlay->onExit(event);
    if (overlay->view_) parked_->insert(*overlay->view_);
    blockTouches_.reset();
    blockTaps_.reset();
    if (const auto blocker = std::exchange(modalBlocker_, {})) blocker->removeSelf();
    if (current_) current_->onOverlayEnded(event);
}

void SceneManager::removeScene(std::string_view name) {
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) return;
    // A copy of the pointer, since the erase below drops the map's own and the scene must outlive
    // its `onDestroy`.
    const auto scene = found->second;
    if (scene == current_ || scene == overlay_) {
        throw std::invalid_argument(
            fmt::format("The scene \"{}\" is on the screen and cannot be removed.", name));
    }
    scenes_.erase(found);
    // A scene that was loaded without a view gets no `onDestroy`, just as it got no `onCreate`.
    if (scene->view_) {
        scene->onDestroy({scene->name(), {}});
        std::exchange(scene->view_, {})->removeSelf();
    }
}

std::optional<std::string> SceneManager::currentSceneName() const {
    return current_ ? std::optional(current_->name()) : std::nullopt;
}

std::optional<std::string> SceneManager::overlayName() const {
    return overlay_ ? std::optional(overlay_->name()) : std::nullopt;
}

Scene* SceneManager::getScene(std::string_view name) const {
    const auto found = scenes_.find(name);
    return found == scenes_.end() ? nullptr : found->second.get();
}

std::shared_ptr<Scene> SceneManager::loaded(std::string_view name) {
    if (const auto found = scenes_.find(name); found != scenes_.end()) return found->second;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        throw std::invalid_argument(fmt::format("There is no scene named \"{}\".", name));
    }
    auto scene = factory->second();
    if (!scene) throw std::logic_error(fmt::format("The scene \"{}\" could not be made.", name));
    // Set only after the factory returns, so the name is still empty in the scene's constructor.
    scene->name_ = factory->first;
    return scenes_.emplace(factory->first, std::move(scene)).first->second;
}

void SceneManager::createView(Scene& scene, const std::any& params) {
    // Assigned before `onCreate`, which draws into it through `view()`.
    scene.view_ = parked_->add<engine::Group>();
    scene.onCreate({scene.name(), params});
}

}  // namespace qz
