/*
 * Turns the listed characters of one font file into a page of white glyphs and a text file of
 * their measures. Typeface takes shapes from Cairo and spacing from HarfBuzz, the latter in ems,
 * which become pixels of the largest variant. The glyph and picture lists have to grow together,
 * because each glyph finds its place in the atlas by index.
 */
#include "Font.hpp"

#include <cairo-ft.h>
#include <fmt/format.h>
#include <hb.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "Atlas.hpp"

namespace bake {
namespace {

// The game's texts are 11 to 30 units high, so no variant is ever scaled by much more than two.
constexpr int kEm = 21 * kMasterScale;
// A line is centred on the middle of its capitals, and has room for descenders on either side of that.
constexpr double kMiddle = 0.35;
constexpr double kHalfLine = 0.58;
constexpr double kLinePitch = 1.06;
constexpr int kMargin = 3;
// Bold letters need more room between words than the face gives them.
constexpr double kWordSpacing = 0.05;

int pixels(double ems) {
    return static_cast<int>(std::lround(ems * kEm));
}

/// A font file, drawn by FreeType through Cairo and spaced by HarfBuzz.
class Typeface {
public:
    explicit Typeface(const std::string& file) {
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
            FcPatternBuild(nullptr, FC_FILE, FcTypeString, file.c_str(), nullptr), FcPatternDestroy);
        face_.reset(cairo_ft_font_face_create_for_pattern(pattern.get()));
        // A file that cannot be read yields HarfBuzz's empty blob instead of null, so the failure
        // shows up below as a face without glyphs.
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        font_.reset(hb_font_create(face));
        unitsPerEm_ = hb_face_get_upem(face);
        const bool readable = hb_face_get_glyph_count(face) > 0;
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        if (!readable) throw std::runtime_error(file + " is not a font");
    }

    /// 0 when the face lacks the character.
    [[nodiscard]] unsigned glyphOf(unsigned character) const {
        hb_codepoint_t glyph = 0;
        hb_font_get_nominal_glyph(font_.get(), character, &glyph);
        return glyph;
    }

    [[nodiscard]] double advance(unsigned character) const {
        return hb_font_get_glyph_h_advance(font_.get(), glyphOf(character)) / unitsPerEm_;
    }

    // Shapes the pair and compares the first character's advance with what it takes alone. With
    // 1000 units to the em, 560 in the pair against 600 alone gives -0.04. A pair that joins into
    // one glyph counts as unkerned.
    [[nodiscard]] double kerning(unsigned first, unsigned second) const {
        const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                hb_buffer_destroy);
        const std::array<hb_codepoint_t, 2> pair{first, second};
        hb_buffer_add_codepoints(buffer.get(), pair.data(), 2, 0, 2);
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font_.get(), buffer.get(), nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
        const bool ligature = count != 2;
        return ligature ? 0 : positions->x_advance / unitsPerEm_ - advance(first);
    }

    // Only adds to the current path, so several calls can be stroked or filled together. The pen
    // position is in pixels, on the baseline.
    void addPath(cairo_t* context, unsigned character, double x, double y) const {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(context, options);
        cairo_font_options_destroy(options);
        cairo_set_font_face(context, face_.get());
        cairo_set_font_size(context, kEm);
        const cairo_glyph_t glyph{glyphOf(character), x, y};
        cairo_glyph_path(context, &glyph, 1);
    }

private:
    std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)> face_{nullptr,
                                                                                 cairo_font_face_destroy};
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font_{nullptr, hb_font_destroy};
    double unitsPerEm_ = 0;
};

struct Glyph {
    unsigned character;
    /// Relative to the pen on the baseline; of no size for a space.
    Rect box;
};

