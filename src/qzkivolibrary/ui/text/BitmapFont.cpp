#include "qzkivolibrary/ui/text/BitmapFont.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"

namespace qz {
namespace {

engine::ImageSheetPtr loadPage(engine::Textures& textures, const glyphkit::FontPage& page,
                               std::string_view folder) {
    auto texture = textures.load(std::string(folder) + page.file);
    if (!texture) throw std::runtime_error(fmt::format("its page {} cannot be loaded", page.file));

    std::vector<engine::SheetFrame> frames;
    for (const engine::Box& frame : page.frames) frames.push_back({.packed = frame});
    return std::make_shared<const engine::ImageSheet>(std::move(texture), page.size, std::move(frames));
}

}  // namespace

BitmapFontPtr BitmapFont::load(engine::Engine& engine, std::string_view fntFile, std::string_view folder) {
    const std::string path = fmt::format("{}{}", folder, fntFile);
    const auto file = engine.files.readIfPresent(path, engine::Directory::Resources);
    if (!file) return nullptr;
    try {
        BitmapFont font{.metrics = glyphkit::FontMetrics::parse(*file)};
        for (const auto& [id, page] : font.metrics.pages) {
            font.spritesheets[id] = loadPage(engine.display.textures(), page, folder);
        }
        return std::make_shared<const BitmapFont>(std::move(font));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("the font {} is damaged: {}", path, error.what()));
    }
}

}  // namespace qz
