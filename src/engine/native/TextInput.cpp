/*
 * Edits UTF-8 text in fields on the display's overlay and routes the keyboard to the one with the
 * focus. The host calls `TextInput`, which hands typed text, compositions and keys to the focused
 * field. The field changes its text, caret and anchor, then calls `layout` to bring its nodes in
 * line with them. A composition is kept apart from the committed text and merged in only for
 * display. Caret and anchor are byte offsets into the committed text, so incoming text is repaired
 * first and every step passes over whole characters.
 */
#include "engine/native/TextInput.hpp"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"

namespace engine {
namespace {

// Three bytes in UTF-8, so an offset into the dots is a count of characters times this size.
constexpr std::string_view kDot = "\u2022";
constexpr Color kSelection{0.55, 0.7, 1, 0.6};

// Continuation bytes have the form 10xxxxxx. In "é", 0xC3 masks to 0xC0 and starts the character,
// while 0xA9 masks to 0x80 and continues it.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

/// Whatever the platform sends, only whole characters are kept. Kept lines end in a line feed alone.
std::string wholeCharacters(std::string_view text, bool keepLines) {
    std::string valid;
    // Malformed sequences become replacement characters, so the stepping functions below can rely
    // on well-formed text.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    if (!keepLines) {
        std::erase_if(valid, [](char c) { return c == '\n' || c == '\r'; });
        return valid;
    }
    std::string lines;
    // A carriage return before a line feed is dropped and a lone one becomes a line feed:
    // "a\r\nb\rc" turns into "a\nb\nc".
    for (std::size_t at = 0; at < valid.size(); ++at) {
        if (valid[at] != '\r') {
            lines += valid[at];
        } else if (at + 1 >= valid.size() || valid[at + 1] != '\n') {
            lines += '\n';
        }
    }
    return lines;
}

/// Where each line starts, and one past the end of the last: the offsets after each line feed.
std::vector<std::size_t> lineStarts(std::string_view text) {
    // "ab\ncd\n" gives 0, 3 and 6: a line feed at the end opens one more, empty line.
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        starts.push_back(at + 1);
    }
    return starts;
}

/// The line that holds `at`, by its number.
std::size_t lineOf(const std::vector<std::size_t>& starts, std::size_t at) {
    return static_cast<std::size_t>(std::ranges::upper_bound(starts, at) - starts.begin()) - 1;
}

