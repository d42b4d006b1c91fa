/*
 * Checks a text field through its whole life: started, tapped, typed into, submitted or stopped,
 * and moved into a highlight popup and back. show() places the field in a holder group, and its
 * callbacks write "typed ..." and "done ..." into the fixture's log. The field ignores taps until
 * gameObject_start(), and send() needs an open native input, so tests start, tap and then send.
 * Ending by Return, back key or second tap reports the text, while gameObject_stop() ends the
 * editing silently. A highlighted field opens its input only once it has arrived in the popup.
 */
#include "qzkivolibrary/ui/text/QZTextField.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/desktop/TextEvents.hpp"
#include "engine/render/Bitmap.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/text/QZTextFieldInputHighlightPopup.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

class QZTextFieldTest : public TouchFixture {
protected:
    // The holder stands at (40, 200) and the field at x 200 inside it, which is why the tests tap
    // (240, 200). A second call replaces the holder.
    std::shared_ptr<QZTextField> show(TextFieldParams params = {}) {
        holder = display().create<engine::Group>();
        holder->setPosition({40, 200});
        params.group = holder.get();
        params.x = 200;
        params.size = 12;
        params.width = 160;
        params.callback = [this](const std::string& text) { log.push_back("typed " + text); };
        params.onSubmitCallback = [this](QZTextField&, const std::string& text) {
            log.push_back("done " + text);
        };
        return QZTextField::create(ui(), std::move(params));
    }
    void send(Uint32 type, std::string_view text = {}, SDL_Keycode key = SDLK_UNKNOWN) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) std::memcpy(event.text.text, text.data(), text.size());
        if (type == SDL_TEXTEDITING) std::memcpy(event.edit.text, text.data(), text.size());
        event.key.keysym.sym = key;
        EXPECT_TRUE(engine::forwardText(event, engine().textInput));
    }

    /// A started field that highlights itself in a popup of its own stack, and that popup, opened by a tap.
    struct Highlighted {
        // Kept here because the field's parameters carry the stack as a bare pointer. Members are
        // destroyed in reverse order, so the stack goes last.
        std::shared_ptr<QZContentStack> stack;
        std::shared_ptr<QZTextField> field;
        // Null if the tap opened no popup, so tests assert it before use.
        std::shared_ptr<QZTextFieldInputHighlightPopup> popup;
    };
    Highlighted tapHighlighted() {
        const auto stack = display().create<QZContentStack>(ui());
        stack->gameObject_start();
        auto field =
            show({.highlightTextFieldParams = HighlightTextFieldParams{.contentStack = stack.get()}});
        // Has to come before the tap, which an unstarted field would ignore.
        field->gameObject_start();
        tap({240, 200});
        auto popup = stack->peekContent<QZTextFieldInputHighlightPopup>();
        return {stack, std::move(field), std::move(popup)};
    }

    engine::GroupPtr holder;
};

TEST_F(QZTextFieldTest, TakesTapsOnceStartedAndTrimsWhatIsTyped) {
    const auto field = show({.text = "old", .trimWhitespace = true});
    tap({240, 200});
    EXPECT_FALSE(field->isEditing()) << "not started yet";

    field->gameObject_start();
    tap({240, 200});
    ASSERT_TRUE(field->isEditing());
    ASSERT_NE(field->nativeTextField(), nullptr);
    EXPECT_EQ(field->nativeTextField()->options().frame.center(), (Vec2{240, 200}));
    EXPECT_FALSE(field->textArea()->isVisible());

    // Clears "old" so that the typed text stands alone; setting the text this way reports nothing
    // to the callback.
    field->nativeTextField()->setText("");
    // While typing goes on, leading blanks are dropped but a trailing run shrinks to one space,
    // not to none. Without that space the next word would join on as "helloworld".
    send(SDL_TEXTINPUT, "  hello   ");
    send(SDL_TEXTEDITING, "wor");
    send(SDL_TEXTINPUT, "world  ");
    EXPECT_EQ(field->text(), "hello world ");
    EXPECT_EQ(field->nativeTextField()->text(), "hello world ") << "trimmed in the input itself";

    // The submit callback still receives "hello world " with its trailing space; the field drops
    // the space afterwards, so the next editing below submits "hello world".
    send(SDL_KEYUP, {}, SDLK_ESCAPE);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->nativeTextField(), nullptr);
    EXPECT_EQ(field->text(), "hello world") << "trimmed fully once the callback has seen it";
    EXPECT_EQ(takeLog(), (Log{"typed hello ", "typed hello world ", "done hello world "}));
    EXPECT_TRUE(field->textArea()->isVisible());

    tap({240, 200});
    tap({240, 200});
    EXPECT_FALSE(field->isEditing()) << "a second tap ends it";
    EXPECT_EQ(takeLog(), Log{"done hello world"});
}

