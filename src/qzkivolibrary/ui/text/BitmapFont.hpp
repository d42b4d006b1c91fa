#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/ImageSheet.hpp"
#include "qzkivolibrary/ui/text/FontMetrics.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// A font file with its page images. Shared by every text that uses it.
struct BitmapFont {
    glyphkit::FontMetrics metrics;
    /// By page: the image variant that suits the screen, then each denser one.
    std::map<int, std::vector<engine::ImageSheetPtr>> spritesheets;

    /// The least dense variant of the page that stays sharp when each of the font's pixels covers
    /// `screenPixels`.
    [[nodiscard]] const engine::ImageSheetPtr& sheetFor(int page, double screenPixels) const;

    /// Reads a font from the resources; `folder` is put before its name and those of its pages. Null when
    /// there is no such file. Throws std::runtime_error, naming the file, when it or a page is unusable.
    [[nodiscard]] static std::shared_ptr<const BitmapFont> load(engine::Engine& engine,
                                                                std::string_view fntFile,
                                                                std::string_view folder = {});
};

using BitmapFontPtr = std::shared_ptr<const BitmapFont>;

}  // namespace qz
