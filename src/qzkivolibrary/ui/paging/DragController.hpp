#pragma once

#include <optional>

#include "qzkivolibrary/ui/buttons/ButtonConfig.hpp"
#include "qzkivolibrary/ui/paging/ScrollContainer.hpp"
#include "qzkivolibrary/ui/touch/TouchHandOver.hpp"

namespace qz {

/// The base of the controllers that follow a finger. It lays a touch area behind the content, which takes the
/// touches that no page wants and the drags that pages hand over.
class DragController : public GameObject {
public:
    [[nodiscard]] engine::Node& touchArea() const { return *touchArea_; }
    [[nodiscard]] engine::Group& content() const { return scrollPages_.content(); }

    /// While this is off, the touch area swallows its events and does nothing else.
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    [[nodiscard]] bool isScrollEnabled() const { return scrollEnabled_; }

    /// For `onTouch` of an object on a page: it feeds `listener` until the finger has strayed 8 units, then
    /// cancels the object's touch and scrolls.
    [[nodiscard]] TouchListener newTouchListenerForObjects(TouchListener listener = {}) const;
    /// The same for the `onEvent` hook of a button.
    [[nodiscard]] ButtonHook newTouchListenerForButtons(ButtonHook listener = {}) const;

protected:
    /// `area` is in the container's coordinates.
    DragController(ScrollContainer& scrollPages, const engine::Box& area);

    /// Holds the touch area, at the back of the container.
    [[nodiscard]] engine::Group& touchGroup() const { return *touchGroup_; }
    void listenToTouches();
    /// Also lets go of a drag, without `onDragEnded`.
    void stopListeningToTouches();
    [[nodiscard]] bool isTouching() const { return drag_.has_value(); }

    /// A finger has begun a drag here, or a page has handed one over.
    virtual void onDragBegan() {}
    /// `toPos` is where the finger would have the content.
    virtual void onDragMoved(engine::Vec2 toPos) = 0;
    /// `travelled` is how far the finger went; it is zero for a touch that was cancelled or never began here.
    virtual void onDragEnded(engine::Vec2 travelled) = 0;

private:
    struct Drag {
        engine::Vec2 startPos;
        engine::Vec2 startTouchPos;
    };

    void onTouch(const engine::TouchEvent& event);
    void letGo();

    ScrollContainer& scrollPages_;
    engine::GroupPtr touchGroup_;
    engine::NodePtr touchArea_;
    engine::Handle touchListener_;
    std::optional<Drag> drag_;
    bool scrollEnabled_ = true;
};

}  // namespace qz
