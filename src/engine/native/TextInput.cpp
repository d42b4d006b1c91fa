#include "engine/native/TextInput.hpp"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"

namespace engine {
namespace {

constexpr std::string_view kDot = "\u2022";
constexpr Color kSelection{0.55, 0.7, 1, 0.6};

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

/// Whatever the platform sends, only whole characters are kept.
std::string wholeCharacters(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::erase_if(valid, [](char c) { return c == '\n' || c == '\r'; });
    return valid;
}

std::size_t nextCharacter(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && isContinuation(text[at])) ++at;
    return at;
}

std::size_t previousCharacter(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && isContinuation(text[at])) --at;
    return at;
}

bool isSpace(std::string_view text, std::size_t at) {
    return text[at] == ' ' || text[at] == '\t';
}

/// The start of the word before `at`, or the end of the word after it.
std::size_t wordBoundary(std::string_view text, std::size_t at, int direction) {
    if (direction < 0) {
        while (at > 0 && isSpace(text, at - 1)) at = previousCharacter(text, at);
        while (at > 0 && !isSpace(text, at - 1)) at = previousCharacter(text, at);
    } else {
        while (at < text.size() && isSpace(text, at)) at = nextCharacter(text, at);
        while (at < text.size() && !isSpace(text, at)) at = nextCharacter(text, at);
    }
    return at;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !isContinuation(c); }));
}

/// An engine's own clipboard, for a host without one.
class LocalClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace

TextField::TextField(Display& display, TextInput& input, TextFieldOptions options)
    : Group(display), input_(input), options_(std::move(options)) {
    selection_ = add<Rect>(Size{0, options_.fontSize * 1.2});
    selection_->setFillColor(kSelection);
    shown_ = add<Text>(TextOptions{.font = options_.font, .fontSize = options_.fontSize});
    shown_->setFillColor(options_.color);
    underline_ = add<Rect>(Size{0, 1});
    underline_->setFillColor(options_.color);
    caretMark_ = add<Rect>(Size{1.5, options_.fontSize * 1.2});
    caretMark_->setFillColor(options_.color);
    setPosition(options_.frame.center());
    setText(options_.text);
    // Removal drops the keyboard at once, with the field's own `Ended`.
    onRemoved
        .listen([this] {
            if (hasFocus()) input_.setKeyboardFocus(nullptr);
        })
        .detach();
}

TextField::~TextField() {
    input_.forget(*this);
}

void TextField::setText(std::string_view text) {
    text_ = wholeCharacters(text);
    caret_ = anchor_ = text_.size();
    composition_.clear();
    layout();
}

std::string TextField::selectedText() const {
    const auto [from, to] = std::minmax(caret_, anchor_);
    return text_.substr(from, to - from);
}

bool TextField::hasFocus() const {
    return input_.focused() == this;
}

std::string TextField::shownText() const {
    const std::string before = text_.substr(0, caret_);
    const std::string after = text_.substr(caret_);
    if (!options_.secure) return before + composition_ + after;
    std::string dots;
    const std::size_t count = characterCount(before) + characterCount(composition_) + characterCount(after);
    for (std::size_t dot = 0; dot < count; ++dot) dots += kDot;
    return dots;
}

Box TextField::caretBox() const {
    return caretMark_->contentBounds();
}

void TextField::insert(std::string_view typed) {
    composition_.clear();
    const std::string valid = wholeCharacters(typed);
    if (!valid.empty()) replaceSelection(valid, true);
    layout();
}

void TextField::compose(std::string_view composition) {
    composition_ = wholeCharacters(composition);
    layout();
}

void TextField::erase(bool forward, bool byWord) {
    if (caret_ == anchor_) {
        if (forward) {
            caret_ = byWord ? wordBoundary(text_, caret_, 1) : nextCharacter(text_, caret_);
        } else {
            caret_ = byWord ? wordBoundary(text_, caret_, -1) : previousCharacter(text_, caret_);
        }
    }
    if (caret_ != anchor_) replaceSelection({}, true);
    layout();
}

void TextField::moveCaret(int direction, bool byWord, bool extend) {
    if (!extend && caret_ != anchor_) {
        // A selection collapses to the side the caret moves to.
        caret_ = direction < 0 ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
    } else if (byWord) {
        caret_ = wordBoundary(text_, caret_, direction);
    } else {
        caret_ = direction < 0 ? previousCharacter(text_, caret_) : nextCharacter(text_, caret_);
    }
    if (!extend) anchor_ = caret_;
    layout();
}

void TextField::moveToEnd(bool toStart, bool extend) {
    caret_ = toStart ? 0 : text_.size();
    if (!extend) anchor_ = caret_;
    layout();
}

void TextField::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    layout();
}

void TextField::replaceSelection(std::string_view with, bool notify) {
    const auto [from, to] = std::minmax(caret_, anchor_);
    const std::string oldText = text_;
    text_.replace(from, to - from, with);
    caret_ = anchor_ = from + with.size();
    if (notify && text_ != oldText) {
        onInput.dispatchGuarded(display().faults(), {.phase = TextInputPhase::Editing,
                                                     .text = text_,
                                                     .oldText = oldText,
                                                     .newCharacters = std::string(with)});
    }
}

