#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Color.hpp"
#include "engine/base/Event.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/display/Group.hpp"
#include "engine/render/Fonts.hpp"

namespace engine {

class Display;
class Rect;
class TextInput;

/// A hint for an on-screen keyboard. A desktop keyboard ignores it.
enum class KeyboardType { Default, Number, Decimal, Phone, Url, Email };

enum class TextInputPhase { Began, Editing, Submitted, Ended };

struct TextInputEvent {
    TextInputPhase phase = TextInputPhase::Editing;
    std::string text;           ///< the whole text, after the change
    std::string oldText;        ///< before it
    std::string newCharacters;  ///< what was typed or pasted; empty for a deletion
};

struct TextFieldOptions {
    Box frame{};  ///< in content units; the text is centred on it vertically
    std::string text{};
    std::string font{};
    double fontSize = 12;
    TextAlign align = TextAlign::Left;
    Color color{0, 0, 0, 1};
    bool secure = false;  ///< shows a dot for each character, on one line
    KeyboardType inputType = KeyboardType::Default;
    /// Keeps line feeds: Return types one, Up and Down move between lines, Home and End go to the ends of the
    /// caret's line. The frame scrolls to keep the caret's line in it.
    bool multiline = false;
};

/// The system's clipboard. Without one, a clipboard of the engine's own serves.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    [[nodiscard]] virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

/// An editor of one line, or of several, that the engine draws above everything, over the text it edits. It
/// takes the keyboard while it has the focus. Positions are byte offsets that always fall between whole
/// characters.
class TextField final : public Group {
public:
    TextField(Display& display, TextInput& input, TextFieldOptions options);
    ~TextField() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Sends no event, and puts the caret at the end.
    void setText(std::string_view text);
    [[nodiscard]] std::size_t caret() const { return caret_; }
    /// From the anchor to the caret, in either order; empty when they meet.
    [[nodiscard]] std::string selectedText() const;
    [[nodiscard]] const std::string& composition() const { return composition_; }
    [[nodiscard]] const TextFieldOptions& options() const { return options_; }
    [[nodiscard]] bool hasFocus() const;
    /// What the field shows: dots for a secure one, and the composition at the caret.
    [[nodiscard]] std::string shownText() const;
    /// The caret's box in content units, for an input method's window.
    [[nodiscard]] Box caretBox() const;

    Event<void(const TextInputEvent&)> onInput;

private:
    friend class TextInput;

    void insert(std::string_view typed);
    void compose(std::string_view composition);
    void erase(bool forward, bool byWord);
    void moveCaret(int direction, bool byWord, bool extend);
    void moveToEnd(bool toStart, bool extend);
    void moveLine(int direction, bool extend);
    void selectAll();
    void replaceSelection(std::string_view with, bool notify);
    void layout();
    [[nodiscard]] double widthOf(std::string_view text) const;
    [[nodiscard]] bool isMultiline() const { return options_.multiline && !options_.secure; }
    [[nodiscard]] std::string clean(std::string_view text, bool keepLines) const;

    TextInput& input_;
    TextFieldOptions options_;
    std::string text_;
    std::string composition_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;             // the other end of the selection
    std::size_t firstLine_ = 0;          // the top line in the frame
    std::shared_ptr<Group> selections_;  // a box for each line the selection crosses
    std::shared_ptr<Group> lines_;       // a text for each line
    std::shared_ptr<Rect> caretMark_;
    std::shared_ptr<Rect> underline_;  // under the composition
};

using TextFieldPtr = std::shared_ptr<TextField>;

/// The keys that a text field acts on.
enum class EditKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Backspace,
    Delete,
    Return,
    Back,
    SelectAll,
    Copy,
    Cut,
    Paste
};

/// The text fields and the keyboard focus. The host feeds it what the keyboard types and composes.
class TextInput {
public:
    explicit TextInput(Display& display);

    /// Makes a field on the display's overlay. It has no focus yet.
    [[nodiscard]] TextFieldPtr open(TextFieldOptions options);

    /// Gives the field the keyboard, or takes it away with null. The field that loses it hears `Ended`, the
    /// one that gains it `Began`.
    void setKeyboardFocus(TextField* field);
    [[nodiscard]] TextField* focused() const { return focused_; }

    /// Committed text, such as SDL's text input. Ignored without a focused field.
    void typeText(std::string_view utf8);
    /// What an input method is composing; empty when it is done.
    void compose(std::string_view utf8);
    /// Answers whether a focused field took the key. `word` moves and deletes by word, `extend` selects.
    bool key(EditKey key, bool extend = false, bool word = false);

    void setClipboard(std::unique_ptr<Clipboard> clipboard);
    [[nodiscard]] Clipboard& clipboard() const { return *clipboard_; }

    /// For the host: called with true when a field takes the keyboard, and false when none has it.
    std::function<void(bool active)> onKeyboardChanged{};

private:
    friend class TextField;
    void forget(TextField& field);

    Display& display_;
    TextField* focused_ = nullptr;
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace engine
