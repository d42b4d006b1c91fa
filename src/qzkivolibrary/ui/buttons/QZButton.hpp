#pragma once

#include <memory>
#include <optional>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/buttons/ButtonConfig.hpp"

namespace qz {

struct UiContext;

/// The touch core of a button. As a member of a group it makes that group a button: it adds an invisible
/// touch area, follows one touch at a time on it, and calls the looks and hooks of `config`. It draws nothing
/// and plays no sound. The back key is muted while a touch is held.
class QZButton {
public:
    QZButton(const UiContext& ui, engine::Group& button, ButtonConfig buttonConfig);
    QZButton(const QZButton&) = delete;
    QZButton& operator=(const QZButton&) = delete;
    ~QZButton();

    /// Whether the group has a core.
    [[nodiscard]] static bool isButton(const engine::Group& group);

    [[nodiscard]] engine::Group& button() const { return button_; }
    /// Touches sent straight to it with `dispatchTouch` work as real ones do, past every lock and
    /// `setActive`.
    [[nodiscard]] engine::Node& touchArea() const;

    /// Builds the touch area anew, at the size that `config` has now, and inactive. A held touch is dropped
    /// without any hook.
    void setupInteraction();
    /// Whether new touches land on the button. One that is held goes on.
    void setActive(bool active);
    [[nodiscard]] bool isActive() const;
    void setTouchAreaPosition(engine::Vec2 position);

    /// For a point in content coordinates; the border counts as inside.
    [[nodiscard]] bool isInBounds(engine::Vec2 point) const;
    /// Whether the held touch is inside the button; nothing when none is held.
    [[nodiscard]] std::optional<bool> getTouchState() const;

    /// Runs the cancellation at once, whether a touch is held or not.
    void cancelTouch();
    /// Cancels that touch, if it is the one held.
    void cancelTouch(engine::TouchEvent event);

    /// Read afresh at every event.
    ButtonConfig config;

private:
    class TouchArea;

    bool onTouch(const engine::TouchEvent& event);
    bool begin(TouchArea& area, const engine::TouchEvent& event);
    bool move(TouchArea& area, const engine::TouchEvent& event);
    bool end(TouchArea& area, const engine::TouchEvent& event);
    void run(ButtonHook hook, const engine::TouchEvent& event);
    bool answer(const engine::TouchEvent& event);

    const UiContext& ui_;
    engine::Group& button_;
    std::shared_ptr<TouchArea> touchArea_;
    engine::Handle listener_;
};

}  // namespace qz
