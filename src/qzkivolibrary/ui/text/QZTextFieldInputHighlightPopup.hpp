#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/text/QZTextField.hpp"

namespace qz {

/// Dims the screen and brings a text field near its top while the player types in it.
class QZTextFieldInputHighlightPopup final : public Screen {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZTextField.QZTextFieldInputHighlightPopup";

    struct Params {
        std::shared_ptr<QZTextField> textField{};
        HighlightTextFieldParams highlightTextFieldParams{};
        /// Once the field has arrived, if the popup is still up.
        std::function<void(QZTextField&)> onStartCallback{};
        GameObjectNotifications gameObjectNotifications{};
    };

    QZTextFieldInputHighlightPopup(QZContentStack& contentStack, Params params);

    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] engine::Rect& background() const { return *background_; }
    /// Fades out and leaves its stack.
    void finish();

private:
    void onStart() override;
    void onStop() override;
    void lock();
    void unlock();

    Params params_;
    std::shared_ptr<engine::Rect> background_;
    QZContentStack* stack_ = nullptr;
    engine::Handle backKeyLock_;
    engine::Handle finishListener_;
    bool active_ = false;
};

}  // namespace qz
