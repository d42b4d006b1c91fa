/*
 * Finds the image file that suits the screen for a path, and hands out one shared texture for it
 * while anything holds that texture. The caches keep weak pointers, so they never keep a picture
 * alive, and an entry whose texture has gone is replaced at the next load. Loading only measures
 * the file; the pixels come when the texture's source runs. A load ahead marks its entry, and
 * `takeFresh` collects and clears the marks.
 */
#include "engine/render/Textures.hpp"

#include <mutex>
#include <utility>

namespace engine {

Textures::Textures(std::filesystem::path resources, std::vector<ImageVariant> variants)
    : resources_(std::move(resources)), variants_(std::move(variants)) {
    // The plain file, with no suffix and a factor of 1, closes the list, so it is tried after
    // every denser variant.
    variants_.emplace_back();
}

TexturePtr Textures::load(std::string_view path, Preparation preparation) {
    return find(byVariant_, path, variants_, preparation);
}

TexturePtr Textures::load(std::string_view path, DecodedAhead ahead) {
    return find(byVariant_, path, variants_, Preparation::Ahead, &ahead);
}

TexturePtr Textures::loadExact(std::string_view path, Preparation preparation) {
    return find(exact_, path, {ImageVariant{}}, preparation);
}

void Textures::prepare(Entry& entry, Preparation preparation) {
    // `prepared` is set only by a load ahead, so a texture first loaded for its first draw can
    // still be offered later, but repeated loads ahead offer it once.
    if (preparation != Preparation::Ahead || std::exchange(entry.prepared, true)) return;
    entry.fresh = true;
    anyFresh_ = true;
}

std::optional<Textures::Found> Textures::findFile(std::string_view path,
                                                  const std::vector<ImageVariant>& variants) const {
    const std::filesystem::path plain = resources_ / path;
    for (const ImageVariant& variant : variants) {
        auto file =
            plain.parent_path() / (plain.stem().string() + variant.suffix + plain.extension().string());
        if (const auto size = Bitmap::measure(file)) return Found{std::move(file), *size, variant.factor};
    }
    return std::nullopt;
}

namespace {

Texture::Source sourceOf(std::filesystem::path file) {
    return [file = std::move(file)] { return Bitmap::load(file); };
}

/// The pixels decoded ahead the first time, and the file's after that. Decoded ahead or not, a file that
/// cannot be read gives the same error.
Texture::Source sourceOf(std::filesystem::path file, std::future<Bitmap> decoded) {
    struct Ahead {
        std::mutex mutex;
        std::future<Bitmap> pixels;
    };
    // A `std::function` must be copyable and a future is not, so copies of the source share one.
    auto ahead = std::make_shared<Ahead>();
    ahead->pixels = std::move(decoded);
    return [file = std::move(file), ahead] {
        {
            // The source may run on several threads at once. `get` leaves the future invalid even
            // when it throws, so later calls read the file.
            const std::scoped_lock lock(ahead->mutex);
            if (ahead->pixels.valid()) return ahead->pixels.get();
        }
        return Bitmap::load(file);
    };
}

}  // namespace

TexturePtr Textures::find(Cache& cache, std::string_view path, const std::vector<ImageVariant>& variants,
                          Preparation preparation, DecodedAhead* ahead) {
    if (const auto cached = cache.find(path); cached != cache.end()) {
        if (auto texture = cached->second.texture.lock()) {
            prepare(cached->second, preparation);
            return texture;
        }
    }
    auto found = findFile(path, variants);
    if (!found) return nullptr;
    auto source = ahead && ahead->file == found->file ? sourceOf(found->file, std::move(ahead->pixels))
                                                      : sourceOf(found->file);
    auto texture = std::make_shared<Texture>(found->pixels, found->factor, std::move(source),
                                             Texture::Decoding::AnyThread);
    // `fresh` starts false here, against its default, so that only `prepare` sets it, together
    // with `anyFresh_`.
    Entry entry{.texture = texture, .file = std::move(found->file), .fresh = false};
    prepare(cache.insert_or_assign(std::string(path), std::move(entry)).first->second, preparation);
    return texture;
}

void Textures::useVariants(std::vector<ImageVariant> variants) {
    variants.emplace_back();
    // Compared only after the plain file is appended, since `variants_` ends with it too.
    if (variants == variants_) return;
    variants_ = std::move(variants);
    for (auto& [path, entry] : byVariant_) {
        const auto texture = entry.texture.lock();
        if (!texture) continue;
        auto found = findFile(path, variants_);
        // A file that has gone since keeps the pixels that were loaded.
        if (!found || found->file == entry.file) continue;
        texture->changeVariant(found->pixels, sourceOf(found->file));
        entry.file = std::move(found->file);
        // The renderer's copy went with the old pixels, so a texture once loaded ahead is offered
        // again; others wait for their next draw.
        if (entry.prepared) {
            entry.fresh = true;
            anyFresh_ = true;
        }
    }
}

std::vector<TexturePtr> Textures::takeFresh() {
    std::vector<TexturePtr> fresh;
    if (!std::exchange(anyFresh_, false)) return fresh;
    for (Cache* cache : {&byVariant_, &exact_}) {
        for (auto& [path, entry] : *cache) {
            auto texture = entry.texture.lock();
            // The exchange stands first so that the mark is cleared even when the texture has
            // gone.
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
                // Counted from the dimensions, decoded or not: 100 by 50 pixels make 20,000 bytes.
                // Widening before multiplying avoids overflowing an int.
                bytes += static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
            }
        }
    }
    return bytes;
}

}  // namespace engine