/// Where the line ends, before its line feed.
std::size_t lineEnd(std::string_view text, const std::vector<std::size_t>& starts, std::size_t line) {
    return line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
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

// Looking at a single byte is enough, since ASCII values never occur inside a longer UTF-8
// character. `at` must be less than the text's size.
bool isSpace(std::string_view text, std::size_t at) {
    return text[at] == ' ' || text[at] == '\t' || text[at] == '\n';
}

/// The start of the word before `at`, or the end of the word after it.
std::size_t wordBoundary(std::string_view text, std::size_t at, int direction) {
    // Spaces next to `at` are skipped before the word. In "one  two", going back from 5 reaches 0,
    // and going on from 3 reaches 8.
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
    // The order of adding is the drawing order: selection boxes lie under the text, the underline
    // and caret mark over it. All four must exist before `setText`, which runs the first layout.
    selections_ = add<Group>();
    lines_ = add<Group>();
    underline_ = add<Rect>(Size{0, 1});
    underline_->setFillColor(options_.color);
    caretMark_ = add<Rect>(Size{1.5, options_.fontSize * 1.2});
    caretMark_->setFillColor(options_.color);
    setPosition(options_.frame.center());
    setText(options_.text);
    // Removal drops the keyboard at once, with the field's own `Ended`.
    onRemoved
        .listen([this] {
            // Without this check, removing an idle field would take the keyboard from another one.
            if (hasFocus()) input_.setKeyboardFocus(nullptr);
        })
        .detach();
}

TextField::~TextField() {
    input_.forget(*this);
}

std::string TextField::clean(std::string_view text, bool keepLines) const {
    // Line feeds stay only if the caller and the field both allow them. A secure field never
    // counts as multiline.
    return wholeCharacters(text, keepLines && isMultiline());
}

void TextField::setText(std::string_view text) {
    text_ = clean(text, true);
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
    const std::string valid = clean(typed, true);
    // Input that cleans to nothing leaves the selection alone: pasting a lone line feed into a
    // single-line field deletes nothing.
    if (!valid.empty()) replaceSelection(valid, true);
    layout();
}

void TextField::compose(std::string_view composition) {
    // Line feeds are dropped even in a multiline field, so a composition stays on the caret's
    // line. The selection remains until text is committed.
    composition_ = clean(composition, false);
    layout();
}

void TextField::erase(bool forward, bool byWord) {
    // With nothing selected, the caret moves over what is to go and the anchor stays, which makes
    // it a selection for `replaceSelection` to remove. At either end of the text the two still
    // meet, and no event is sent.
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
    // The caret goes to the selection's edge and no further, even by word: with bytes 2 to 5
    // selected, Left gives 2 and Right gives 5.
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
    if (isMultiline()) {
        const auto starts = lineStarts(text_);
        const std::size_t line = lineOf(starts, caret_);
        caret_ = toStart ? starts[line] : lineEnd(text_, starts, line);
    } else {
        caret_ = toStart ? 0 : text_.size();
    }
    if (!extend) anchor_ = caret_;
    layout();
}

void TextField::moveLine(int direction, bool extend) {
    if (!isMultiline()) return;
    const auto starts = lineStarts(text_);
    const std::size_t line = lineOf(starts, caret_);
    if (direction < 0 && line == 0) {
        // Up on the first line goes to the start of the text, and Down on the last line to its
        // end.
        caret_ = 0;
    } else if (direction > 0 && line + 1 == starts.size()) {
        caret_ = text_.size();
    } else {
        // The caret keeps its place across, as near as the other line's characters allow.
        const double across = widthOf(std::string_view(text_).substr(starts[line], caret_ - starts[line]));
        const std::size_t target = direction < 0 ? line - 1 : line + 1;
        const std::size_t end = lineEnd(text_, starts, target);
        std::size_t best = starts[target];
        // The line's start is the first candidate, at a distance of `across` itself. With `across`
        // at 20 and characters 8 wide, the distances are 20, 12, 4 and 4. Only a smaller one wins,
        // so the caret lands at 16, not 24.
        double bestDistance = across;
        for (std::size_t at = starts[target]; at < end;) {
            at = nextCharacter(text_, at);
            const double distance = std::abs(
                widthOf(std::string_view(text_).substr(starts[target], at - starts[target])) - across);
            if (distance < bestDistance) {
                best = at;
                bestDistance = distance;
            }
        }
        caret_ = best;
    }
    if (!extend) anchor_ = caret_;
    layout();
}

void TextField::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    layout();
}

void TextField::replaceSelection(std::string_view with, bool notify) {
    // `minmax` returns references, so `from` and `to` are the caret and the anchor themselves.
    // Read them before either is assigned.
    const auto [from, to] = std::minmax(caret_, anchor_);
    const std::string oldText = text_;
    text_.replace(from, to - from, with);
    // Settled before the dispatch, so that listeners find the caret inside the new text. Callers
    // lay out afterwards, which also shows what a listener changed.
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
    // Measured in pixels and scaled back: size 12 at a density of 2 is measured at 24, and a width
    // of 50 pixels counts as 25 units.
    const double density = display().screen().pixelsPerUnit();
    const PixelSize size = display().fonts().measure(
        {std::string(text), options_.font, static_cast<int>(std::lround(options_.fontSize * density))});
    return size.width / density;
}

