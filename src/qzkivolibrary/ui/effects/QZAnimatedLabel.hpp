#pragma once

#include <optional>
#include <string>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

struct UiContext;

struct AnimatedLabelParams {
    std::string label{};
    StyleRef<TextStyle> defaultStyle = kFirstStyle;
    /// No shadow when empty.
    StyleRef<TextStyle> shadowStyle{};
    engine::Vec2 shadowOffset{-1, 1};
    /// The centre of the screen by default.
    std::optional<double> x{};
    std::optional<double> y{};
};

/// A text that floats up, grows and fades out, once. Its owner removes it afterwards.
class QZAnimatedLabel final : public engine::Group {
public:
    QZAnimatedLabel(const UiContext& ui, const AnimatedLabelParams& params);

    /// `callback` runs once, when the animation ends or is stopped.
    void play(Callback<> callback = {});
    void pause() { transitions_.pauseAllTransitions(); }
    void resume() { transitions_.resumeAllTransitions(); }
    void stop();

private:
    void onCompleteAnimation();

    QZTransitionImproved& tweens_;
    ImprovedTransitionControls transitions_{this};
    Callback<> callback_;
};

}  // namespace qz
