/*
 * Builds image buttons, labels, wrapped paragraphs, full-screen pictures and bitmap labels from
 * the shared engine, text and font services. `newButton` makes the images first and hands them to
 * the button, which keeps a reference to this builder and calls back for its label, so the builder
 * must outlive its buttons. `oversampling` sets how much larger label text is made before it is
 * scaled back, both here and in the button.
 */
#include "qzkivolibrary/ui/legacy/QZUI.hpp"

#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZString.hpp"
#include "qzkivolibrary/ui/text/BitmapString.hpp"
#include "qzkivolibrary/ui/text/QZBitmapText.hpp"

namespace qz {
namespace {

/// A device family's own version of a full-screen picture.
struct FullScreenVariant {
    std::string_view suffix;
    double scale;
};

// The scale brings a 960 by 540 picture to about 569 by 320, and a 1024 by 768 one to 480 by 360.
constexpr FullScreenVariant kAndroidVariant{"_960x540", 16.0 / 27};
constexpr FullScreenVariant kIPadVariant{"_1024x768", 0.46875};

// The suffix goes in before the dot: "bg.png" with "_1024x768" gives "bg_1024x768.png". A name
// without a dot comes back unchanged.
std::string withSuffix(std::string_view file, std::string_view suffix) {
    std::string name;
    for (const char character : file) {
        if (character == '.') name += suffix;
        name += character;
    }
    return name;
}

// The width counts bytes, and a word's trailing space is left out of the test. At width 10, "one
// two three" breaks before "three", as the 8 bytes of "one two " and 5 more exceed it. A line
// break counts only as a word of its own, between spaces.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
    std::vector<std::string> lines(1);
    for (const std::string& word : split(text, " ")) {
        const bool isBreak = word == "\n";
        if (isBreak || lines.back().size() + word.size() > width) lines.emplace_back();
        if (!isBreak) lines.back() += word + ' ';
    }
    return lines;
}

// Works on its own copy, so the loaded font keeps its spacing. The space is set after the loop,
// which makes its width exactly `spaceWidth`, without `charSpacing` on top.
BitmapFontPtr respaced(BitmapFont font, double charSpacing, double spaceWidth) {
    for (auto& entry : font.metrics.chars) entry.second.xadvance += charSpacing;
    font.metrics.chars[U' '].xadvance = spaceWidth;
    return std::make_shared<const BitmapFont>(std::move(font));
}

}  // namespace

Paragraph::Paragraph(engine::Display& display, QZText& texts, std::string_view text, std::size_t width,
                     const ParagraphParams& params)
    : Group(display) {
    double y = 0;
    for (const std::string& words : wrapWords(text, width)) {
        // Advances before placing, so the first line is already one line height down: size 10 and
        // line height 1.5 give 15, 30, 45.
        y += params.size * params.lineHeight;
        const auto line =
            insert(texts.newText({.label = words, .font = params.font, .size = params.size, .y = y}));
        line->setAnchorX(leadingShare(params.align));
        line->setFillColor(engine::Color::fromBytes(params.color.r, params.color.g, params.color.b));
        // Each wrapped line keeps its trailing space, so words do not run together where lines
        // meet.
        text_ += words;
    }
}

QZUI::QZUI(const CoreContext& core, QZBitmapText& bitmapText, QZText& texts,
           BitmapLabelFonts bitmapLabelFonts)
    : core_(core), bitmapText_(bitmapText), texts_(texts), bitmapLabelFonts_(std::move(bitmapLabelFonts)) {}

std::shared_ptr<LegacyImageButton> QZUI::newButton(LegacyButtonParams params) {
    auto defaultImage = buttonImage(params.defaultSrc, params.defaultSize);
    auto overImage = buttonImage(params.overSrc, params.overSize);
    // Catches a source left unset or a null display object. A file that cannot be found is
    // reported earlier, by `buttonImage`.
    check(defaultImage && overImage, "ERROR : QZUI : newButton - missing defaultSrc or overSrc");
    return std::make_shared<LegacyImageButton>(*this, core_.engine.input, std::move(defaultImage),
                                               std::move(overImage), std::move(params));
}

