/*
 * Writes a one-frame stack trace for a source location and parses trace text into frames. Parsing
 * cuts the text into lines, drops what precedes the frames, optionally shortens build paths, and
 * then splits each line into file, line number and location. The splitting helpers work on views,
 * and the strings are copied only when a frame is filled.
 */
#include "qzkivolibrary/core/Traceback.hpp"

#include "qzkivolibrary/core/QZString.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace qz {
namespace {

constexpr std::string_view kHeader = "stack traceback:";
constexpr auto kNone = std::string_view::npos;

// Both are views into the text that was split, which must outlive them.
struct Halves {
    std::string_view head;
    std::string_view tail;
};

/// Splits at the last separator that has something after it.
std::optional<Halves> splitAtLast(std::string_view text, std::string_view separator) {
    // Leaving out the last character guarantees that something follows the separator. For an empty
    // text the length wraps round to the largest value, which `substr` cuts back to nothing.
    const auto at = text.substr(0, text.size() - 1).rfind(separator);
    if (at == kNone) return std::nullopt;
    return Halves{text.substr(0, at), text.substr(at + separator.size())};
}

/// Splits "name:123" at its colon.
std::optional<Halves> splitLineNumber(std::string_view text) {
    const auto halves = splitAtLast(text, ":");
    return halves && halves->tail.find_first_not_of("0123456789") == kNone ? halves : std::nullopt;
}

// Only brackets around a numbered place are removed: "function <main.lua:12>" becomes "function
// main.lua:12", while "<anonymous>" stays.
std::string withoutAngleBrackets(std::string_view location) {
    const auto open = location.rfind('<');
    if (open == kNone || !location.ends_with('>')) return std::string(location);
    const auto inner = location.substr(open + 1, location.size() - open - 2);
    if (!splitLineNumber(inner)) return std::string(location);
    return std::string(location.substr(0, open)).append(inner);
}

StackFrame parseFrame(std::string_view text) {
    if (const auto halves = splitAtLast(text, ": in ")) {
        StackFrame frame{std::string(halves->head), 0, withoutAngleBrackets(halves->tail)};
        // Without a number the whole head stays as the file and the line stays 0.
        if (const auto place = splitLineNumber(halves->head)) {
            frame.file = place->head;
            std::from_chars(place->tail.data(), place->tail.data() + place->tail.size(), frame.line);
        }
        return frame;
    }
    if (const auto halves = splitAtLast(text, ": ")) {
        return {std::string(halves->head), 0, std::string(halves->tail)};
    }
    return {"Unknown file", 0, "Unknown location"};
}

void shortenPaths(std::string& line) {
    constexpr std::string_view kHome = "/Users/";
    constexpr std::string_view kRoot = "/Kivo/";
    for (auto from = line.find(kHome); from != kNone; from = line.find(kHome, from + 1)) {
        // The search stops at the next '<', so that a path before the bracket is not joined to the
        // root of one inside it. The last root in that stretch counts:
        // "/Users/x/Kivo/src/main.lua" becomes "kivo/src/main.lua".
        const auto root = std::string_view(line).substr(0, line.find('<', from)).rfind(kRoot);
        if (root != kNone && root > from) line.replace(from, root + kRoot.size() - from, "kivo/");
    }
}

}  // namespace

std::string traceback(std::source_location where) {
    return fmt::format("{}\n\t{}:{}: in {}", kHeader, where.file_name(), where.line(), where.function_name());
}

std::vector<StackFrame> parseTraceback(std::string_view text, bool shortenBuildPaths) {
    auto lines = split(text, "\n");
    // Empty lines must go, because `substr(1)` below throws on an empty text.
    std::erase(lines, "");
    const auto header =
        std::ranges::find_if(lines, [](const auto& line) { return line.find(kHeader) != kNone; });
    // Drops the header and any message above it. Without a header every line is taken as a frame.
    if (header != lines.end()) lines.erase(lines.begin(), header + 1);

    std::vector<StackFrame> frames;
    for (auto& line : lines) {
        // Done before parsing, so that paths in both the file and the location are shortened.
        if (shortenBuildPaths) shortenPaths(line);
        // Skips the first character whatever it is; in text from `traceback` it is the tab.
        frames.push_back(parseFrame(std::string_view(line).substr(1)));
    }
    return frames;
}

}  // namespace qz
