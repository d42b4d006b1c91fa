/*
 * Measures and paints text with SDL_ttf, whose functions are looked up at run time. Both public
 * calls take a face from a cache keyed by font name and size, loading the library when the first
 * face is made, and have it break the text into lines. Painting then renders one line at a time
 * and stamps it onto a page of the measured size. The faces need the library's code even to close,
 * so they must go before it does.
 */
#include "engine/render/Fonts.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/io/SharedLibrary.hpp"
#include "engine/render/SdlSurface.hpp"

namespace engine {
namespace {

// White although clear, because stamp writes only alpha: the letters take their colour from the
// page.
constexpr Pixel kClear{255, 255, 255, 0};

/// Where the character that begins at `position` ends.
std::size_t nextCharacter(std::string_view text, std::size_t position) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so with the three bytes
    // E2 82 AC position 0 leads to 3.
    const auto continues = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; };
    ++position;
    while (position < text.size() && continues(text[position])) ++position;
    return position;
}

// Clips the line to the page, also on the left: with left at -3 its first three columns are
// skipped. The greater alpha is kept, so an overlapping line does not rub out the one before it.
void stamp(Bitmap& page, const Bitmap& line, int left, int top) {
    for (int y = 0; y < std::min(line.height(), page.height() - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(line.width(), page.width() - left); ++x) {
            auto& alpha = page.at(left + x, top + y).a;
            alpha = std::max(alpha, line.at(x, y).a);
        }
    }
}

}  // namespace

/// The font library, with the shaper and the rasteriser that it links, loaded by the first text that is
/// measured or painted: a start whose first frames show none does not wait for it.
struct Fonts::Library {
    Library()
        : library("libSDL2_ttf-2.0.so.0"),
          init(library.find<decltype(TTF_Init)>("TTF_Init")),
          quit(library.find<decltype(TTF_Quit)>("TTF_Quit")),
          openFont(library.find<decltype(TTF_OpenFont)>("TTF_OpenFont")),
          closeFont(library.find<decltype(TTF_CloseFont)>("TTF_CloseFont")),
          setFontHinting(library.find<decltype(TTF_SetFontHinting)>("TTF_SetFontHinting")),
          fontHeight(library.find<decltype(TTF_FontHeight)>("TTF_FontHeight")),
          sizeUtf8(library.find<decltype(TTF_SizeUTF8)>("TTF_SizeUTF8")),
          renderUtf8Blended(library.find<decltype(TTF_RenderUTF8_Blended)>("TTF_RenderUTF8_Blended")) {}

    // Must stay the first member: the pointers below are initialised in order of declaration and
    // are looked up in it.
    SharedLibrary library;
    decltype(TTF_Init)* init;
    decltype(TTF_Quit)* quit;
    decltype(TTF_OpenFont)* openFont;
    decltype(TTF_CloseFont)* closeFont;
    decltype(TTF_SetFontHinting)* setFontHinting;
    decltype(TTF_FontHeight)* fontHeight;
    decltype(TTF_SizeUTF8)* sizeUtf8;
    decltype(TTF_RenderUTF8_Blended)* renderUtf8Blended;
};

class Fonts::Face {
public:
    /// The fonts have no picture for a tab, which texts from elsewhere (a traceback, say) may hold.
    [[nodiscard]] static std::string drawable(std::string_view line) {
        std::string text(line);
        std::ranges::replace(text, '\t', ' ');
        return text;
    }

    Face(const Library& ttf, const std::filesystem::path& file, int size)
        : ttf_(ttf), font_(ttf.openFont(file.c_str(), std::max(size, 1)), ttf.closeFont) {
        if (!font_)
            throw std::runtime_error(
                fmt::format("Cannot open the font {}: {}", file.string(), TTF_GetError()));
        ttf_.setFontHinting(font_.get(), TTF_HINTING_LIGHT);
    }

    [[nodiscard]] int lineHeight() const { return ttf_.fontHeight(font_.get()); }

    [[nodiscard]] int widthOf(std::string_view line) const {
        int width = 0;
        ttf_.sizeUtf8(font_.get(), drawable(line).c_str(), &width, nullptr);
        return width;
    }

    [[nodiscard]] Bitmap paint(std::string_view line) const {
        const SdlSurface surface(
            ttf_.renderUtf8Blended(font_.get(), drawable(line).c_str(), {255, 255, 255, 255}));
        return surface ? Bitmap::copyOf(*surface) : Bitmap();  // an empty line has no picture
    }