engine::NodePtr QZUI::buttonImage(const LegacyButtonParams::Source& source, engine::Size size) const {
    const auto* file = std::get_if<std::string>(&source);
    if (file == nullptr) return std::get<engine::NodePtr>(source);

    engine::Display& display = core_.engine.display;
    auto texture = display.textures().load(*file);
    check(texture, "ERROR : QZUI : newButton - cant find image {}", *file);
    // A zero size becomes no size at all, which leaves the image at its own.
    return std::make_shared<engine::Image>(display, std::move(texture),
                                           size == engine::Size{} ? std::nullopt : std::optional(size));
}

std::shared_ptr<LegacyLabel> QZUI::newLabel(const LegacyLabelParams& params) {
    return std::make_shared<LegacyLabel>(core_.engine.display, texts_, params);
}

std::shared_ptr<Paragraph> QZUI::newParagraph(std::string_view text, std::size_t width,
                                              const ParagraphParams& params) {
    return std::make_shared<Paragraph>(core_.engine.display, texts_, text, width, params);
}

std::shared_ptr<engine::Image> QZUI::newImageAllRect(engine::Group& group, std::string_view file,
                                                     engine::Size size) {
    engine::Textures& textures = core_.engine.display.textures();
    std::shared_ptr<engine::Image> image;
    // These platforms take their own variant at its fixed scale, and `size` is not used. When the
    // picture is not found, nothing is added to the group and the result is null.
    if (core_.platform.android || core_.platform.iPad) {
        const FullScreenVariant& variant = core_.platform.android ? kAndroidVariant : kIPadVariant;
        if (auto texture = textures.loadExact(withSuffix(file, variant.suffix))) {
            image = group.add<engine::Image>(std::move(texture));
            image->setScale(variant.scale);
        }
    } else if (auto texture = textures.load(file)) {
        image = group.add<engine::Image>(std::move(texture), size);
    }
    if (image) image->setPosition(core_.screen.center());
    return image;
}

TextPtr QZUI::createBitmapLabel(const BitmapLabelParams& params) {
    auto font = bitmapText_.loadFont(params.fontName);
    check(font, "ERROR : QZUI : createBitmapLabel - cant find font {}", params.fontName);

    const double factor = oversampling();
    if (const auto found = bitmapLabelFonts_.find(params.fontName); found != bitmapLabelFonts_.end()) {
        const BitmapLabelSpacing& spacing = found->second;
        // The 2x values are in half units, so they are divided by the factor: a `charSpacing2x` of
        // 3 adds 1.5 to each advance.
        font = factor > 1 ? respaced(*font, spacing.charSpacing2x / factor, spacing.spaceWidth2x / factor)
                          : respaced(*font, spacing.charSpacing, spacing.spaceWidth);
    }
    // A bitmap text has its page's size at one above the font's base.
    const double size = font->metrics.base * params.textScale * factor + 1;
    // The font is moved away in this call, so its base has to be read beforehand.
    auto label = std::make_shared<BitmapString>(
        core_.engine.display, std::move(font),
        PlainTextParams{
            .label = params.text, .size = size, .x = params.x, .y = params.y, .align = TextAlign::Center});
    // Undoes the factor in `size`: base 32 at text scale 1 and factor 2 gives 65, shown at 32.5.
    label->setScale(1 / factor);
    return label;
}

void QZUI::registerGlobalFont(std::string fontName, const std::string& globalName) {
    // Registering a global name again replaces its font.
    globalFonts_[globalName] = std::move(fontName);
}

std::string QZUI::globalFont(std::string_view globalName) const {
    const auto found = globalFonts_.find(globalName);
    // An unknown name gives an empty string, not a failure.
    return found == globalFonts_.end() ? "" : found->second;
}

double QZUI::oversampling() const {
    const engine::Vec2 unitsPerPixel = core_.engine.display.screen().contentScale;
    // One axis below 1 is enough: a content scale of 0.5 gives 2, and a scale of 1 or more on both
    // axes gives 1.
    return unitsPerPixel.x < 1 || unitsPerPixel.y < 1 ? 2 : 1;
}

}  // namespace qz
