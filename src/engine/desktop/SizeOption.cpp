/*
 * Cuts the option's text at its first "x" and accepts it only if both halves are whole numbers in
 * the permitted range; anything else ends in one exception that quotes the text.
 */
#include "engine/desktop/SizeOption.hpp"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

constexpr int kShortestSide = 64;
constexpr int kLongestSide = 8192;

std::optional<int> parseSide(std::string_view text) {
    int side = 0;
    const char* const end = text.data() + text.size();
    // Stopping before `end` means trailing characters, so "960x640x2" fails on its second half,
    // "640x2". Empty text or a number too big for an int leaves `side` at 0, which the range check
    // turns away.
    if (std::from_chars(text.data(), end, side).ptr != end || side < kShortestSide || side > kLongestSide) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

PixelSize parseSizeOption(std::string_view text) {
    if (const auto cross = text.find('x'); cross != std::string_view::npos) {
        const auto width = parseSide(text.substr(0, cross));
        const auto height = parseSide(text.substr(cross + 1));
        if (width && height) return {*width, *height};
    }
    throw std::invalid_argument(fmt::format("--size: '{}' is not WIDTHxHEIGHT with each side from {} to {}",
                                            text, kShortestSide, kLongestSide));
}

}  // namespace engine
