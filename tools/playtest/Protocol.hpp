#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace playtest {

class Driver;

/// Carries out `commands`, one a line, and hands `answer` one line of JSON for each. Blank lines are no
/// commands. Delivers the game's exit at `quit` or at the end of the input. See docs/playtest.md.
void serve(Driver& driver, std::istream& commands, const std::function<void(const std::string&)>& answer);

}  // namespace playtest
