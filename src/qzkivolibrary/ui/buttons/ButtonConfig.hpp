#pragma once

#include <functional>

#include "engine/display/Touch.hpp"
#include "qzkivolibrary/core/Callback.hpp"

namespace engine {
class Group;
}

namespace qz {

class QZButton;

/// What a button does. It may leave out the arguments that it has no use for, and may remove the button.
using ButtonHook = Callback<QZButton&, const engine::TouchEvent&>;
/// Draws the group, which is the button or the look that the button shows.
using ButtonLook = Callback<engine::Group&, const engine::TouchEvent&>;

struct ButtonGraphics {
    ButtonLook pressing{};  ///< `pressed` when empty
    ButtonLook pressed{};
    ButtonLook releasing{};  ///< `released` when empty
    ButtonLook released{};

    [[nodiscard]] ButtonLook onPressing() const { return pressing ? pressing : pressed; }
    [[nodiscard]] ButtonLook onReleasing() const { return releasing ? releasing : released; }
};

struct ButtonAction {
    ButtonHook onPress{};
    ButtonHook onDrag{};
    ButtonHook onCrossToInBounds{};
    ButtonHook onCrossToOutBounds{};
    ButtonHook onReleaseInBounds{};  ///< the look is still the pressed one
    ButtonHook onReleaseOutBounds{};
    ButtonHook onCancel{};
    /// Runs last for every event, and answers whether the touch stops at the button; it does when this is
    /// empty.
    std::function<bool(QZButton&, const engine::TouchEvent&)> onEvent{};
};

struct ButtonConfig {
    engine::Size size{};  ///< of the touch area, in the button's own units
    ButtonGraphics graphics{};
    ButtonAction action{};
    /// The listener of the button's owner, which a basic look tells of every event.
    ButtonHook onEvent{};
};

}  // namespace qz
