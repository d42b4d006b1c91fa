#include "qzkivolibrary/ui/text/TextLayout.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qz::glyphkit {
namespace {

using engine::Box;
using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view kFont =
    "info face=\"Test Font\" size=12 outline=2 padding=0,0,0,0\r\n"
    "common lineHeight=14 base=10 scaleW=64 scaleH=64\r\n"
    "page id=0 file=\"a page.png\"\n"
    "chars count=4\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=9 page=0\n"
    "char id=86 x=8 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=9 page=0\n"
    "  char id=233 x=16 y=0 width=8 height=12 xoffset=1 yoffset=-2 xadvance=9 page=0 ??? x=99\n"
    "kerning first=65 second=86 amount=-3\n"
    "kerning first=86 second=65 amount=-2";

/// At this size letters have their size on the page, and advance by 10.
TextLayout layOut(std::string_view text, double maxWidth = 0) {
    return TextLayout::of(text, FontMetrics::parse(kFont), 11, maxWidth);
}

std::vector<Vec2> cornersOf(const TextLayout& layout) {
    std::vector<Vec2> corners;
    for (const auto& letter : layout.letters) corners.push_back(letter.topLeft);
    return corners;
}

TEST(FontMetrics, ReadsPagesCharsAndKernings) {
    const auto font = FontMetrics::parse(kFont);
    EXPECT_EQ(font.pages.at(0).file, "a page.png");
    EXPECT_THAT(font.pages.at(0).frames, ElementsAre(Box{0, 0, 8, 8}, Box{8, 0, 16, 8}, Box{16, 0, 24, 12}));
    EXPECT_FALSE(font.find(U' ')->sprite);
    EXPECT_EQ(font.find(U'é')->sprite->frame, 2U);
    EXPECT_EQ(font.kerning(U'V', U'A'), -2);
}

TEST(FontMetrics, ExplainsDamage) {
    const auto edited = [](std::string_view from, std::string_view to) {
        std::string file(kFont);
        return file.replace(file.find(from), from.size(), to);
    };
    const std::pair<std::string, const char*> cases[] = {
        {"\x89PNG\r\n", "no characters"},
        {std::string(kFont.substr(0, kFont.find("xadvance=9"))), "line 6: \"xadvance\" is missing"},
        {edited("page id=0", "page id=1"), "line 6: there is no page 0"},
        {edited("width=8", "width=nan"), "\"width\" is not a number"},
        {edited("id=65", "id=1e30"), "\"id\" is out of range"},
        {edited("base=10", "base=0"), "\"base\" must be above 0"},
    };
    for (const auto& [file, message] : cases) {
        EXPECT_THAT([&] { (void)FontMetrics::parse(file); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

TEST(TextLayout, AdvancesKernsAndScales) {
    // Each word's first letter sits at the word's start, so the kerning across the space shows in the word
    // after.
    EXPECT_THAT(cornersOf(layOut("AV A A")), ElementsAre(Vec2{0, 2}, Vec2{7, 2}, Vec2{21, 2}, Vec2{33, 2}));
    EXPECT_THAT(cornersOf(layOut("A  A")), ElementsAre(Vec2{0, 2}, Vec2{18, 2}));
    EXPECT_THAT(cornersOf(TextLayout::of("AA", FontMetrics::parse(kFont), 21, 0)),
                ElementsAre(Vec2{0, 4}, Vec2{20, 4}));
}

TEST(TextLayout, ALineFeedStartsAtTheLeftEdge) {
    const auto layout = layOut("A A\nA\n");
    EXPECT_THAT(cornersOf(layout), ElementsAre(Vec2{0, 2}, Vec2{14, 2}, Vec2{0, 16}));
    EXPECT_THAT(layout.lines, ElementsAre(Box{0, 0, 22, 12}, Box{0, 14, 8, 26}, Box{0, 28, 1, 40}));
}

TEST(TextLayout, WrapsWholeWordsAndBreaksOnlyThoseThatFitNoLine) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"", {0}},
        {"A A", {2}},
        {"AA AA", {2, 2}},
        {"AAA A A", {3, 2}},
        {"AAAAAAA", {3, 3, 1}},
        {"A AAAAA", {1, 3, 2}},
        {"AAA A\nA", {3, 1, 1}},
    };
    for (const auto& [text, expected] : cases) {
        const auto layout = layOut(text, 30);
        std::vector<int> lettersPerLine(layout.lines.size());
        for (const auto& letter : layout.letters) ++lettersPerLine.at(letter.line);
        EXPECT_EQ(lettersPerLine, expected) << text;
        EXPECT_LE(layout.bounds().width(), 30) << text;
    }
}

TEST(TextLayout, ALetterAboveTheLineGrowsIt) {
    const auto layout = layOut("Aé");
    EXPECT_THAT(cornersOf(layout), ElementsAre(Vec2{0, 4}, Vec2{10, 0}));
    EXPECT_EQ(layout.bounds().height(), 14);
    EXPECT_EQ(layout.letters[1].position, 3U);
}

TEST(TextLayout, SkipsUnknownAndMalformedCharacters) {
    EXPECT_THAT(cornersOf(layOut("A?\xC3"
                                 "A\xFF\xE2\x82")),
                ElementsAre(Vec2{0, 2}, Vec2{10, 2}));
}

}  // namespace
}  // namespace qz::glyphkit
