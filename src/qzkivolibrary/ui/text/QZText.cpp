/*
 * Builds plain, shadowed and counting texts on top of `QZBitmapText`. The counting variants first
 * build the text to be shown and then wrap it together with the shared timer.
 */
#include "qzkivolibrary/ui/text/QZText.hpp"

#include <utility>

#include "qzkivolibrary/ui/text/QZBitmapText.hpp"

namespace qz {

TextPtr QZText::newText(const PlainTextParams& params) {
    return bitmapText_.newText(params);
}

std::shared_ptr<ShadowText> QZText::newShadowText(PlainTextParams params, const ShadowParams& shadow) {
    // The colours are cleared before the first text is made, so neither the main text nor its
    // copies have single coloured letters.
    params.colorForCharacter.clear();
    const auto main = newText(params);

    // The main text exists by now, so these changes to the local params reach only the shadows.
    if (shadow.shadowFont) params.font = *shadow.shadowFont;
    if (shadow.shadowSize) params.size = shadow.shadowSize;
    std::vector<TextPtr> shadows;
    for (const engine::Vec2 offset : shadow.shadowOffset)
        shadows.emplace_back(newText(params))->translate(offset);
    // A shadow text has at least one copy, even when no offset is given.
    if (shadows.empty()) shadows.push_back(newText(params));
    return std::make_shared<ShadowText>(main->display(), main, std::move(shadows));
}

std::shared_ptr<CountingText> QZText::newUpdatableText(const PlainTextParams& params, Counter counter) {
    const auto shown = newText(params);
    return std::make_shared<CountingText>(shown->display(), timer_, shown, std::move(counter));
}

std::shared_ptr<CountingText> QZText::newUpdatableShadowText(const PlainTextParams& params,
                                                             const ShadowParams& shadow, Counter counter) {
    const auto shown = newShadowText(params, shadow);
    return std::make_shared<CountingText>(shown->display(), timer_, shown, std::move(counter));
}

}  // namespace qz
