#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class Rect;
}

namespace qz {

/// What a change of scene hands to the scenes that it touches.
struct SceneOptions {
    /// Whatever the caller means the scene to read; the scene knows its type.
    std::any params{};
    /// For an overlay: whether it keeps every touch from the scene beneath it.
    bool isModal = false;
};

/// What a scene's event carries. For the events about an overlay, `name` and `params` are the overlay's.
struct SceneEvent {
    std::string_view name;
    const std::any& params;

    /// Null when the parameters are missing or of another type.
    template <class T>
    [[nodiscard]] const T* paramsAs() const {
        return std::any_cast<T>(&params);
    }
};

/// One screen of an app, found by name. The manager makes it, gives it a view and sends it its events; a
/// scene draws only into its view.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    [[nodiscard]] const std::string& name() const { return name_; }
    /// Null until the view has been created, and again once it has been destroyed.
    [[nodiscard]] engine::Group* view() const { return view_.get(); }

protected:
    /// The view is new and empty, and not yet on the screen.
    virtual void onCreate(const SceneEvent& /*event*/) {}
    /// The view is on the screen.
    virtual void onEnter(const SceneEvent& /*event*/) {}
    /// The view is about to leave the screen.
    virtual void onExit(const SceneEvent& /*event*/) {}
    /// The view is about to be removed.
    virtual void onDestroy(const SceneEvent& /*event*/) {}
    /// Sent to the current scene about the overlay that now lies over it, or has just gone.
    virtual void onOverlayBegan(const SceneEvent& /*overlay*/) {}
    virtual void onOverlayEnded(const SceneEvent& /*overlay*/) {}

private:
    friend class SceneManager;

    std::string name_;
    std::shared_ptr<engine::Group> view_;
};

/// Keeps the scenes of an app, one current and at most one overlay over it. Scenes are defined by name and
/// made when first loaded; a loaded scene stays loaded until it is removed.
class SceneManager {
public:
    using Factory = std::function<std::shared_ptr<Scene>()>;

    /// The views on the screen go into a group at the back of the stage, made when the first one shows; the
    /// others wait off the display.
    explicit SceneManager(engine::Display& display);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    /// Replaces any definition of that name; a scene already loaded stays as it is.
    void defineScene(std::string name, Factory factory);

    /// Hides any overlay, takes the current scene off the screen and puts this one on, creating its view
    /// first if it has none. Going to the current scene does nothing. Throws for an undefined scene.
    void gotoScene(std::string_view name, const SceneOptions& options = {});
    /// Makes the scene, and unless `doNotLoadView`, its view too, without showing it. Nothing for a loaded
    /// scene that already has what was asked. Throws for an undefined scene.
    void loadScene(std::string_view name, bool doNotLoadView = false, const SceneOptions& options = {});
    /// Shows the scene over the current one, in place of any overlay. Throws for an undefined scene, and for
    /// the current scene.
    void showOverlay(std::string_view name, const SceneOptions& options = {});
    /// Does nothing without an overlay. The overlay stays loaded.
    void hideOverlay();
    /// Destroys a scene that is neither current nor the overlay, and forgets it; nothing for one not loaded.
    void removeScene(std::string_view name);

    [[nodiscard]] std::optional<std::string> currentSceneName() const;
    [[nodiscard]] std::optional<std::string> overlayName() const;
    /// Null for a scene not loaded.
    [[nodiscard]] Scene* getScene(std::string_view name) const;
    /// Holds the views of the current scene and of the overlay.
    [[nodiscard]] engine::Group& views();

private:
    std::shared_ptr<Scene> loaded(std::string_view name);
    void createView(Scene& scene, const std::any& params);

    engine::Display& display_;
    std::shared_ptr<engine::Group> views_;
    std::shared_ptr<engine::Group> parked_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::shared_ptr<Scene>, std::less<>> scenes_;
    std::shared_ptr<Scene> current_;
    std::any currentParams_;
    std::shared_ptr<Scene> overlay_;
    std::any overlayParams_;
    std::shared_ptr<engine::Rect> modalBlocker_;
    engine::Handle blockTouches_;
    engine::Handle blockTaps_;
};

}  // namespace qz
