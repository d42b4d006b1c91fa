#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/screens/ScreenModules.hpp"

namespace qz {

struct LaunchImage {
    std::string_view file;
    engine::Size size;
    double rotation = 0;
};

/// The launch images that suit a screen, the best first. A dense screen has two or more pixels to a unit.
[[nodiscard]] std::vector<LaunchImage> launchImagesFor(const Platform& platform, engine::Size screen,
                                                       bool dense);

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
