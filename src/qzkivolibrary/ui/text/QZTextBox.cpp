/*
 * Draws an editable text as wrapped lines and swaps it for the platform's input field while it is
 * edited. A tap on the touch area opens the field, and its events come back through `handle`,
 * which stores the text and draws it anew. A second tap or the keyboard ends the editing, and both
 * go through `removeEditableTextField`, which reports the text. The drawn lines are rebuilt as a
 * new group on each change, whereas the touch area stays the same.
 */
#include "qzkivolibrary/ui/text/QZTextBox.hpp"

#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {
namespace {

// In UTF-8 each byte of a character after its first has the form 10xxxxxx, so counting the other
// bytes counts characters.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

/// Runs of non-spaces, each with the spaces and hyphens after it.
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // A hyphen ends a run only after a space: "well-known fact" gives "well-known " and
        // "fact". Each pass moves on by at least one byte, since a leading space is taken by the
        // second loop.
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        while (at < line.size() && (line[at] == ' ' || line[at] == '-')) ++at;
        words.emplace_back(line.substr(start, at - start));
    }
    return words;
}

}  // namespace

std::string cutToLength(std::string_view text, std::optional<std::size_t> maxLength) {
    if (!maxLength || text.size() <= *maxLength) return std::string(text);
    // The text is longer than the limit here, so `text[end]` exists. With a limit of 2, the three
    // bytes of "né" are cut inside the é; `end` goes back to 1 and "n" is left.
    std::size_t end = *maxLength;
    while (end > 0 && isContinuation(text[end])) --end;  // never half a character
    return std::string(text.substr(0, end));
}

std::string passwordStars(std::string_view text) {
    std::string stars;
    for (const char byte : text) {
        if (!isContinuation(byte)) stars += '*';
    }
    return stars;
}

QZTextBox::QZTextBox(const UiContext& ui, TextBoxParams params) : ui_(ui), params_(std::move(params)) {
    check(params_.group != nullptr, "ERROR : QZTextBox : new - a group is required");
    touchArea_ = params_.group->add<engine::Rect>(engine::Size{params_.width, params_.size});
    touchArea_->setPosition({params_.x, params_.y});
    touchArea_->setVisible(false);
    // The area is not drawn but still receives touches.
    touchArea_->setHitTestable(true);
    listenForEditing(*touchArea_, ui_, [this](const engine::TouchEvent& event) { onTouch(event); });
    updateText();
}

QZTextBox::~QZTextBox() = default;

void listenForEditing(engine::Rect& area, const UiContext& ui,
                      std::function<void(const engine::TouchEvent&)> edit) {
    // The platform gives no way to open the editor from a touch there.
    if (ui.platform.winphone) return;
    area.onTouch
        .listen([edit = std::move(edit)](const engine::TouchEvent& event) {
            edit(event);
            return true;
        })
        .detach();
}

// Replaces the drawn group with a new one made from the current text. The new group starts out
// visible, so a caller that is editing has to hide it again.
void QZTextBox::updateText() {
    if (textArea_) textArea_->removeSelf();
    const std::string shown = params_.isPasswordField ? passwordStars(params_.text) : params_.text;
    const double size = params_.size;

    textArea_ = std::make_shared<engine::Group>(ui_.engine.display);
    const auto background = textArea_->add<engine::Rect>(engine::Size{params_.width, 2 * size});
    background->setFillColor(params_.backgroundColor);

    // A line is measured as the text it would be, at its natural width: one made as wide as the box would
    // always measure the box's width.
    const auto fits = [&](const std::string& line) {
        // The text made for measuring joins no group and is dropped right after.
        return ui_.texts.newText({.label = line, .font = params_.font, .size = size})->contentWidth() <=
               params_.width;
    };
    // The first line starts above the origin, at -14 for a size of 20, and each further line
    // starts where the one before it ends.
    double top = -0.7 * size;
    const auto emit = [&](const std::string& line) {
        const TextPtr text = textArea_->insert(ui_.texts.newText({.label = line,
                                                                  .font = params_.font,
                                                                  .size = size,
                                                                  .width = params_.width,
                                                                  .align = params_.align}));
        text->setAnchor({0.5, 0});
        text->setPosition({0, top});
        text->setFillColor(params_.color);
        top += text->contentHeight();
    };
    std::size_t from = 0;
    // An empty text passes once without drawing a line. After the last line `from` becomes the
    // size plus 1, which ends the loop. Blank lines have no words and so take no room.
    while (from <= shown.size()) {
        const std::size_t end = std::min(shown.find('\n', from), shown.size());
        std::string current;
        for (const std::string& word : wordsOf(std::string_view(shown).substr(from, end - from))) {
            // A word wider than the box is accepted when the line is empty, so it gets a line of
            // its own and no empty line is drawn before it.
            if (current.empty() || fits(current + word)) {
                current += word;
            } else {
                emit(current);
                current = word;
            }
        }
        if (!current.empty()) emit(current);
        from = end + 1;
    }

    textArea_->setPosition({params_.x, params_.y});
    // A touch on the text is the touch area's.
    textArea_->onTouch
        .listen([this](const engine::TouchEvent& event) {
            touchArea_->onTouch.dispatch(event);
            return true;
        })
        .detach();
    params_.group->insert(textArea_);
}

