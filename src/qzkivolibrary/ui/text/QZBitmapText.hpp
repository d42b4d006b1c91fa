#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/text/BitmapFont.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

struct CoreContext;

/// The text constructor: a font that has a file "<name>.fnt" gives a `BitmapString`, and any other a text in
/// that system font.
class QZBitmapText {
public:
    explicit QZBitmapText(const CoreContext& core) : core_(core) {}

    /// The font of that name, whichever folder it first came from, or else the one in `folder`. Null when
    /// there is none, and when it is damaged, which is sent as an error event.
    BitmapFontPtr loadFont(const std::string& name, std::string_view folder = {});

    /// A white text, centred on its position and in no group yet. A font that has not been asked for before
    /// is looked for, once, at the root of the resources.
    [[nodiscard]] TextPtr newText(const PlainTextParams& params);

    /// Whether there is such a bitmap font and it has every character of `text`.
    [[nodiscard]] bool isStringInFont(const std::string& fontName, std::string_view text);

private:
    const CoreContext& core_;
    std::map<std::string, BitmapFontPtr, std::less<>> fonts_;  // null for a name whose last load failed
};

}  // namespace qz
