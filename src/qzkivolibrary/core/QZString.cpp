/*
 * Both functions build new strings, so nothing they return refers to the text they were given.
 */
#include "qzkivolibrary/core/QZString.hpp"

#include "qzkivolibrary/core/Assert.hpp"

namespace qz {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    check(!separator.empty(), "ERROR : QZString : split - the separator is empty");
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        // Only a separator at the very start is skipped here: ",a" gives "a", while "a,,b" gives
        // "a", "" and "b".
        if (at > 0) pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    if (from < text.size()) pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string toLower(std::string_view text) {
    std::string lowered(text);
    for (char& letter : lowered) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lowered;
}

}  // namespace qz
