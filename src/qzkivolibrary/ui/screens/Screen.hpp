#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

class QZContentStack;

/// What a screen stack holds. A screen names its module path, and takes the stack before the arguments of the
/// push:
///
///     class RatingPopup : public qz::Screen {
///     public:
///         static constexpr std::string_view kPath = "Screens.Popups.RatingPopup";
///         RatingPopup(qz::QZContentStack& stack, Params params);
///
/// It never removes itself from the display: when it is done, it calls `popOrStop`.
class Screen : public engine::Group, public GameObject {
public:
    explicit Screen(QZContentStack& contentStack, GameObjectNotifications notifications = {});

    [[nodiscard]] const UiContext& ui() const { return ui_; }
    /// Null inside the constructor and once the screen has been popped.
    [[nodiscard]] QZContentStack* currentContentStack() const { return currentContentStack_.lock().get(); }
    /// The module path that it was pushed by, if any.
    [[nodiscard]] const std::string& path() const { return path_; }

    /// `popOrStopContent` on its own stack. Safe inside any of its callbacks, and any number of times.
    void popOrStop();
    /// What one who did not open the screen asks of it to be rid of it: `popOrStop` unless the screen has an
    /// exit of its own to play first.
    virtual void leave() { popOrStop(); }

    /// After the screen has changed size, its stack calls this on each of its screens, bottom to top: a
    /// screen moves what it placed from the screen's edges or centre, and sizes again what covers it, so that
    /// it looks as it would had it been made at this size. What the player is doing on it goes on.
    virtual void layOut() {}

private:
    friend class QZContentStack;

    const UiContext& ui_;
    std::weak_ptr<QZContentStack> currentContentStack_;
    std::string path_;
    bool willAutoPop_ = false;
    bool beingPopped_ = false;
};

using ScreenPtr = std::shared_ptr<Screen>;

/// The innermost screen that holds `node`, or null.
[[nodiscard]] const Screen* screenHolding(const engine::Node& node);

template <class T>
concept ScreenClass = std::derived_from<T, Screen> && requires {
    std::string_view(T::kPath);
};

}  // namespace qz
