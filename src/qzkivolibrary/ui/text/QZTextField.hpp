#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Color.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/native/TextInput.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

struct UiContext;
class QZContentStack;
class QZTextField;
class QZTextFieldInputHighlightPopup;

/// Where a highlighted field goes while the player types.
struct HighlightTextFieldParams {
    QZContentStack* contentStack = nullptr;      ///< receives the popup; required
    std::optional<double> animationTime{};       ///< 160 ms into the popup and 150 ms back by default
    std::optional<double> textFieldXPosition{};  ///< the content's centre by default
    std::optional<double> textFieldYPosition{};  ///< 100 below the screen's top by default
};

struct TextFieldMask {
    std::string path;
    double maskScaleX = 1;
    double maskScaleY = 1;
    double maskX = 0;
    double maskY = 0;
};

struct TextFieldParams {
    double x = 0;
    double y = 0;
    engine::Group* group = nullptr;  ///< where the field goes, if anywhere
    ImageSource backgroundImageParams{};
    std::optional<TextFieldMask> maskParams{};
    double width = 100;
    double size = 12;
    std::string font{};
    std::optional<std::string> textFieldFont{};  ///< of the platform's input; `font` by default
    engine::TextAlign align = engine::TextAlign::Center;
    double xOffset = 0;
    double yOffset = 0;
    engine::Color color{1, 1, 1, 1};
    engine::Color backgroundColor{1, 1, 1, 0};
    std::string text{};
    std::optional<std::size_t> maxLength{};  ///< in bytes
    engine::KeyboardType inputType = engine::KeyboardType::Default;
    bool isPasswordField = false;
    bool trimWhitespace = false;
    Callback<const std::string&> callback{};  ///< after each change typed
    /// When a tap starts the editing. Answering true keeps the platform's input closed for now.
    std::function<bool(QZTextField&)> onStartCallback{};
    Callback<QZTextField&, const std::string&> onSubmitCallback{};
    /// With these, the field moves into a dimming popup near the top while the player types.
    std::optional<HighlightTextFieldParams> highlightTextFieldParams{};
};

/// Every run of whitespace made one space, and the leading one removed; `full` also removes the trailing one.
[[nodiscard]] std::string trimmedText(std::string_view text, bool full);

/// An editable single-line text as a game object. A tap opens the platform's text input over it once it has
/// started; each change is trimmed, limited, drawn and reported, and so is the end of the editing, which the
/// back key brings too.
class QZTextField : public engine::Group, public GameObject {
public:
    QZTextField(const UiContext& ui, TextFieldParams params);
    ~QZTextField() override;
    [[nodiscard]] static std::shared_ptr<QZTextField> create(const UiContext& ui, TextFieldParams params);

    [[nodiscard]] const std::string& text() const { return params_.text; }
    [[nodiscard]] bool isEditing() const { return isEditing_; }
    [[nodiscard]] const TextFieldParams& params() const { return params_; }
    [[nodiscard]] engine::Group& textGroup() const { return *textGroup_; }
    [[nodiscard]] engine::Rect& touchArea() const { return *touchArea_; }
    [[nodiscard]] engine::Group* textArea() const { return textArea_.get(); }
    [[nodiscard]] engine::TextField* nativeTextField() const { return nativeTextField_.get(); }
    /// Null unless the field is highlighted.
    [[nodiscard]] QZTextFieldInputHighlightPopup* textFieldInputHolder() const;

    void updateText();
    void setText(std::string_view text);
    void addEditableTextField();
    void removeEditableTextField();
    /// Ends the editing, as the back key does.
    void cancelInputTextClosure();
    void remove();

private:
    void onStart() override;
    void onStop() override;

    void onTap(const engine::TouchEvent& event);
    void handle(const engine::TextInputEvent& event);
    void setTouchable(bool touchable);
    void highlight();
    void unhighlight();
    [[nodiscard]] bool startEditing();
    void submitted(const std::string& text);

    const UiContext& ui_;
    TextFieldParams params_;
    engine::GroupPtr textGroup_;
    std::shared_ptr<engine::Rect> touchArea_;
    engine::GroupPtr textArea_;
    engine::TextFieldPtr nativeTextField_;
    engine::Handle nativeListener_;
    engine::Handle backKeyListener_;
    bool isEditing_ = false;

    struct Origin {
        double x = 0;
        double y = 0;
        std::weak_ptr<engine::Node> parent;
    };
    std::optional<Origin> textFieldOriginalParams_;
    std::weak_ptr<QZTextFieldInputHighlightPopup> textFieldInputHolder_;
};

}  // namespace qz
