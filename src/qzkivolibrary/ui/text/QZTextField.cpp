/*
 * Shows a one-piece text that turns into the platform's input field when tapped. It takes taps
 * only between `onStart` and `onStop`. `onTap` opens the field directly, leaves that to the start
 * callback, or first moves the whole object into a highlight popup that opens it later. Typed text
 * passes through `handle`, which cleans, stores and redraws it. The back key, a second tap and the
 * keyboard all end the editing in `cancelInputTextClosure`, while `onStop` ends it without
 * reporting.
 */
#include "qzkivolibrary/ui/text/QZTextField.hpp"

#include <cctype>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"
#include "qzkivolibrary/ui/text/QZTextBox.hpp"
#include "qzkivolibrary/ui/text/QZTextFieldInputHighlightPopup.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

// How long the way back from the popup takes when the params give no time.
constexpr double kBackTime = 150;

bool isWhitespace(char c) {
    // `std::isspace` is undefined for negative values, which the bytes of non-ASCII characters can
    // have as plain chars.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Drops leading whitespace and turns each further run into one space. With `full` the last space
// goes too: "  a \t b " becomes "a b", and without it "a b ". The typing needs the second form, or
// a space before the next word could not be entered.
std::string trimmedText(std::string_view text, bool full) {
    std::string trimmed;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isWhitespace(text[at])) {
            trimmed += text[at];
        } else if (!trimmed.empty() && trimmed.back() != ' ') {
            trimmed += ' ';
        }
    }
    if (full && !trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
}

// The background goes in first and so lies behind the text group. The mask is set on that group
// alone and does not clip the background. `updateText` needs both the text group and the touch
// area, so it comes after them.
QZTextField::QZTextField(const UiContext& ui, TextFieldParams params)
    : Group(ui.engine.display), GameObject(ui), ui_(ui), params_(std::move(params)) {
    if (params_.backgroundImageParams) {
        if (auto background = ui.style.newImage(params_.backgroundImageParams)) insert(std::move(background));
    }
    textGroup_ = add<engine::Group>();
    if (params_.maskParams) {
        engine::TexturePtr mask = display().textures().load(params_.maskParams->path);
        check(mask != nullptr, "ERROR : QZTextField : new - cant find mask {}", params_.maskParams->path);
        textGroup_->setMask({.texture = std::move(mask),
                             .position = {params_.maskParams->maskX, params_.maskParams->maskY},
                             .scale = {params_.maskParams->maskScaleX, params_.maskParams->maskScaleY}});
    }
    touchArea_ = textGroup_->add<engine::Rect>(engine::Size{params_.width, params_.size});
    touchArea_->setVisible(false);
    listenForEditing(*touchArea_, ui, [this](const engine::TouchEvent& event) { onTap(event); });
    updateText();
    setPosition({params_.x, params_.y});
}

QZTextField::~QZTextField() = default;

std::shared_ptr<QZTextField> QZTextField::create(const UiContext& ui, TextFieldParams params) {
    // The group is read before the params are moved from.
    engine::Group* const group = params.group;
    auto field = std::make_shared<QZTextField>(ui, std::move(params));
    if (group != nullptr) group->insert(field);
    return field;
}

// The pointer is not owning, and null when there is no popup or it is already gone.
QZTextFieldInputHighlightPopup* QZTextField::textFieldInputHolder() const {
    return textFieldInputHolder_.lock().get();
}

