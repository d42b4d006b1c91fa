/*
 * Drives a text box from outside with taps and SDL text and key events, and checks what it shows,
 * stores and reports. show() builds a box at (240, 100) whose callbacks write "typed ..." and
 * "done ..." entries into the fixture's log. A tap there opens a native text field, and send()
 * passes events through engine::forwardText to the engine's text input, which serves the focused
 * field. Tests of typing therefore show, tap and then send, since text without a focused field is
 * refused. Other tests leave the field closed and measure the laid-out lines instead.
 */
#include "qzkivolibrary/ui/text/QZTextBox.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/desktop/TextEvents.hpp"
#include "engine/display/Offscreen.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

/// SDL's own events, as the desktop hands them on.
SDL_Event textEvent(Uint32 type, std::string_view text) {
    // The zeroed event supplies the terminating null: the copy stops one byte short of SDL's fixed
    // buffer, and whatever follows the text stays zero.
    SDL_Event event{};
    event.type = type;
    char* into = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    std::memcpy(into, text.data(), std::min<std::size_t>(text.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1));
    return event;
}

SDL_Event keyEvent(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

/// At two densities: 2 and 1 pixels a unit.
class QZTextBoxTest : public TouchFixture, public testing::WithParamInterface<engine::PixelSize> {
protected:
    // The overwrite flag 0 keeps a driver the environment already names. Whether SDL's video
    // started is remembered, so that the destructor quits only what was begun here.
    QZTextBoxTest() {
        screenPixels = GetParam();
        // The clipboard is SDL's, as on the desktop, under its video driver for tests.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdlVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~QZTextBoxTest() override {
        if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A test's own text, maxLength or isPasswordField survive, while position, font, size, width
    // and callbacks are overwritten so that every test taps and measures the same box.
    QZTextBox& show(TextBoxParams params = {}) {
        group = display().create<engine::Group>();
        params.group = group.get();
        params.x = 240;
        params.y = 100;
        params.font = "Test";
        params.size = 11;
        params.width = 200;
        params.callback = [this](const std::string& text) { log.push_back("typed " + text); };
        params.onSubmitCallback = [this](QZTextBox&, const std::string& text) {
            log.push_back("done " + text);
        };
        box.emplace(ui(), std::move(params));
        if (sdlVideo) engine().textInput.setClipboard(std::make_unique<engine::SdlClipboard>());
        return *box;
    }
    void send(const SDL_Event& event) { EXPECT_TRUE(engine::forwardText(event, engine().textInput)); }
    void type(std::string_view text) { send(textEvent(SDL_TEXTINPUT, text)); }

    bool sdlVideo = false;
    // Declared before the box, so it is destroyed after it; the box's parameters carry it as a
    // bare pointer.
    engine::GroupPtr group;
    std::optional<QZTextBox> box;
};

// The limit counts bytes, not characters. "Hé" takes 3 and "日本" takes 6, so 9 of the 10 are used
// and the 3 bytes of "語" are refused whole.
TEST_P(QZTextBoxTest, TypesComposesPastesDeletesAndSubmits) {
    EXPECT_TRUE(sdlVideo) << SDL_GetError();
    show({.maxLength = 10});
    EXPECT_FALSE(engine::forwardText(textEvent(SDL_TEXTINPUT, "x"), engine().textInput))
        << "no field, no text";
    tap({240, 100});
    ASSERT_TRUE(box->isEditing());
    ASSERT_NE(box->nativeTextField(), nullptr);
    EXPECT_TRUE(box->nativeTextField()->hasFocus());
    EXPECT_FALSE(box->textArea().isVisible());

    type("Hé");
    // A composition stays in the field's shown text until SDL sends the final text, so it neither
    // changes text() nor adds a log entry.
    send(textEvent(SDL_TEXTEDITING, "にほ"));
    EXPECT_EQ(box->nativeTextField()->shownText(), "Héにほ") << "the composition shows at the caret";
    EXPECT_EQ(box->text(), "Hé");
    type("日本");
    EXPECT_EQ(box->text(), "Hé日本");
    type("語");
    EXPECT_EQ(box->text(), "Hé日本") << "10 bytes hold no half of the fifth character";

    send(keyEvent(SDLK_BACKSPACE));
    EXPECT_EQ(box->text(), "Hé日") << "a whole character goes";
    type(" ab");
    send(keyEvent(SDLK_BACKSPACE, KMOD_LCTRL));
    EXPECT_EQ(box->text(), "Hé日 ") << "a word goes";
    send(keyEvent(SDLK_HOME));
    send(keyEvent(SDLK_DELETE));
    EXPECT_EQ(box->text(), "é日 ");
    // Shift+End selects "é日 ", 6 bytes, and the plain End drops the selection, so the paste adds
    // instead of replacing. Of the 4 bytes left under the limit "é" takes 2, and "日" would need 3
    // more, so the paste stops at 8 bytes.
    send(keyEvent(SDLK_END, KMOD_LSHIFT));
    send(keyEvent(SDLK_c, KMOD_LCTRL));
    send(keyEvent(SDLK_END));
    send(keyEvent(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(box->text(), "é日 é") << "the paste, cut to whole characters";
    // The refused "語" still reports, which is why "Hé日本" appears twice; composing, moving the
    // caret and copying report nothing.
    EXPECT_EQ(takeLog(), (Log{"typed Hé", "typed Hé日本", "typed Hé日本", "typed Hé日", "typed Hé日 ab",
                              "typed Hé日 ", "typed é日 ", "typed é日 é"}));

    send(keyEvent(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->nativeTextField(), nullptr);
    EXPECT_EQ(engine().textInput.focused(), nullptr);
    EXPECT_TRUE(box->textArea().isVisible());
    EXPECT_EQ(takeLog(), Log{"done é日 é"});

    tap({240, 100});
    EXPECT_TRUE(box->isEditing()) << "a tap opens it again";
    // This is the key's release, where the other keys act on the press. It submits the text just
    // as Return does.
    send(keyEvent(SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP));
    EXPECT_FALSE(box->isEditing()) << "the back key ends it";
    EXPECT_EQ(takeLog(), Log{"done é日 é"});
}

TEST_P(QZTextBoxTest, WrapsWordsAndHidesAPassword) {
    show({.text = "one two\n\nthree"});
    // The empty line between the two line feeds gets no child of its own.
    EXPECT_EQ(box->textArea().numChildren(), 3U) << "the background and two lines";
    // show() replaces the group before the box, so the old box is taken out while its group still
    // exists.
    box->remove();

    show({.isPasswordField = true, .text = "aéb"});
    // The last child is the text, as the background comes first. "aéb" has 4 bytes but 3
    // characters, and both masks, stars here and bullets in the field, count characters.
    const auto& stars = dynamic_cast<engine::TextContent&>(*box->textArea().children().back());
    EXPECT_EQ(stars.text(), "***");
    tap({240, 100});
    EXPECT_TRUE(box->nativeTextField()->options().secure);
    EXPECT_EQ(box->nativeTextField()->shownText(), "\u2022\u2022\u2022");
    box->nativeTextField()->setText("aéb");
    send(keyEvent(SDLK_a, KMOD_LCTRL));
    send(keyEvent(SDLK_c, KMOD_LCTRL));
    // Just this text is ruled out, since the clipboard may still hold something older.
    EXPECT_NE(engine().textInput.clipboard().text(), "aéb") << "a secure text is not copied";
}

TEST_P(QZTextBoxTest, BreaksItsLinesAfterTheLastWordThatFits) {
    // The test font has digits, "A" and "V".
    const std::string paragraph = "AV 1234 VA 56 A 7890 VAV 12 AVA 3 VV 45 A 678 AV 9 VA 01 AV 23";
    const std::string lone = "AVAVAVAVAVAVAVAVAVAVAVAVA1234567890";
    show({.text = paragraph + "\n" + lone});
    std::vector<std::string> lines;
    for (const engine::NodePtr& child : box->textArea().children()) {
        if (const auto* text = dynamic_cast<const engine::TextContent*>(child.get()))
            lines.push_back(text->text());
    }
    // Measures with the box's own font and size, so that the results compare with its width of
    // 200.
    const auto widthOf = [&](const std::string& text) {
        return ui().texts.newText({.label = text, .font = "Test", .size = 11})->contentWidth();
    };
    ASSERT_GT(widthOf(lone), 200);
    // The subtraction of 2 below relies on this too: the count is unsigned and would wrap round
    // for fewer than two lines.
    ASSERT_GE(lines.size(), 3U) << "the paragraph takes more than one line";
    EXPECT_EQ(lines.back(), lone) << "a word wider than the box stays whole, alone on its line";
    // All but the last line are the paragraph's.
    const std::size_t last = lines.size() - 2;
    std::string rejoined;
    for (std::size_t line = 0; line <= last; ++line) {
        rejoined += lines[line];
        EXPECT_LE(widthOf(lines[line]), 200) << lines[line];
        // The paragraph's last line ends at the line feed, with no trailing space and no next word
        // to test.
        if (line == last) continue;
        EXPECT_EQ(lines[line].back(), ' ') << "it breaks after a space, never inside a word";
        // The next word counts with the space after it, just as a line's own width includes its
        // trailing space.
        const std::string next = lines[line + 1].substr(0, lines[line + 1].find(' ') + 1);
        EXPECT_GT(widthOf(lines[line] + next), 200) << "the next word would not have fitted";
    }
    // The lines are joined without separators, so breaking may neither drop nor add a character.
    EXPECT_EQ(rejoined, paragraph);
}

TEST_P(QZTextBoxTest, EditsAcrossItsLinesAndKeepsTheirLineFeeds) {
    show({.text = "gum\ndrops"});
    tap({240, 100});
    ASSERT_NE(box->nativeTextField(), nullptr);
    // The box lets go of its field when the editing ends, so this reference is not used after the
    // Return below.
    engine::TextField& field = *box->nativeTextField();
    EXPECT_TRUE(field.options().multiline);
    EXPECT_EQ(field.text(), "gum\ndrops");

    type("!");
    // The caret stands 6 characters into "drops!", past the 3 of "gum", so it stops at the end of
    // that shorter line.
    send(keyEvent(SDLK_UP));
    type("my");
    EXPECT_EQ(box->text(), "gummy\ndrops!") << "up from the end of the second line is the end of the first";
    send(keyEvent(SDLK_HOME));
    send(keyEvent(SDLK_DOWN, KMOD_LSHIFT));
    EXPECT_EQ(field.selectedText(), "gummy\n") << "a selection across the line feed";
    // Right collapses the selection to its end, the start of "drops!", so the composition goes in
    // there and replaces nothing.
    send(keyEvent(SDLK_RIGHT));
    send(textEvent(SDL_TEXTEDITING, "ガム"));
    EXPECT_EQ(field.shownText(), "gummy\nガムdrops!") << "the composition shows at the caret, on its line";
    EXPECT_NEAR(field.caretBox().center().y, field.options().frame.center().y, 1)
        << "the frame, one line high, scrolls to the caret's line";
    send(textEvent(SDL_TEXTEDITING, ""));
    EXPECT_EQ(takeLog(), (Log{"typed gum\ndrops!", "typed gummy\ndrops!"}));

    // Return types a line feed, which ends the editing and is not kept.
    send(keyEvent(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(engine().textInput.focused(), nullptr);
    EXPECT_EQ(takeLog(), Log{"done gummy\ndrops!"});
    EXPECT_EQ(box->textArea().numChildren(), 3U) << "the background and its two lines";
}

TEST_P(QZTextBoxTest, OnAWindowsPhoneATapOpensNothingAndIsStillTheBoxs) {
    device = *engine::DeviceInfo::preset("winphone");
    show({.text = "locked"});
    addBackdrop();
    tap({240, 100});
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(engine().textInput.focused(), nullptr);
    EXPECT_TRUE(takeLog().empty()) << "nothing behind the box hears the tap";
}

TEST_P(QZTextBoxTest, StacksItsLinesFromJustAboveItsCentre) {
    show({.text = "one\ntwo\nthree"});
    const auto& lines = box->textArea().children();
    ASSERT_EQ(lines.size(), 4U);
    // Child 0 is the background. The first line sits 0.7 of the size above the centre, at -7.7 for
    // size 11, and later ones start where the previous one ends, so more lines grow the text
    // downward.
    EXPECT_DOUBLE_EQ(lines[1]->y(), -0.7 * 11);
    for (std::size_t line = 2; line < lines.size(); ++line) {
        // With a height of zero, lines lying on top of each other would pass the next check.
        EXPECT_GT(lines[line - 1]->contentHeight(), 0);
        EXPECT_DOUBLE_EQ(lines[line]->y(), lines[line - 1]->y() + lines[line - 1]->contentHeight()) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, QZTextBoxTest,
                         testing::Values(engine::PixelSize{960, 640}, engine::PixelSize{480, 320}));

}  // namespace
}  // namespace qz::test