    // The views answered point into the setting's text, which must outlive them. An empty text
    // still gives one line, and a line break at the end adds an empty one.
    [[nodiscard]] std::vector<std::string_view> lines(const TextSetting& setting) const {
        std::vector<std::string_view> lines;
        for (std::string_view rest = setting.text;;) {
            const std::size_t end = rest.find('\n');
            wrap(rest.substr(0, end), setting.width, lines);
            if (end == std::string_view::npos) return lines;
            rest.remove_prefix(end + 1);
        }
    }

private:
    // A width of 0 or less never wraps. Spaces at a break are dropped, so "ab   cd" broken after
    // "ab" goes on with "cd"; if only spaces are left, no further line is made.
    void wrap(std::string_view paragraph, int width, std::vector<std::string_view>& lines) const {
        while (width > 0 && widthOf(paragraph) > width) {
            const std::size_t end = firstBreak(paragraph, width);
            lines.push_back(paragraph.substr(0, end));
            const std::size_t next = paragraph.find_first_not_of(' ', end);
            if (next == std::string_view::npos) return;
            paragraph.remove_prefix(next);
        }
        lines.push_back(paragraph);
    }

    /// After the last word that fits. When not even one does, as a path or a name is broken: after the last
    /// folder that fits, else after the last dot, underscore, hyphen or colon, and only else after the last
    /// character that fits.
    [[nodiscard]] std::size_t firstBreak(std::string_view text, int width) const {
        // The size is tested first, so that the npos of a failed search, or the end of the text,
        // counts as not fitting and ends the loops below.
        const auto fits = [&](std::size_t end) {
            return end < text.size() && widthOf(text.substr(0, end)) <= width;
        };
        std::size_t end = 0;
        for (std::size_t space = text.find(' ', 1); fits(space); space = text.find(' ', space + 1))
            end = space;
        if (end > 0) return end;

        // The first character is taken even if it is wider than the width; otherwise wrap would
        // never get further.
        std::size_t fitting = nextCharacter(text, 0);
        while (fits(nextCharacter(text, fitting))) fitting = nextCharacter(text, fitting);
        const std::string_view head = text.substr(0, fitting);
        // The separator stays on the upper line: "src/my_fi" breaks after "src/". One at the very
        // start is passed over, so "/my_fi" breaks after "/my_".
        for (const std::string_view separators : {"/\\", "._-:"}) {
            const std::size_t last = head.find_last_of(separators);
            if (last != std::string_view::npos && last > 0) return last + 1;
        }
        return fitting;
    }

    const Library& ttf_;
    std::unique_ptr<TTF_Font, decltype(TTF_CloseFont)*> font_;
};

Fonts::Fonts(const std::filesystem::path& resources) : folder_(resources / "Fonts") {}

Fonts::~Fonts() {
    faces_.clear();
    // ttf_ is set only after init has succeeded, so quit is called only to match it.
    if (ttf_) ttf_->quit();
}

const Fonts::Library& Fonts::library() {
    if (!ttf_) {
        // Held here until init succeeds, so that after a failure ttf_ is still null and the next
        // text tries again.
        std::unique_ptr<const Library> loaded;
        try {
            loaded = std::make_unique<const Library>();
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("Cannot start the font system: {}", error.what()));
        }
        if (loaded->init() != 0)
            throw std::runtime_error(fmt::format("Cannot start the font system: {}", TTF_GetError()));
        ttf_ = std::move(loaded);
    }
    return *ttf_;
}

const Fonts::Face& Fonts::face(const TextSetting& setting) {
    // The key is the name asked for, even if the default file stands in for it. If opening throws,
    // the null entry stays and the next call tries again.
    auto& face = faces_[{setting.font, setting.fontSize}];
    if (!face) {
        const auto fileOf = [&](std::string_view name) { return folder_ / fmt::format("{}.ttf", name); };
        std::error_code unknown;
        const bool known = std::filesystem::exists(fileOf(setting.font), unknown);
        face = std::make_unique<Face>(library(), fileOf(known ? setting.font : kDefault), setting.fontSize);
    }
    return *face;
}

PixelSize Fonts::measure(const TextSetting& setting) {
    const Face& font = face(setting);
    const auto lines = font.lines(setting);
    PixelSize size{setting.width, setting.height};
    if (setting.width <= 0) {
        for (const std::string_view line : lines) size.width = std::max(size.width, font.widthOf(line));
    }
    if (setting.height <= 0) size.height = font.lineHeight() * static_cast<int>(lines.size());
    return size;
}

Bitmap Fonts::paint(const TextSetting& setting) {
    const Face& font = face(setting);
    Bitmap page(measure(setting), kClear);
    int top = 0;
    for (const std::string_view text : font.lines(setting)) {
        const Bitmap line = font.paint(text);
        // Negative when a single character is wider than the setting: a slack of -5 gives -2 when
        // centred and -5 at the right, and stamp cuts off what sticks out.
        const int slack = page.width() - line.width();
        const int left = setting.align == TextAlign::Left     ? 0
                         : setting.align == TextAlign::Center ? slack / 2
                                                              : slack;
        stamp(page, line, left, top);
        top += font.lineHeight();
    }
    return page;
}

}  // namespace engine