void QZTextField::updateText() {
    // The new group takes over the visibility of the old one, so a redraw during editing does not
    // bring the drawn text back. The first group is shown.
    const bool shown = !textArea_ || textArea_->isVisible();
    if (textArea_) textArea_->removeSelf();
    const std::string label = params_.isPasswordField ? passwordStars(params_.text) : params_.text;
    textArea_ = std::make_shared<engine::Group>(display());
    textArea_->setAnchorChildren(true);
    const TextPtr text = ui_.texts.newText({.label = label,
                                            .font = params_.font,
                                            .size = params_.size,
                                            .width = params_.width,
                                            .align = params_.align});
    text->setFillColor(params_.color);
    // The background takes its size from the finished text but is added before it, so that it lies
    // behind.
    const auto background =
        textArea_->add<engine::Rect>(engine::Size{text->contentWidth(), text->contentHeight()});
    background->setFillColor(params_.backgroundColor);
    textArea_->insert(text);
    textArea_->setAnchor({0.5, 0});
    // For a size of 20 and no offsets, the top lies at -13.
    textArea_->setPosition({params_.xOffset, -params_.size * 0.5 - 3 + params_.yOffset});
    textArea_->setVisible(shown);
    // `setTouchable` reached only the group just replaced, so the new one takes its state from the
    // object's life state.
    textArea_->setHitTestable(gameObject_state() == LifeState::Alive);
    // A touch on the text is the touch area's.
    textArea_->onTouch
        .listen([this](const engine::TouchEvent& event) {
            touchArea_->onTouch.dispatch(event);
            return true;
        })
        .detach();
    textGroup_->insert(textArea_);
}

// Neither trims nor shortens the text, and calls no callback.
void QZTextField::setText(std::string_view text) {
    params_.text = std::string(text);
    updateText();
}

void QZTextField::addEditableTextField() {
    // The back key ends the editing for as long as the input is open.
    backKeyListener_ = ui_.backKey.insertBackKeyListener([this] { cancelInputTextClosure(); });
    // Only red, green and blue are passed on. The alpha is fixed at 1, so the typed text is opaque
    // even when the drawn one is not.
    const engine::Color& color = params_.color;
    nativeTextField_ = ui_.engine.textInput.open(
        {.frame = engine::Box::around(localToContent(), {params_.width, 2 * params_.size}),
         .text = params_.text,
         .font = params_.textFieldFont.value_or(params_.font),
         .fontSize = params_.size,
         .align = params_.align,
         .color = {color.r, color.g, color.b, 1},
         .secure = params_.isPasswordField,
         .inputType = params_.inputType});
    nativeListener_ =
        nativeTextField_->onInput.listen([this](const engine::TextInputEvent& event) { handle(event); });
    ui_.engine.textInput.setKeyboardFocus(nativeTextField_.get());
    textArea_->setVisible(false);
}

// Only swaps the field for the drawn text. The touch focus, the callback and `isEditing_` are left
// to the caller.
void QZTextField::removeEditableTextField() {
    nativeListener_.reset();  // its own end must not end the editing twice
    if (nativeTextField_) std::exchange(nativeTextField_, nullptr)->removeSelf();
    textArea_->setVisible(true);
}

void QZTextField::cancelInputTextClosure() {
    backKeyListener_.reset();
    // There may be no field yet, when a second tap comes while the highlighted field is still on
    // its way. The editing then goes on.
    if (!nativeTextField_) return;
    ui_.engine.input.clearFocus(*touchArea_);
    removeEditableTextField();
    // The field is closed by now, but `isEditing_` is still true during the callback.
    submitted(params_.text);
    isEditing_ = false;
    // The callback has seen the text before its trailing whitespace went.
    if (params_.trimWhitespace) params_.text = trimmedText(params_.text, true);
}

void QZTextField::remove() {
    onStop();
}

void QZTextField::onStart() {
    if (textArea_) textArea_->setVisible(true);
    setTouchable(true);
}

// Ends an open input without calling `onSubmitCallback`; the text stays as last typed. The
// listener is dropped before the field is removed, so the removal cannot lead to
// `cancelInputTextClosure`.
void QZTextField::onStop() {
    if (textArea_) textArea_->setVisible(false);
    setTouchable(false);
    ui_.engine.input.clearFocus(*touchArea_);
    nativeListener_.reset();
    if (nativeTextField_) std::exchange(nativeTextField_, nullptr)->removeSelf();
    backKeyListener_.reset();
    isEditing_ = false;
}

void QZTextField::setTouchable(bool touchable) {
    touchArea_->setHitTestable(touchable);
    if (textArea_) textArea_->setHitTestable(touchable);
}

