#pragma once

#include <string>

#include "engine/native/TextInput.hpp"

union SDL_Event;

namespace engine {

/// Hands SDL's text input and composition to the focused text field, and, while a field has the keyboard,
/// every key too. Answers whether the event was taken; one that was not goes on to `forwardInput`.
bool forwardText(const SDL_Event& event, TextInput& input);

/// SDL's clipboard, which is the system's.
class SdlClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string text() const override;
    void setText(const std::string& text) override;
};

/// Starts SDL's text input while a field has the keyboard, and stops it after.
void connectTextInput(TextInput& input);

}  // namespace engine
