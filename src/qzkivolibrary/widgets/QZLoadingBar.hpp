#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

class QZLoadingBar;
class QZTransitionImproved;
struct UiContext;

/// One fill image of a bar, where it travels, and how fast.
struct LoadingBarFill {
    engine::NodePtr image;
    std::optional<double> speed;
    engine::Vec2 initialPosition;
    engine::Vec2 finalPosition;
    engine::Vec2 initialScale;
    engine::Vec2 finalScale;
};

/// Shows `fraction` on one fill image, at once or animated, and calls `done` when it is there.
using LoadingBarAnimationFunction = std::function<void(
    QZLoadingBar& bar, LoadingBarFill& fill, double fraction, bool animated, std::function<void()> done)>;
/// A kind by its name, of `QZLoadingBar::animations`, or a function of its own.
using LoadingBarAnimation = std::variant<std::string, LoadingBarAnimationFunction>;

inline const std::string kLoadingBarAnimationMove = "kLoadingBarAnimationMove";
inline const std::string kLoadingBarAnimationScale = "kLoadingBarAnimationScale";

struct LoadingBarParams {
    struct FillImage {
        ImageSource image{};
        /// Multiplied by the bar's. An animated change leaves an image without one, or with 0, where it is.
        std::optional<double> speed{};
        std::optional<LoadingBarAnimation> animation{};
        std::optional<double> fillInsetLeft{};
        std::optional<double> fillInsetTop{};
        std::optional<double> fillInsetRight{};
        std::optional<double> fillInsetBottom{};
        std::optional<double> maxXScale{};
        std::optional<double> minXScale{};
        std::optional<double> maxYScale{};
        std::optional<double> minYScale{};
    };
    struct MaskProperties {
        double maskX = 0;
        double maskY = 0;
        double maskRotation = 0;
        double maskScaleX = 1;
        double maskScaleY = 1;
    };

    double initialValue = 0;
    double maxValue = 100;
    double minValue = 0;
    /// The centre of the screen's top edge when absent.
    std::optional<double> x{};
    std::optional<double> y{};
    double fillOffsetX = 0;
    double fillOffsetY = 0;
    double fillInsetLeft = 0;
    double fillInsetTop = 0;
    double fillInsetRight = 0;
    double fillInsetBottom = 0;
    ImageSource backgroundImage{};
    ImageSource foregroundImage{};
    double maxXScale = 1;
    double minXScale = 0.001;
    double maxYScale = 1;
    double minYScale = 0.001;
    std::vector<FillImage> fillImages{};
    engine::Vec2 fillAnchor{0.5, 0.5};
    /// The file of a mask over the fill.
    std::string mask{};
    MaskProperties maskProperties{};
    double speed = 1;
    /// Only the signs count.
    engine::Vec2 orientation{1, 0};
    LoadingBarAnimation animation = kLoadingBarAnimationMove;
    std::string transition = "linear";
};

/// A bar between a minimum and a maximum, whose fill images all show the same fraction, each at its own pace.
class QZLoadingBar final : public engine::Group, public ImprovedTransitionControls {
public:
    QZLoadingBar(const UiContext& ui, LoadingBarParams params);

    /// Beyond the range the fill goes on past its ends. A bar whose range is empty shows 0 and keeps 0.
    void setValue(double value, bool animated = false, std::function<void()> onComplete = {});
    /// 0 is empty, 1 full. `onComplete` runs once every fill image is there.
    void setPercent(double fraction, bool animated = false, std::function<void()> onComplete = {});
    void stop() { cancelAllTransitions(); }
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }

    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] double percent() const { return percent_; }
    [[nodiscard]] std::vector<LoadingBarFill>& fillImages() { return fills_; }
    [[nodiscard]] engine::Group& fillGroup() const { return *fillGroup_; }
    [[nodiscard]] double speed() const { return params_.speed; }
    [[nodiscard]] const std::string& transition() const { return params_.transition; }
    [[nodiscard]] engine::Vec2 fillAnchor() const { return params_.fillAnchor; }
    [[nodiscard]] QZTransitionImproved& transitions() const { return transitions_; }

    /// The kinds by name. A name that is not here leaves the image as it is, and counts as done.
    std::map<std::string, LoadingBarAnimationFunction, std::less<>> animations;

private:
    QZTransitionImproved& transitions_;
    LoadingBarParams params_;
    std::vector<LoadingBarFill> fills_;
    std::vector<LoadingBarAnimation> fillAnimations_;
    std::shared_ptr<engine::Group> fillGroup_;
    double value_ = 0;
    double percent_ = 0;
};

}  // namespace qz
