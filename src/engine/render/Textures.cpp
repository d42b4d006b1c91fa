#include "engine/render/Textures.hpp"

#include <utility>

namespace engine {

Textures::Textures(std::filesystem::path resources, std::vector<ImageVariant> variants)
    : resources_(std::move(resources)), variants_(std::move(variants)) {
    variants_.emplace_back();
}

TexturePtr Textures::load(std::string_view path) {
    return find(byVariant_, path, variants_);
}

TexturePtr Textures::loadExact(std::string_view path) {
    return find(exact_, path, {ImageVariant{}});
}

TexturePtr Textures::find(Cache& cache, std::string_view path, const std::vector<ImageVariant>& variants) {
    if (const auto cached = cache.find(path); cached != cache.end()) {
        if (auto texture = cached->second.texture.lock()) return texture;
    }
    const std::filesystem::path plain = resources_ / path;
    for (const ImageVariant& variant : variants) {
        const auto file =
            plain.parent_path() / (plain.stem().string() + variant.suffix + plain.extension().string());
        const auto size = Bitmap::measure(file);
        if (!size) continue;
        auto texture =
            std::make_shared<const Texture>(*size, variant.factor, [file] { return Bitmap::load(file); });
        cache.insert_or_assign(std::string(path), Entry{texture});
        anyFresh_ = true;
        return texture;
    }
    return nullptr;
}

std::vector<TexturePtr> Textures::takeFresh() {
    std::vector<TexturePtr> fresh;
    if (!std::exchange(anyFresh_, false)) return fresh;
    for (Cache* cache : {&byVariant_, &exact_}) {
        for (auto& [path, entry] : *cache) {
            auto texture = entry.texture.lock();
            if (std::exchange(entry.fresh, false) && texture) fresh.push_back(std::move(texture));
        }
    }
    return fresh;
}

}  // namespace engine
