/*
 * Checks how a bitmap font description is read and how text is then placed letter by letter. The
 * font text goes through FontMetrics::parse, and TextLayout::of turns a string, that font, a size
 * and a maximum width into letters, lines and bounds. Comparing the top left corners of the
 * letters shows advance, kerning and line breaks in one list, while the wrapping tests count
 * letters per line instead. The tests share nothing but the constant font text.
 */
#include "qzkivolibrary/ui/text/TextLayout.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestArtFixture.hpp"

namespace qz::glyphkit {
namespace {

using engine::Box;
using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

const std::string kFont = test::testFont();

/// At this size letters have their size on the page, and advance by 10.
TextLayout layOut(std::string_view text, double maxWidth = 0) {
    // A maximum width of 0 turns wrapping off, so the tests that leave it out get new lines from
    // line feeds alone.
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
    EXPECT_EQ(font.pages.at(0).frames.at(2), (Box{16, 0, 24, 12}));
    EXPECT_FALSE(font.find(U' ')->sprite);
    EXPECT_EQ(font.find(U'é')->sprite->frame, 2U);
    EXPECT_EQ(font.kerning(U'V', U'A'), -2);
}

TEST(FontMetrics, ExplainsDamage) {
    // Replaces the first match. If the font text no longer holds the wanted words, find gives npos
    // and replace throws std::out_of_range, so a stale case can't pass unnoticed.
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
    // An advance of 10 with a kerning of -3 puts V at 7. A space adds 4, so the next A stands at 7
    // + 10 + 4 = 21.
    EXPECT_THAT(cornersOf(layOut("AV A A")), ElementsAre(Vec2{0, 2}, Vec2{7, 2}, Vec2{21, 2}, Vec2{35, 2}));
    EXPECT_THAT(cornersOf(layOut("A  A")), ElementsAre(Vec2{0, 2}, Vec2{18, 2}));
    EXPECT_THAT(cornersOf(TextLayout::of("AA", FontMetrics::parse(kFont), 21, 0)),
                ElementsAre(Vec2{0, 4}, Vec2{20, 4}));
}

TEST(TextLayout, KerningStopsAtASpaceOrALineFeed) {
    // A word is placed by its own left edge, so a kerning pair reaching into it from the word before would
    // only shorten its advance, and narrow the space after it.
    for (const char* text : {"V A A", "V\nA A", "V  A A"}) {
        const auto corners = cornersOf(layOut(text));
        EXPECT_EQ(corners.at(corners.size() - 1).x - corners.at(corners.size() - 2).x, 14) << text;
    }
}

TEST(TextLayout, ALineFeedStartsAtTheLeftEdge) {
    const auto layout = layOut("A A\nA\n");
    EXPECT_THAT(cornersOf(layout), ElementsAre(Vec2{0, 2}, Vec2{14, 2}, Vec2{0, 16}));
    // Lines start 14 apart and are 12 high. The line feed at the end opens a third line without
    // letters, whose box is still 1 wide.
    EXPECT_THAT(layout.lines, ElementsAre(Box{0, 0, 22, 12}, Box{0, 14, 8, 26}, Box{0, 28, 1, 40}));
}

TEST(TextLayout, WrapsWholeWordsAndBreaksOnlyThoseThatFitNoLine) {
    // A letter counts as 9 towards the limit, so three (27) fit into 30 and four (36) don't. In "A
    // AAAAA" the long word first moves to a line of its own and is broken there, hence 1, 3, 2.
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
    // The accent reaches above the usual top, so the whole line moves down: A goes from 2 to 4 and
    // the height from 12 to 14.
    EXPECT_THAT(cornersOf(layout), ElementsAre(Vec2{0, 4}, Vec2{10, 0}));
    EXPECT_EQ(layout.bounds().height(), 14);
    // Positions count bytes of UTF-8 up to the end of the letter: one for A and two for é make 3.
    EXPECT_EQ(layout.letters[1].position, 3U);
}

TEST(TextLayout, SkipsUnknownAndMalformedCharacters) {
    // The literal is split because an A right after \xC3 would be read as another hex digit. The
    // skipped bytes take no room, so the second A follows at 10.
    EXPECT_THAT(cornersOf(layOut("A?\xC3"
                                 "A\xFF\xE2\x82")),
                ElementsAre(Vec2{0, 2}, Vec2{10, 2}));
}

TEST(TextLayout, AWordThatJustReachesTheWidthStaysOnItsLine) {
    // Each line's words are measured by their letters, without the spaces between them.
    const std::tuple<const char*, double, std::vector<int>> cases[] = {
        {"AAA", 27, {3}},
        {"AAA", 26, {2, 1}},
        {"AA AA", 36, {4}},
        {"AA AA", 35, {2, 2}},
    };
    for (const auto& [text, maxWidth, expected] : cases) {
        const auto layout = layOut(text, maxWidth);
        std::vector<int> lettersPerLine(layout.lines.size());
        for (const auto& letter : layout.letters) ++lettersPerLine.at(letter.line);
        EXPECT_EQ(lettersPerLine, expected) << text << " within " << maxWidth;
    }
}

}  // namespace
}  // namespace qz::glyphkit