// Works in units from the frame's centre, where the constructor puts the field. It finds the lines
// and the caret in the shown text, then the sideways slide and the first visible line, and at last
// places the nodes. Every change of text, caret, composition or focus has to end here.
void TextField::layout() {
    const std::string shown = shownText();
    // Where an offset of the text falls in what is shown: after the caret, past the composition.
    const auto shownAt = [&](std::size_t at) {
        if (options_.secure) return characterCount(text_.substr(0, at)) * kDot.size();
        // With the caret at 2 and a composition of 3 bytes, offset 2 stays and offset 4 becomes 7.
        return at <= caret_ ? at : at + composition_.size();
    };
    const std::vector<std::size_t> starts = lineStarts(shown);
    const std::size_t count = starts.size();
    const auto lineText = [&](std::size_t line) {
        return std::string_view(shown).substr(starts[line], lineEnd(shown, starts, line) - starts[line]);
    };
    const auto across = [&](std::size_t offset) {
        const std::size_t line = lineOf(starts, offset);
        return widthOf(std::string_view(shown).substr(starts[line], offset - starts[line]));
    };

    const double width = options_.frame.width();
    const double lineHeight = options_.fontSize * 1.2;
    const std::size_t composedEnd = shownAt(caret_) + (options_.secure ? 0 : composition_.size());
    const std::size_t caretLine = lineOf(starts, composedEnd);
    const double caretAt = across(composedEnd);

    // Each line stands where its alignment puts it, and all slide together so that the caret stays in the
    // frame: a long line slides to the left.
    std::vector<double> lefts(count);
    // In a frame 100 wide, a line of 60 starts at -50, -30 or -10 for left, centre and right.
    for (std::size_t line = 0; line < count; ++line) {
        const double full = widthOf(lineText(line));
        lefts[line] = -width / 2;
        if (options_.align == TextAlign::Center) lefts[line] = -full / 2;
        if (options_.align == TextAlign::Right) lefts[line] = width / 2 - full;
    }
    const double caretFull = widthOf(lineText(caretLine));
    // Keeps the caret 2 units inside the right edge. In a left-aligned frame 100 wide, a caret 130
    // along a line of 150 moves the line's start from -50 to -82, which puts the caret at 48. The
    // next step stops the slide at -100, where the line's end meets the edge.
    double left = std::min(lefts[caretLine], width / 2 - 2 - caretAt);
    left = std::max(left, -width / 2 - std::max(0.0, caretFull - width));
    const double slide = left - lefts[caretLine];

    // As many lines as the frame holds show, and it scrolls to the caret's.
    constexpr double kRounding = 1e-9;
    // At least one line shows, however low the frame. The small addend keeps an exact fit from
    // being rounded down to one line fewer.
    const auto visible =
        static_cast<std::size_t>(std::max(1.0, std::floor(options_.frame.height() / lineHeight + kRounding)));
    if (caretLine < firstLine_) firstLine_ = caretLine;
    if (caretLine >= firstLine_ + visible) firstLine_ = caretLine + 1 - visible;
    // After lines are deleted, this pulls the view back so that it doesn't end in empty space.
    firstLine_ = std::min(firstLine_, count > visible ? count - visible : 0);
    const double shownLines = static_cast<double>(std::min(visible, count));
    const auto topOf = [&](std::size_t line) {
        // Answers the middle of a line, not its upper edge: three shown lines of height 12 stand
        // at -12, 0 and 12.
        return (static_cast<double>(line) - static_cast<double>(firstLine_) - (shownLines - 1) / 2) *
               lineHeight;
    };
    const auto inFrame = [&](std::size_t line) { return line >= firstLine_ && line < firstLine_ + visible; };

    // Text nodes are reused between layouts, and only the difference in number is added or
    // removed.
    while (lines_->numChildren() < count) {
        lines_->add<Text>(TextOptions{.font = options_.font, .fontSize = options_.fontSize})
            ->setFillColor(options_.color);
    }
    while (lines_->numChildren() > count) lines_->children().back()->removeSelf();
    for (std::size_t line = 0; line < count; ++line) {
        auto& text = dynamic_cast<Text&>(*lines_->children()[line]);
        text.setText(lineText(line));
        text.setAnchor({0, 0.5});
        text.setPosition({lefts[line] + slide, topOf(line)});
        text.setVisible(inFrame(line));
    }

    caretMark_->setPosition({lefts[caretLine] + slide + caretAt, topOf(caretLine)});
    caretMark_->setVisible(hasFocus() && caret_ == anchor_);

    // The selection is a box on each line that it crosses.
    const auto [from, to] = std::minmax(caret_, anchor_);
    const std::size_t shownFrom = shownAt(from);
    const std::size_t shownTo = shownAt(to);
    selections_->removeChildren();
    if (hasFocus() && from != to) {
        for (std::size_t line = lineOf(starts, shownFrom); line <= lineOf(starts, shownTo); ++line) {
            if (!inFrame(line)) continue;
            // The selection is clipped to each line, so lines in between are covered from end to
            // end. An empty one gets a box of no width.
            const std::size_t end = lineEnd(shown, starts, line);
            const double start = across(std::max(shownFrom, starts[line]));
            const double stop = across(std::min(shownTo, end));
            const auto box = selections_->add<Rect>(Size{stop - start, lineHeight});
            box->setFillColor(kSelection);
            box->setPosition({lefts[line] + slide + (start + stop) / 2, topOf(line)});
        }
    }

    const double composed = widthOf(options_.secure ? std::string{} : composition_);
    underline_->setVisible(!composition_.empty());
    underline_->setSize({std::max(composed, 1.0), 1});
    // The composition ends at the caret, so its middle lies half its width back: 40 wide with the
    // caret at 100 centres on 80.
    underline_->setPosition(
        {lefts[caretLine] + slide + caretAt - composed / 2, topOf(caretLine) + options_.fontSize * 0.6});
}

