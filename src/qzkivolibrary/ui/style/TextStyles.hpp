#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/ui/i18n/LocalizationFormat.hpp"
#include "qzkivolibrary/ui/sheets/ReferencePoint.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"

namespace qz {

class StyleSheet;

/// `TextStyle title{"TaffyPlain", 20, kWhite}`
struct TextStyle {
    static constexpr std::string_view kKind = "text";

    std::string font;
    double size = 0;
    engine::Color color;
    /// The font, size and colour of the copies behind the text, of which there is one for each offset.
    StyleRef<TextStyle> shadowStyle;
    std::vector<engine::Vec2> shadowOffset;
};

struct TextParams {
    /// A translation key when `localize` is set.
    std::string label;
    StyleRef<TextStyle> style = kFirstStyle;
    double x = 0;
    double y = 0;
    /// The box that the text wraps and is aligned in; 0 for none.
    double width = 0;
    double height = 0;
    TextAlign align = TextAlign::Left;
    double anchorX = 0.5;
    double anchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> referencePoint;
    bool localize = false;
    TranslationOptions labelOptions;
    CharacterColors colorForCharacter;
    /// Each wins over the style's own.
    StyleRef<TextStyle> shadowStyle;
    std::vector<engine::Vec2> shadowOffset;
    /// Where style ids are looked up, in place of the default stylesheet.
    const StyleSheet* styleSheet = nullptr;
};

namespace formats {

inline const LocalizationFormat<TextParams> kText{.texts = {{&TextParams::label, &TextParams::labelOptions}}};

}  // namespace formats
}  // namespace qz