std::pair<Glyph, Bitmap> drawGlyph(const Typeface& face, const FontSource& source, unsigned character) {
    // The pen stands at 42, 126 in a room of 252 by 210 pixels. Ink more than half an em to its
    // left, or an em below it, is cut off.
    constexpr int kPenX = kEm / 2;
    constexpr int kPenY = 3 * kEm / 2;
    Bitmap room(3 * kEm, 5 * kEm / 2);
    room.draw([&](cairo_t* context) {
        if (source.outline > 0) {
            const auto [red, green, blue] = source.outlineColour;
            cairo_set_source_rgb(context, red, green, blue);
            // A stroke lies half on either side of the path, so the width is doubled: an outline
            // of 0.05 gives a line of 8.4 pixels, 4.2 of them outside the letter.
            cairo_set_line_width(context, 2 * source.outline * kEm);
            cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
            face.addPath(context, character, kPenX, kPenY + source.drop * kEm);
            face.addPath(context, character, kPenX, kPenY);
            // The stroke must keep the path for the fill that follows. That fill clears it, so the
            // white letter starts from an empty path.
            cairo_stroke_preserve(context);
            cairo_fill(context);
        }
        cairo_set_source_rgb(context, 1, 1, 1);
        face.addPath(context, character, kPenX, kPenY);
        cairo_fill(context);
    });
    const Rect ink = room.inkBounds();
    // A space has no ink but still takes a clear cell, which keeps the glyphs and pictures at
    // matching indices.
    if (ink.width == 0) return {Glyph{character}, Bitmap(Atlas::kCell, Atlas::kCell)};
    const Rect box{ink.x - kMargin, ink.y - kMargin, ink.width + 2 * kMargin, ink.height + 2 * kMargin};
    // The picture is padded to whole cells, while the glyph keeps its exact box. Ink starting at
    // 45, 60 gives a box at 42, 57, which is 0, -69 from the pen.
    return {
        Glyph{character, {box.x - kPenX, box.y - kPenY, box.width, box.height}},
        room.cropped({box.x, box.y, roundUp(box.width, Atlas::kCell), roundUp(box.height, Atlas::kCell)})};
}

std::string kerningLines(const Typeface& face) {
    std::string lines;
    for (unsigned first = '!'; first <= '~'; ++first) {
        for (unsigned second = '!'; second <= '~'; ++second) {
            const int amount = pixels(face.kerning(first, second));
            // Amounts of one pixel or less are left out: -0.04 em is -3.36 pixels and is written
            // as -3, but -0.01 em rounds to -1 and is dropped.
            if (amount < -1)
                lines += fmt::format("kerning first={} second={} amount={}\n", first, second, amount);
        }
    }
    return lines;
}

}  // namespace

void bakeFont(const FontSource& source, const std::string& stem) {
    const Typeface face(source.faceFile);
    std::vector<Glyph> glyphs;
    std::vector<Bitmap> pictures;
    for (const unsigned character : source.characters) {
        if (face.glyphOf(character) == 0) continue;
        auto [glyph, picture] = drawGlyph(face, source, character);
        glyphs.push_back(glyph);
        pictures.push_back(std::move(picture));
    }
    const Atlas atlas(std::move(pictures));
    atlas.save(stem);

    // Texts are scaled by their size over `base`, and a line's box is `size` high from `lineFillerY`.
    const int base = pixels(1 / source.scale);
    // With scale 1 and no outline or drop, base is 84 and halfLine 49 + 3 = 52, so lineFillerY is
    // 84 - 29 - 52 = 3. The line runs from 3 to 107, centred on 55. A scale of 2 halves base to
    // 42, which doubles the text.
    const int halfLine = pixels(kHalfLine + source.outline + source.drop) + kMargin;
    const std::string name = std::filesystem::path(stem).filename();
    std::ofstream file(stem + ".fnt");
    file << fmt::format("info face=\"{}\" size={} outline=0\n", name, 2 * halfLine)
         << fmt::format("common lineHeight={} base={} lineFillerY={} scaleW={} scaleH={} pages=1\n",
                        pixels(kLinePitch), base, base - pixels(kMiddle) - halfLine, atlas.width(),
                        atlas.height())
         << fmt::format("page id=0 file=\"{}.png\"\nchars count={}\n", name, glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto& [character, box] = glyphs[i];
        const double spacing = source.letterSpacing + (character == ' ' ? kWordSpacing : 0);
        file << fmt::format(
            "char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0\n", character,
            atlas.placeOf(i).x, atlas.placeOf(i).y, box.width, box.height, box.x, base + box.y,
            pixels(face.advance(character) + spacing));
    }
    // A kerned letter's outline would cut into its neighbour.
    if (source.outline == 0) file << kerningLines(face);
    // A stream that fails to open or write throws nothing by itself, so the failure is noticed
    // here.
    if (!file.flush()) throw std::runtime_error("cannot write " + stem + ".fnt");
}

}  // namespace bake
