/*
 * Searches a snapshot's lists from the front, by exact name or by fragment.
 */
#include "playtest/State.hpp"

#include <algorithm>

namespace playtest {

const State::Button* State::button(std::string_view name) const {
    const auto found = std::ranges::find(buttons, name, &Button::name);
    // Points into `buttons`, so it is valid only while that vector stays unchanged.
    return found == buttons.end() ? nullptr : &*found;
}

bool State::shows(std::string_view fragment) const {
    return std::ranges::any_of(
        texts, [&](const Text& shown) { return shown.text.find(fragment) != std::string::npos; });
}

}  // namespace playtest
