/*
 * Loads a bitmap font with its page images and picks the image variant to draw a page from. `load`
 * parses the font file and has `loadPage` gather the variants of each page, from the least dense
 * up. `sheetFor` relies on that order and on each list having at least one sheet.
 */
#include "qzkivolibrary/ui/text/BitmapFont.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"

namespace qz {
namespace {

/// Letters may be enlarged this much before they look soft.
constexpr double kSharpEnlargement = 1.1;

std::vector<engine::ImageSheetPtr> loadPage(engine::Display& display, const glyphkit::FontPage& page,
                                            std::string_view folder) {
    std::vector<engine::SheetFrame> frames;
    // All variants share these frames and the page's size, so a frame number means the same letter
    // in each of them.
    for (const engine::Box& frame : page.frames) frames.push_back({.packed = frame});
    std::vector<engine::ImageSheetPtr> sheets;
    const auto add = [&](engine::TexturePtr texture) {
        if (texture)
            sheets.push_back(
                std::make_shared<const engine::ImageSheet>(std::move(texture), page.size, frames));
    };

    const std::filesystem::path file = std::string(folder) + page.file;
    add(display.textures().load(file.string()));
    // Tested before the denser variants are added: the page itself is required, while a denser one
    // that is absent is just skipped by `add`.
    if (sheets.empty()) throw std::runtime_error(fmt::format("its page {} cannot be loaded", page.file));

    // Only text enlarged beyond the screen's variant draws the denser ones, so they are decoded only then.
    const auto& denser = display.screen().denserVariants;
    for (auto variant = denser.rbegin(); variant != denser.rend(); ++variant) {
        const auto stem = (file.parent_path() / file.stem()).string();
        add(display.textures().loadExact(stem + variant->suffix + file.extension().string(),
                                         engine::Preparation::OnFirstDraw));
    }
    return sheets;
}

}  // namespace

const engine::ImageSheetPtr& BitmapFont::sheetFor(int page, double screenPixels) const {
    // A page 512 wide at 2 screen pixels needs 512 * 2 / 1.1, about 931, so a 512 texture is
    // passed over and a 1024 one taken.
    const double neededWidth = metrics.pages.at(page).size.width * screenPixels / kSharpEnlargement;
    const auto& sheets = spritesheets.at(page);
    for (const auto& sheet : sheets) {
        if (sheet->texture()->pixelSize().width >= neededWidth) return sheet;
    }
    // None is dense enough, so the densest has to be enlarged.
    return sheets.back();
}

BitmapFontPtr BitmapFont::load(engine::Engine& engine, std::string_view fntFile, std::string_view folder) {
    // Nothing is put between the two, so a folder has to bring its own slash: "fonts/" and "a.fnt"
    // give "fonts/a.fnt".
    const std::string path = fmt::format("{}{}", folder, fntFile);
    const auto file = engine.files.readIfPresent(path, engine::Directory::Resources);
    if (!file) return nullptr;
    try {
        BitmapFont font{.metrics = glyphkit::FontMetrics::parse(*file)};
        for (const auto& [id, page] : font.metrics.pages) {
            font.spritesheets[id] = loadPage(engine.display, page, folder);
        }
        return std::make_shared<const BitmapFont>(std::move(font));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("the font {} is damaged: {}", path, error.what()));
    }
}

}  // namespace qz
