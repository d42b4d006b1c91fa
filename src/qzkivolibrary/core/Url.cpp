/*
 * Encodes and decodes percent escapes byte by byte, and cuts the parameters out of an address. A
 * character of several UTF-8 bytes becomes one escape per byte. Decoding makes a single pass, so
 * "%2541" gives "%41" and not "A".
 */
#include "qzkivolibrary/core/Url.hpp"

#include <fmt/format.h>

#include <charconv>

namespace qz {
namespace {

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::optional<char> escapedByteAt(std::string_view text) {
    if (text.size() < 3 || text.front() != '%') return std::nullopt;
    unsigned char byte = 0;
    const char* const end = text.data() + 3;
    // `from_chars` stops at the first character that is no hexadecimal digit, so reaching `end`
    // proves both digits: "%4G" stops at "G" and is refused.
    if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) return std::nullopt;
    return static_cast<char>(byte);
}

}  // namespace

std::string urlEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        escaped +=
            isUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::string urlUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const auto byte = escapedByteAt(text);
        plain += byte.value_or(text.front());
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

std::optional<std::string_view> urlParameters(std::string_view url) {
    // Cutting off the query and fragment first keeps their semicolons out: "/a;b;c?d;e" gives
    // "b;c".
    const std::string_view beforeQuery = url.substr(0, url.find_first_of("?#"));
    const auto semicolon = beforeQuery.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    return beforeQuery.substr(semicolon + 1);
}

}  // namespace qz