void QZTextField::onTap(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::Began || gameObject_state() != LifeState::Alive) return;
    if (isEditing_) {
        cancelInputTextClosure();
        return;
    }
    // A true result means that the input is opened elsewhere. The editing counts as begun either
    // way, so the next tap ends it instead of starting another.
    if (!startEditing()) addEditableTextField();
    ui_.engine.input.setFocus(*touchArea_, event.id);
    isEditing_ = true;
}

bool QZTextField::startEditing() {
    if (params_.highlightTextFieldParams) {
        // With a highlight the callback's result is ignored, as the popup opens the input in any
        // case.
        if (params_.onStartCallback) (void)params_.onStartCallback(*this);
        highlight();
        return true;  // the input opens once the field has arrived
    }
    // True from the callback keeps the input from opening here; without a callback it opens.
    return params_.onStartCallback && params_.onStartCallback(*this);
}

void QZTextField::submitted(const std::string& text) {
    // The field starts its way back before the submit callback is called.
    if (textFieldInputHolder_.lock()) unhighlight();
    params_.onSubmitCallback(*this, text);
}

void QZTextField::handle(const engine::TextInputEvent& event) {
    switch (event.phase) {
        case engine::TextInputPhase::Editing: {
            std::string text = event.text;
            // Trimming comes before cutting, so dropped whitespace does not use up the limit. With
            // a limit of 3, "  abc" gives "abc", where the other order would leave "a".
            if (params_.trimWhitespace) text = trimmedText(text, false);
            text = cutToLength(text, params_.maxLength);
            // The field is written only if the text was changed, so ordinary typing is left alone.
            if (text != event.text) nativeTextField_->setText(text);
            params_.text = text;
            updateText();
            textArea_->setVisible(false);
            params_.callback(params_.text);
            break;
        }
        case engine::TextInputPhase::Submitted:
        // Whichever of the two comes first drops the listener, so the text is not submitted twice.
        case engine::TextInputPhase::Ended: cancelInputTextClosure(); break;
        case engine::TextInputPhase::Began: break;
    }
}

void QZTextField::highlight() {
    const HighlightTextFieldParams& highlight = *params_.highlightTextFieldParams;
    check(highlight.contentStack != nullptr, "ERROR : QZTextFieldHighlighted : a content stack is required");
    // The place is noted before the popup is started. The parent is held weakly, so this does not
    // keep it alive.
    textFieldOriginalParams_ = Origin{.x = x(), .y = y(), .parent = engine::weakFrom(*parent())};
    textFieldInputHolder_ = highlight.contentStack->pushContentAndStart<QZTextFieldInputHighlightPopup>(
        QZTextFieldInputHighlightPopup::Params{
            .textField = engine::sharedFrom(*this),
            .highlightTextFieldParams = highlight,
            .onStartCallback = [](QZTextField& field) { field.addEditableTextField(); }});
}

void QZTextField::unhighlight() {
    const auto popup = textFieldInputHolder_.lock();
    // Both members are emptied before anything else happens, so a repeated call finds nothing to
    // undo.
    textFieldInputHolder_.reset();
    const auto origin = std::exchange(textFieldOriginalParams_, std::nullopt);
    if (origin) {
        if (const auto parent = std::dynamic_pointer_cast<engine::Group>(origin->parent.lock())) {
            // The position is worked out while the field is still in its present parent, so that
            // it does not jump when it changes over. With an unscaled parent at (100, 50), a field
            // at (160, 200) on the screen is put at (60, 150) and moves to its old place from
            // there.
            const engine::Vec2 at = parent->contentToLocal(localToContent());
            parent->insert(*this);
            setPosition(at);
            transitionTo(*this, {.x = origin->x, .y = origin->y},
                         {.time = params_.highlightTextFieldParams->animationTime.value_or(kBackTime),
                          .transition = engine::easing::outCirc});
        }
    }
    // The popup is finished even if the old parent is gone and the field could not be put back.
    if (popup) popup->finish();
}

}  // namespace qz