TEST_F(QZTextFieldTest, TheTextGroupHoldsTheTouchAreaAndTheTextAndCarriesTheMask) {
    writeResource("field mask.png", "");
    engine::Bitmap({8, 4}).save(resources() / "field mask.png");
    // The mask's numbers are the scale, 2 across and 3 down, followed by the position, (5, 6).
    const auto field = show({.maskParams = TextFieldMask{"field mask.png", 2, 3, 5, 6}, .text = "name"});
    engine::Group& group = field->textGroup();
    ASSERT_EQ(group.children().size(), 2U);
    EXPECT_EQ(group.children()[0].get(), &field->touchArea());
    EXPECT_EQ(group.children()[1].get(), field->textArea());
    ASSERT_NE(group.mask(), nullptr);
    EXPECT_EQ(group.mask()->texture->pixelSize(), (engine::PixelSize{8, 4}));
    EXPECT_EQ(group.mask()->position, (Vec2{5, 6}));
    EXPECT_EQ(group.mask()->scale, (Vec2{2, 3}));
    // Without mask parameters the group carries no mask at all, not an empty one.
    EXPECT_EQ(show()->textGroup().mask(), nullptr);
}

TEST_F(QZTextFieldTest, AStopEndsTheEditingWithoutReportingIt) {
    // Returning true from the start callback leaves the field editing but without an input, until
    // addEditableTextField() is called.
    const auto field = show({.maxLength = 3, .onStartCallback = [](QZTextField&) { return true; }});
    field->gameObject_start();
    tap({240, 200});
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->nativeTextField(), nullptr) << "the start callback keeps the input closed";
    field->addEditableTextField();
    // "é" would fill bytes 3 and 4 of a limit of 3, so the text is cut before it and 2 bytes
    // remain.
    send(SDL_TEXTINPUT, "abé");
    EXPECT_EQ(field->text(), "ab") << "3 bytes hold no half of the third character";
    field->gameObject_stop();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(engine().textInput.focused(), nullptr);
    // A stop does not bring the text back, unlike an ordinary end of editing, and no "done" entry
    // follows.
    EXPECT_FALSE(field->textArea()->isVisible());
    EXPECT_EQ(takeLog(), Log{"typed ab"});

    // The text "ab" outlives the stop, so the back key can submit it without further typing.
    field->gameObject_start();
    tap({240, 200});
    field->addEditableTextField();
    EXPECT_TRUE(pressKey()) << "the field's back-key listener is at the front";
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(takeLog(), Log{"done ab"});
}

TEST_F(QZTextFieldTest, AHighlightedFieldMovesIntoItsPopupAndBack) {
    const auto [stack, field, popup] = tapHighlighted();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(field->parent(), popup.get());
    EXPECT_EQ(field->localToContent(), (Vec2{240, 200})) << "it starts where it was";
    EXPECT_EQ(field->nativeTextField(), nullptr) << "the input waits for the field to arrive";

    advance(200);
    // The popup brings the field to the middle of the screen's width, 100 units below its top, and
    // then opens the input with focus, so typing needs no second tap.
    EXPECT_EQ(field->localToContent(), (Vec2{core().screen.centerX, core().screen.screenTop + 100}));
    EXPECT_NEAR(popup->background().alpha(), 0.8, 1e-9);
    ASSERT_NE(field->nativeTextField(), nullptr);
    EXPECT_TRUE(field->nativeTextField()->hasFocus());
    send(SDL_TEXTINPUT, "Name");
    send(SDL_KEYDOWN, {}, SDLK_RETURN);
    // The holder is the parent again as soon as Return is handled, while the position is checked
    // only after the way back has had time to finish.
    EXPECT_EQ(field->parent(), holder.get());
    EXPECT_EQ(takeLog(), (Log{"typed Name", "done Name"}));

    advance(400);
    EXPECT_EQ(field->position(), (Vec2{200, 0}));
    EXPECT_TRUE(stack->isEmpty()) << "the popup has faded and gone";
    EXPECT_EQ(field->textFieldInputHolder(), nullptr);
}

TEST_F(QZTextFieldTest, AHighlightPopupStoppedWhileItMovesLetsGoOfItsLocks) {
    const auto [stack, field, popup] = tapHighlighted();
    ASSERT_NE(popup, nullptr);
    // One step puts the field on its way but not at its goal, the stretch in which both the stack
    // and the back key are locked.
    step();
    ASSERT_NE(QZTouchLocker::touchLock(*stack), nullptr) << "locked while the field moves";
    ASSERT_TRUE(ui().backKey.isLocked());

    // Stopping the popup cuts the move short, so its normal end cannot release the locks; left
    // behind, they would outlast the popup.
    stack->stopContent(*popup);
    EXPECT_EQ(QZTouchLocker::touchLock(*stack), nullptr);
    EXPECT_FALSE(ui().backKey.isLocked());
}

// Each run of blanks, tabs and line feeds becomes one space: the two spaces after "a", and the
// line feed and space after "b". The leading run always goes; the flag decides whether the
// trailing one goes too or stays as one space.
TEST(TrimmedTextTest, CollapsesRunsAndDropsTheEnds) {
    EXPECT_EQ(trimmedText(" \t a  b\n c ", false), "a b c ");
    EXPECT_EQ(trimmedText(" \t a  b\n c ", true), "a b c");
    EXPECT_EQ(trimmedText("   ", true), "");
}

TEST_F(QZTextFieldTest, OnAWindowsPhoneATapOpensNothingAndIsStillTheFields) {
    device = *engine::DeviceInfo::preset("winphone");
    const auto field = show({.text = "locked"});
    // The field has to be started here, since an unstarted one would ignore the tap on any device
    // and prove nothing.
    field->gameObject_start();
    addBackdrop();
    tap({240, 200});
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(engine().textInput.focused(), nullptr);
    EXPECT_TRUE(takeLog().empty()) << "nothing behind the field hears the tap";
}

}  // namespace
}  // namespace qz::test
