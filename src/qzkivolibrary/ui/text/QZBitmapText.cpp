/*
 * Chooses between bitmap and system fonts for new texts and caches the bitmap fonts by name.
 * `newText` and `isStringInFont` both get their fonts through the cache that `loadFont` fills,
 * where a null entry marks a name without a usable font.
 */
#include "qzkivolibrary/ui/text/QZBitmapText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/ui/text/BitmapString.hpp"
#include "qzkivolibrary/ui/text/Utf8.hpp"

namespace qz {
namespace {

TextPtr newSystemText(engine::Display& display, const PlainTextParams& params) {
    engine::TextOptions options{.text = params.label,
                                .font = params.font,
                                .width = params.width,
                                .height = params.height,
                                .align = params.align};
    // Without a size in the params, the default of `TextOptions` stays.
    if (params.size) options.fontSize = *params.size;
    auto text = std::make_shared<engine::Text>(display, std::move(options));
    text->setPosition({params.x, params.y});
    return std::make_shared<WrappedText>(display, std::move(text));
}

}  // namespace

BitmapFontPtr QZBitmapText::loadFont(const std::string& name, std::string_view folder) {
    // The entry exists before the load is tried, so a failed name stays in the map as null. A
    // later `loadFont` tries it again, perhaps with another folder.
    BitmapFontPtr& font = fonts_[name];
    try {
        if (!font) font = BitmapFont::load(core_.engine, name + ".fnt", folder);
    } catch (const std::runtime_error& error) {
        core_.errors.sendErrorHit(fmt::format("QZBitmapText: {}", error.what()));
    }
    return font;
}

TextPtr QZBitmapText::newText(const PlainTextParams& params) {
    const auto known = fonts_.find(params.font);
    // A known name is used as it is, even when null, so texts in a system font do not search for a
    // file each time.
    auto font = known != fonts_.end() ? known->second : loadFont(params.font);
    if (!font) return newSystemText(core_.engine.display, params);
    return std::make_shared<BitmapString>(core_.engine.display, std::move(font), params);
}

bool QZBitmapText::isStringInFont(const std::string& fontName, std::string_view text) {
    const auto font = loadFont(fontName);
    // A character that has no code point counts as not in the font. An empty `text` gives true if
    // the font exists.
    return font && std::ranges::all_of(glyphkit::chars(text), [&](const auto& character) {
               return character.codePoint && font->metrics.chars.contains(*character.codePoint);
           });
}

}  // namespace qz
