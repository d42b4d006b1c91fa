/*
 * Writes a small set of art that tests can load and check by numbers: a bitmap font with its page,
 * a plain dot, and a sprite sheet with its descriptor. The pictures are plain white or bands of
 * one colour, so a pixel tells which frame it came from.
 */
#include "support/TestArtFixture.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace qz::test {
namespace {

// The sheet's size must match the picture drawn in writeSheet(). `frameIndex` counts from one, so
// "corner" is the first frame. The last frame also carries source fields, which the others lack.
constexpr std::string_view kDescriptor = R"({
    "sheet": {"sheetContentWidth": 100, "sheetContentHeight": 20, "frames": [
        {"x": 0, "y": 0, "width": 20, "height": 10},
        {"x": 32, "y": 0, "width": 30, "height": 20},
        {"x": 70, "y": 0, "width": 12, "height": 8, "sourceX": 0, "sourceY": 2, "sourceWidth": 11, "sourceHeight": 14}]},
    "frameIndex": {"corner": 1, "tile": 2, "trimmed": 3}})";

constexpr engine::Pixel kWhitePixel{255, 255, 255, 255};

}  // namespace

std::string testFont() {
    // The text is uneven on purpose of coverage: mixed line ends, an indented line, stray words
    // and a second x after the first. The count of 14 is the four characters here and the ten
    // digits below.
    std::string font =
        "info face=\"Test Font\" size=12 outline=2 padding=0,0,0,0\r\n"
        "common lineHeight=14 base=10 scaleW=64 scaleH=64\r\n"
        "page id=0 file=\"a page.png\"\n"
        "chars count=14\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
        "char id=65 x=0 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=9 page=0\n"
        "char id=86 x=8 y=0 width=8 height=8 xoffset=1 yoffset=2 xadvance=9 page=0\n"
        "  char id=233 x=16 y=0 width=8 height=12 xoffset=1 yoffset=-2 xadvance=9 page=0 ??? x=99\n";
    for (int digit = '0'; digit <= '9'; ++digit) {
        // The character code serves as x too: '0' gives id=48 x=48.
        font += fmt::format("char id={0} x={0} y=16 width=8 height=8 xoffset=1 yoffset=2 xadvance=9 page=0\n",
                            digit);
    }
    // The last line has no line end, so a reader must cope with text that stops there.
    return font + "kerning first=65 second=86 amount=-3\nkerning first=86 second=65 amount=-2";
}

TestArtFixture::TestArtFixture() {
    writeResource("Test.fnt", testFont());
    // The name and size must match the page line and the scaleW and scaleH of the font.
    writeImage("a page.png", engine::Bitmap({64, 64}, kWhitePixel));
    writeImage("dot.png", engine::Bitmap({10, 10}, kWhitePixel));
    writeSheet(sheet);
}

void TestArtFixture::writeImage(std::string_view name, const engine::Bitmap& picture) {
    writeResource(name, "");
    picture.save(resources() / name);
}

void TestArtFixture::writeSheet(const SheetPaths& paths) {
    constexpr engine::Pixel kBands[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    engine::Bitmap picture({100, 20});
    for (int y = 0; y < picture.height(); ++y) {
        // The colours change at 26 and 66, inside the gaps between the frames (20 to 32 and 62 to
        // 70). So the first frame is all red, the second green and the third blue, with room on
        // each side before another colour begins.
        for (int x = 0; x < picture.width(); ++x) picture.at(x, y) = kBands[x < 26 ? 0 : x < 66 ? 1 : 2];
    }
    writeImage(paths.imageSheet, picture);
    // The descriptor lies beside the picture under the same name: "a/b.png" gets "a/b.json".
    writeResource(std::filesystem::path(paths.imageSheet).replace_extension(".json").string(), kDescriptor);
}

}  // namespace qz::test
