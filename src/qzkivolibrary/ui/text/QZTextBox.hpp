#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/native/TextInput.hpp"
#include "qzkivolibrary/core/Callback.hpp"

namespace qz {

struct UiContext;
class QZTextBox;

/// The text cut to at most `maxLength` bytes, back to the last whole character.
[[nodiscard]] std::string cutToLength(std::string_view text, std::optional<std::size_t> maxLength);
/// One "*" for each character.
[[nodiscard]] std::string passwordStars(std::string_view text);

struct TextBoxParams {
    double x = 0;  ///< the centre of the touch area and the origin of the text
    double y = 0;
    engine::Group* group = nullptr;  ///< where the text box draws; required
    std::string font{};
    double size = 12;
    double width = 100;
    engine::TextAlign align = engine::TextAlign::Center;
    engine::Color color{1, 1, 1, 1};
    engine::Color backgroundColor{0, 0, 0, 0};
    Callback<const std::string&> callback{};  ///< after each change typed
    Callback<QZTextBox&, const std::string&> onSubmitCallback{};
    Callback<> onStartEditing{};
    std::optional<std::size_t> maxLength{};  ///< in bytes
    bool isPasswordField = false;
    std::string text{};
};

/// An editable text drawn as wrapped lines. A tap opens the platform's text input over it; each change is
/// drawn at once and reported, and so is the end of the editing. Its parts live in the group it is given.
class QZTextBox {
public:
    QZTextBox(const UiContext& ui, TextBoxParams params);
    QZTextBox(const QZTextBox&) = delete;
    QZTextBox& operator=(const QZTextBox&) = delete;
    ~QZTextBox();

    [[nodiscard]] const std::string& text() const { return params_.text; }
    [[nodiscard]] bool isEditing() const { return isEditing_; }
    [[nodiscard]] engine::Node& touchArea() const { return *touchArea_; }
    [[nodiscard]] engine::Group& textArea() const { return *textArea_; }
    /// Null unless editing.
    [[nodiscard]] engine::TextField* nativeTextField() const { return nativeTextField_.get(); }

    void updateText();
    void addEditableTextField();
    void removeEditableTextField();
    void remove();

private:
    void onTouch(const engine::TouchEvent& event);
    void handle(const engine::TextInputEvent& event);
    void endFromKeyboard();

    const UiContext& ui_;
    TextBoxParams params_;
    std::shared_ptr<engine::Rect> touchArea_;
    engine::GroupPtr textArea_;
    engine::TextFieldPtr nativeTextField_;
    engine::Handle nativeListener_;
    bool isEditing_ = false;
};

/// Hands the area's touches to `edit` where a touch may open the platform's editor; where it may not, the
/// area has no listener.
void listenForEditing(engine::Rect& area, const UiContext& ui,
                      std::function<void(const engine::TouchEvent&)> edit);

}  // namespace qz
