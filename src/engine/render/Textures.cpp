#include "engine/render/Textures.hpp"

#include <utility>

namespace engine {

Textures::Textures(std::filesystem::path resources, std::vector<ImageVariant> variants)
    : resources_(std::move(resources)), variants_(std::move(variants)) {
    variants_.emplace_back();
}

TexturePtr Textures::load(std::string_view path, Preparation preparation) {
    return find(byVariant_, path, variants_, preparation);
}

TexturePtr Textures::loadExact(std::string_view path, Preparation preparation) {
    return find(exact_, path, {ImageVariant{}}, preparation);
}

void Textures::prepare(Entry& entry, Preparation preparation) {
    if (preparation != Preparation::Ahead || std::exchange(entry.prepared, true)) return;
    entry.fresh = true;
    anyFresh_ = true;
}

TexturePtr Textures::find(Cache& cache, std::string_view path, const std::vector<ImageVariant>& variants,
                          Preparation preparation) {
    if (const auto cached = cache.find(path); cached != cache.end()) {
        if (auto texture = cached->second.texture.lock()) {
            prepare(cached->second, preparation);
            return texture;
        }
    }
    const std::filesystem::path plain = resources_ / path;
    for (const ImageVariant& variant : variants) {
        const auto file =
            plain.parent_path() / (plain.stem().string() + variant.suffix + plain.extension().string());
        const auto size = Bitmap::measure(file);
        if (!size) continue;
        auto texture =
            std::make_shared<const Texture>(*size, variant.factor, [file] { return Bitmap::load(file); });
        prepare(cache.insert_or_assign(std::string(path), Entry{texture, false}).first->second, preparation);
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

namespace engine {

std::size_t Textures::memoryBytes() const {
    std::size_t bytes = 0;
    for (const Cache* cache : {&byVariant_, &exact_}) {
        for (const auto& [path, entry] : *cache) {
            if (const auto texture = entry.texture.lock()) {
                const PixelSize pixels = texture->pixelSize();
                bytes += static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
            }
        }
    }
    return bytes;
}

}  // namespace engine
