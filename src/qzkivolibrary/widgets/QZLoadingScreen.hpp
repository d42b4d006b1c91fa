#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/ui/scenes/SceneManager.hpp"

namespace qz {

struct UiContext;

struct LoadingScreenParams {
    /// The centre of the bar; the centre of the screen, and 100 units below it, when absent.
    std::optional<double> barX{};
    std::optional<double> barY{};
    /// The time that the bar takes to fill, in ms. The next scene comes after it, however long it takes to
    /// load.
    double loadTime = 5000;
    /// The default font when empty.
    std::string textFont{};
};

/// The launch image with a small bar and a tip over it, while the next scene is loaded. One at a time.
class QZLoadingScreen {
public:
    QZLoadingScreen(const UiContext& ui, SceneManager& scenes);
    QZLoadingScreen(const QZLoadingScreen&) = delete;
    QZLoadingScreen& operator=(const QZLoadingScreen&) = delete;
    ~QZLoadingScreen();

    /// Shows the loading screen, preloads the scene without its view, and goes to it once the bar is full. A
    /// build that is not for a phone goes to the scene at once.
    void gotoSceneWithLoading(const std::string& sceneName, const LoadingScreenParams& params = {},
                              SceneOptions options = {});
    /// Shows the loading screen alone. Its full bar stays until it is hidden.
    void showLoadingScreen(const LoadingScreenParams& params = {});
    /// Removes the loading screen at once; the scene that it was loading is not entered. Nothing when none
    /// shows.
    void hideLoadingScreen();

    /// Null when none shows.
    [[nodiscard]] engine::Group* loadingGroup() const { return group_.get(); }

    /// The tips, of which the bar shows one drawn at random.
    static inline const std::vector<std::string_view> kTips{"Loading..."};

private:
    void addBackground();
    void addBar(const LoadingScreenParams& params);
    void onFilled();

    const UiContext& ui_;
    SceneManager& scenes_;
    std::shared_ptr<engine::Group> group_;
    std::optional<std::string> nextScene_;
    SceneOptions nextOptions_;
    engine::Tween fadeIn_;
    engine::Tween fillWidth_;
    engine::Tween fillX_;
};

}  // namespace qz
