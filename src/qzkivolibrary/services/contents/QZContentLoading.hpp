#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/screens/ScreenModules.hpp"

namespace engine {
struct ContentConfig;
struct DeviceInfo;
}  // namespace engine

namespace qz {

struct LaunchImage {
    std::string_view file;
    engine::Size size;
    double rotation = 0;
};

/// The launch images that suit a screen, the best first. A dense screen has two or more pixels to a unit.
[[nodiscard]] std::vector<LaunchImage> launchImagesFor(const Platform& platform, engine::Size screen,
                                                       bool dense);
/// The files of those that suit a window of `pixels` for an engine of `device` and `content`, the best first,
/// for the window to show before the loading screen is made: those that are not turned, since the window
/// shows them as they are.
[[nodiscard]] std::vector<std::string> launchPicturesFor(const engine::DeviceInfo& device,
                                                         const engine::ContentConfig& content,
                                                         engine::PixelSize pixels);

/// The launch image and a small animation, for a fixed time. It measures no work.
class QZContentLoading final : public Screen {
public:
    static constexpr std::string_view kPath = kLoadingScreenPath;
    using Params = LoadingConfig;

    explicit QZContentLoading(QZContentStack& stack, Params params = {});

    /// Picks and fits the launch image for the new size, and keeps the loading object where it was from the
    /// centre.
    void layOut() override;

private:
    void onStart() override;
    /// In place of the one it showed, if any.
    void addLaunchImage();

    Params params_;
    engine::NodePtr launchImage_;
    engine::NodePtr loading_;
    engine::Vec2 loadingFromCentre_;
};

}  // namespace qz
