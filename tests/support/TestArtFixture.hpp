#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Bitmap.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {

/// The font "Test". At size 11 its letters are 8 by 8, advance by 10, and lie in lines 12 high and 14 apart.
/// It has a space of 4, the digits, "A", "V" and a taller "é".
[[nodiscard]] std::string testFont();

/// A library with art of known measures: the font "Test", the 10 by 10 file "dot.png", and `sheet`, whose
/// frames are "corner" (20 by 10, red), "tile" (30 by 20, green) and "trimmed" (12 by 8 of 11 by 14, blue).
class TestArtFixture : public LibraryFixture {
public:
    TestArtFixture();

    void writeImage(std::string_view name, const engine::Bitmap& picture);
    void writeSheet(const SheetPaths& paths);

    QZStyle& style() { return library().style; }
    engine::Display& display() { return engine().display; }
    [[nodiscard]] ImageStyle frame(std::string name) const { return {std::move(name), sheet}; }

    const SheetPaths sheet = SheetPaths::in("test/", "Art");
    const TextStyle textStyle{"Test", 11};
};

/// The message with which `build` fails an assertion of the library.
template <class Build>
std::string failureOf(const Build& build) {
    try {
        (void)build();
    } catch (const AssertionError& error) {
        return error.what();
    }
    return "no failure";
}

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};

}  // namespace qz::test
