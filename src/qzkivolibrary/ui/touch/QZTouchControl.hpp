#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/Touch.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

struct CoreContext;

/// Sent for each event of a touch control's stream.
inline const Signal<void(const engine::TouchEvent&)> kTouchControl{"touchControl"};

/// Turns the touches on a group into the stream of a single pointer, the finger that landed last.
class QZTouchControl {
public:
    QZTouchControl(const CoreContext& core, std::weak_ptr<engine::Node> group);
    QZTouchControl(const QZTouchControl&) = delete;
    QZTouchControl& operator=(const QZTouchControl&) = delete;

    /// Forgets the position.
    void initialize() { position_.reset(); }
    /// Throws when the group has gone.
    void activate();
    /// Always ends the stream, even when no finger is down.
    void deactivate();
    void setFocus();
    void removeFocus();

    /// Where the pointer last was.
    [[nodiscard]] std::optional<engine::Vec2> position() const { return position_; }

private:
    void onTouch(const engine::TouchEvent& event);
    void onFingerLifted(const engine::TouchEvent& event);
    void broadcast(const engine::TouchEvent& event);
    [[nodiscard]] bool isActiveTouch(engine::TouchId id) const;

    const CoreContext& core_;
    std::weak_ptr<engine::Node> group_;
    std::vector<engine::TouchEvent> touches_;  // how each finger that is down began; the last is the pointer
    std::optional<engine::Vec2> position_;
    engine::Handle listener_;
};

}  // namespace qz