double TextField::widthOf(std::string_view text) const {
    if (text.empty()) return 0;
    const double density = display().screen().pixelsPerUnit();
    const PixelSize size = display().fonts().measure(
        {std::string(text), options_.font, static_cast<int>(std::lround(options_.fontSize * density))});
    return size.width / density;
}

void TextField::layout() {
    const std::string shown = shownText();
    shown_->setText(shown);
    const auto offsetOf = [&](std::size_t at) {
        const std::string prefix = options_.secure
                                       ? shown.substr(0, characterCount(text_.substr(0, at)) * kDot.size())
                                       : shown.substr(0, at);
        return widthOf(prefix);
    };
    const double width = options_.frame.width();
    const double full = widthOf(shown);
    double left = -width / 2;
    if (options_.align == TextAlign::Center) left = -full / 2;
    if (options_.align == TextAlign::Right) left = width / 2 - full;

    const double caretAt = offsetOf(caret_) + widthOf(options_.secure ? std::string{} : composition_);
    // The caret stays in the frame: a long text slides to the left.
    left = std::min(left, width / 2 - 2 - caretAt);
    left = std::max(left, -width / 2 - std::max(0.0, full - width));

    shown_->setAnchor({0, 0.5});
    shown_->setPosition({left, 0});
    caretMark_->setPosition({left + caretAt, 0});
    caretMark_->setVisible(hasFocus() && caret_ == anchor_);

    const auto [from, to] = std::minmax(caret_, anchor_);
    const double selectionStart = offsetOf(from);
    const double selectionEnd = offsetOf(to);
    selection_->setVisible(hasFocus() && from != to);
    selection_->setSize({selectionEnd - selectionStart, options_.fontSize * 1.2});
    selection_->setPosition({left + (selectionStart + selectionEnd) / 2, 0});

    const double composed = widthOf(options_.secure ? std::string{} : composition_);
    underline_->setVisible(!composition_.empty());
    underline_->setSize({std::max(composed, 1.0), 1});
    underline_->setPosition({left + offsetOf(caret_) + composed / 2, options_.fontSize * 0.6});
}

TextInput::TextInput(Display& display) : display_(display), clipboard_(std::make_unique<LocalClipboard>()) {}

TextFieldPtr TextInput::open(TextFieldOptions options) {
    return display_.overlay().add<TextField>(*this, std::move(options));
}

void TextInput::setKeyboardFocus(TextField* field) {
    if (field == focused_) return;
    TextField* const lost = std::exchange(focused_, field);
    if (lost != nullptr) {
        lost->composition_.clear();
        lost->anchor_ = lost->caret_;
        lost->layout();
        lost->onInput.dispatchGuarded(display_.faults(),
                                      {.phase = TextInputPhase::Ended, .text = lost->text_});
    }
    if (onKeyboardChanged && (lost == nullptr) != (focused_ == nullptr))
        onKeyboardChanged(focused_ != nullptr);
    if (focused_ != nullptr && focused_ == field) {
        field->layout();
        field->onInput.dispatchGuarded(display_.faults(),
                                       {.phase = TextInputPhase::Began, .text = field->text_});
    }
}

void TextInput::typeText(std::string_view utf8) {
    if (focused_ != nullptr) focused_->insert(utf8);
}

void TextInput::compose(std::string_view utf8) {
    if (focused_ != nullptr) focused_->compose(utf8);
}

bool TextInput::key(EditKey key, bool extend, bool word) {
    TextField* const field = focused_;
    if (field == nullptr) return false;
    switch (key) {
        case EditKey::Left: field->moveCaret(-1, word, extend); break;
        case EditKey::Right: field->moveCaret(1, word, extend); break;
        case EditKey::Home: field->moveToEnd(true, extend); break;
        case EditKey::End: field->moveToEnd(false, extend); break;
        case EditKey::Backspace: field->erase(false, word); break;
        case EditKey::Delete: field->erase(true, word); break;
        case EditKey::SelectAll: field->selectAll(); break;
        case EditKey::Copy:
            // A secure text never leaves its field.
            if (!field->options_.secure && !field->selectedText().empty())
                clipboard_->setText(field->selectedText());
            break;
        case EditKey::Cut:
            if (!field->options_.secure && !field->selectedText().empty()) {
                clipboard_->setText(field->selectedText());
                field->erase(false, false);
            }
            break;
        case EditKey::Paste: field->insert(clipboard_->text()); break;
        case EditKey::Return:
            field->onInput.dispatchGuarded(display_.faults(),
                                           {.phase = TextInputPhase::Submitted, .text = field->text_});
            break;
        case EditKey::Back: setKeyboardFocus(nullptr); break;
    }
    return true;
}

void TextInput::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    clipboard_ = std::move(clipboard);
}

void TextInput::forget(TextField& field) {
    if (focused_ == &field) {
        focused_ = nullptr;
        if (onKeyboardChanged) onKeyboardChanged(false);
    }
}

}  // namespace engine