void QZTextBox::addEditableTextField() {
    const engine::Vec2 at = textArea_->localToContent();
    // The field is twice the font size high: 24 for the default size of 12. It gets the real text
    // even for a password and hides it by `secure`.
    nativeTextField_ =
        ui_.engine.textInput.open({.frame = engine::Box::around(at, {params_.width, 2 * params_.size}),
                                   .text = params_.text,
                                   .font = params_.font,
                                   .fontSize = params_.size,
                                   .align = params_.align,
                                   .color = params_.color,
                                   .secure = params_.isPasswordField,
                                   .multiline = !params_.isPasswordField});
    // The listener is in place before the field gets the keyboard focus, so an event caused by the
    // focus is not missed.
    nativeListener_ =
        nativeTextField_->onInput.listen([this](const engine::TextInputEvent& event) { handle(event); });
    ui_.engine.textInput.setKeyboardFocus(nativeTextField_.get());
    textArea_->setVisible(false);
}

// Closes the field and reports the text. The field is gone before the callback runs, but
// `isEditing_` is still true in it, because the callers reset the flag afterwards.
void QZTextBox::removeEditableTextField() {
    nativeListener_.reset();  // its own end must not end the editing twice
    if (nativeTextField_) std::exchange(nativeTextField_, nullptr)->removeSelf();
    params_.onSubmitCallback(*this, params_.text);
    textArea_->setVisible(true);
    ui_.engine.textInput.setKeyboardFocus(nullptr);
}

// Takes the text box off the display without calling `onSubmitCallback`. The listener goes first,
// so closing the field does not start the normal end of the editing.
void QZTextBox::remove() {
    nativeListener_.reset();
    textArea_->removeSelf();
    touchArea_->removeSelf();
    ui_.engine.input.clearFocus(*touchArea_);
    if (nativeTextField_) std::exchange(nativeTextField_, nullptr)->removeSelf();
    isEditing_ = false;
}

void QZTextBox::onTouch(const engine::TouchEvent& event) {
    // Only the start of a touch toggles the editing; its later phases would otherwise close the
    // field at once.
    if (event.phase != engine::TouchPhase::Began) return;
    if (isEditing_) {
        ui_.engine.input.clearFocus(*touchArea_);
        removeEditableTextField();
        isEditing_ = false;
    } else {
        // The callback runs before the field is opened, while `isEditing` still gives false.
        params_.onStartEditing();
        ui_.engine.input.setFocus(*touchArea_, event.id);
        addEditableTextField();
        isEditing_ = true;
    }
}

void QZTextBox::handle(const engine::TextInputEvent& event) {
    switch (event.phase) {
        case engine::TextInputPhase::Editing: {
            // A line feed typed ends the editing and is not kept; those the text had stay.
            if (event.newCharacters.find('\n') != std::string::npos) {
                // The event's text is not stored, so `params_.text` stays as the previous event
                // left it.
                ui_.engine.textInput.setKeyboardFocus(nullptr);
                break;
            }
            params_.text = cutToLength(event.text, params_.maxLength);
            // The field is written only when something was cut off. With a limit of 5, a typed
            // "abcdef" becomes "abcde" in both places.
            if (params_.text != event.text) nativeTextField_->setText(params_.text);
            updateText();
            // `updateText` has just made a visible group, which would show behind the open field.
            textArea_->setVisible(false);
            params_.callback(params_.text);
            break;
        }
        case engine::TextInputPhase::Submitted:
        case engine::TextInputPhase::Ended: endFromKeyboard(); break;
        case engine::TextInputPhase::Began: break;
    }
}

void QZTextBox::endFromKeyboard() {
    ui_.engine.input.clearFocus(*touchArea_);
    removeEditableTextField();
    isEditing_ = false;
}

}  // namespace qz
