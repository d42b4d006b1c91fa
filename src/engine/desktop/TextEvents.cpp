/*
 * Feeds SDL's text, composition and key events to a text input while one of its fields is focused,
 * and joins that input to SDL's clipboard and text-input switch. A `false` answer leaves the event
 * to the caller, so what is claimed here decides which keys the rest of the program sees.
 * `connectTextInput` belongs after SDL's video has started, since that start would switch text
 * input on again.
 */
#include "engine/desktop/TextEvents.hpp"

#include <SDL_clipboard.h>
#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

std::optional<EditKey> editKeyOf(const SDL_Keysym& key) {
    const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.sym) {
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_UP: return EditKey::Up;
        case SDLK_DOWN: return EditKey::Down;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Return;
        // Without Ctrl or the GUI key a letter is no edit key; its character arrives separately as
        // `SDL_TEXTINPUT`.
        case SDLK_a: return command ? std::optional(EditKey::SelectAll) : std::nullopt;
        case SDLK_c: return command ? std::optional(EditKey::Copy) : std::nullopt;
        case SDLK_x: return command ? std::optional(EditKey::Cut) : std::nullopt;
        case SDLK_v: return command ? std::optional(EditKey::Paste) : std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

bool forwardText(const SDL_Event& event, TextInput& input) {
    if (input.focused() == nullptr) return false;
    switch (event.type) {
        case SDL_TEXTINPUT: input.typeText(event.text.text); return true;
        case SDL_TEXTEDITING: input.compose(event.edit.text); return true;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if (const auto edit = editKeyOf(key)) {
                input.key(*edit, (key.mod & KMOD_SHIFT) != 0, (key.mod & (KMOD_CTRL | KMOD_ALT)) != 0);
            }
            // Taken even if the key edits nothing, so that typing a letter does not also act as a
            // key press elsewhere. Escape's press ends here too, and its release does the work.
            return true;
        }
        case SDL_KEYUP:
            // Like the back key everywhere, it acts on release.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.key(EditKey::Back);
            }
            return true;
        default: return false;
    }
}

std::string SdlClipboard::text() const {
    // SDL hands over memory that must be freed with `SDL_free`; the pointer does so once the text
    // has been copied.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? std::string(text.get()) : std::string();
}

void SdlClipboard::setText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void connectTextInput(TextInput& input) {
    SDL_StopTextInput();  // SDL starts it with its video
    input.setClipboard(std::make_unique<SdlClipboard>());
    input.onKeyboardChanged = [](bool active) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
}

}  // namespace engine