TextInput::TextInput(Display& display) : display_(display), clipboard_(std::make_unique<LocalClipboard>()) {}

TextFieldPtr TextInput::open(TextFieldOptions options) {
    return display_.overlay().add<TextField>(*this, std::move(options));
}

void TextInput::setKeyboardFocus(TextField* field) {
    if (field == focused_) return;
    // The focus changes hands before anything else, so the losing field's layout already finds
    // itself without it and hides the caret mark.
    TextField* const lost = std::exchange(focused_, field);
    if (lost != nullptr) {
        lost->composition_.clear();
        lost->anchor_ = lost->caret_;
        lost->layout();
        lost->onInput.dispatchGuarded(display_.faults(),
                                      {.phase = TextInputPhase::Ended, .text = lost->text_});
    }
    // Moving from one field straight to another tells the host nothing, as the keyboard stays in
    // use.
    if (onKeyboardChanged && (lost == nullptr) != (focused_ == nullptr))
        onKeyboardChanged(focused_ != nullptr);
    // Asked again because an `Ended` listener or the host's callback may have moved the focus.
    // `Began` goes only to a field that still has it.
    if (focused_ != nullptr && focused_ == field) {
        field->layout();
        field->onInput.dispatchGuarded(display_.faults(),
                                       {.phase = TextInputPhase::Began, .text = field->text_});
    }
}

// A listener may close the field while it reports a change: it is held until the change is done.

void TextInput::typeText(std::string_view utf8) {
    if (focused_ == nullptr) return;
    const auto held = sharedFrom(*focused_);
    focused_->insert(utf8);
}

void TextInput::compose(std::string_view utf8) {
    // No hold is needed here, as composing sends no event.
    if (focused_ != nullptr) focused_->compose(utf8);
}

bool TextInput::key(EditKey key, bool extend, bool word) {
    TextField* const field = focused_;
    if (field == nullptr) return false;
    const auto held = sharedFrom(*field);
    switch (key) {
        case EditKey::Left: field->moveCaret(-1, word, extend); break;
        case EditKey::Right: field->moveCaret(1, word, extend); break;
        case EditKey::Up: field->moveLine(-1, extend); break;
        case EditKey::Down: field->moveLine(1, extend); break;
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
                // The selection isn't empty here, so both flags are without effect and just the
                // selected text goes.
                field->erase(false, false);
            }
            break;
        // Pasted text is cleaned like typed text, so a single-line field joins its lines.
        case EditKey::Paste: field->insert(clipboard_->text()); break;
        case EditKey::Return:
            if (field->isMultiline()) {
                field->insert("\n");
                break;
            }
            // Submitting changes neither the text nor the focus. What follows is up to the
            // listeners.
            field->onInput.dispatchGuarded(display_.faults(),
                                           {.phase = TextInputPhase::Submitted, .text = field->text_});
            break;
        case EditKey::Back: setKeyboardFocus(nullptr); break;
    }
    return true;
}

void TextInput::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    // The new clipboard must not be null, since copy, cut, paste and `clipboard()` dereference it
    // directly.
    clipboard_ = std::move(clipboard);
}

// Called from the field's destructor, so it sends no `Ended` and lays nothing out. It clears the
// pointer before it tells the host, who then finds no field focused.
void TextInput::forget(TextField& field) {
    if (focused_ == &field) {
        focused_ = nullptr;
        if (onKeyboardChanged) onKeyboardChanged(false);
    }
}

}  // namespace engine
