#include "engine/render/TextureUploader.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/Faults.hpp"

namespace engine {
namespace {

/// Between frames, few: the frames go on meanwhile and need the processor too.
constexpr std::size_t kDecodingThreads = 2;
/// The largest picture whose opaque parts are kept, at a bit a pixel: enough for the sheets of backgrounds.
constexpr std::size_t kMostPixelsMapped = std::size_t{1} << 20;

}  // namespace

/// A texture may go at any moment, so its copy only notes the GL name for deleting while the context is
/// current.
struct TextureUploader::Copy final : Texture::Upload {
    ~Copy() override {
        if (const auto gone = unused.lock()) {
            gone->names.push_back(name);
            gone->textures.push_back(texture);
            --gone->liveCopies;
            gone->liveBytes -= bytes;
        }
    }

    GLuint name = 0;
    std::size_t bytes = 0;
    const Texture* texture = nullptr;  // for comparing addresses only: it is going or gone
    std::weak_ptr<Unused> unused;
};

TextureUploader::Decoded TextureUploader::decode(const Texture::Source& source) {
    Decoded decoded{source()};
    decoded.opaque = decoded.pixels.premultiply();
    const auto count = static_cast<std::size_t>(decoded.pixels.width()) * decoded.pixels.height();
    if (!decoded.opaque && count <= kMostPixelsMapped) {
        decoded.opaquePixels.resize(count);
        std::transform(decoded.pixels.data(), decoded.pixels.data() + count, decoded.opaquePixels.begin(),
                       [](Pixel pixel) { return pixel.a == 255; });
        decoded.inkedPixels.resize(count);
        std::transform(decoded.pixels.data(), decoded.pixels.data() + count, decoded.inkedPixels.begin(),
                       [](Pixel pixel) { return pixel.a != 0; });
    }
    return decoded;
}

TextureUploader::TextureUploader(Faults& faults)
    : faults_(faults),
      // While a frame waits for a picture, as many as the machine has cores for, within reason: the
      // pictures that a new screen shows are then decoded side by side rather than one by one.
      waitingThreads_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), kDecodingThreads, 8)) {}

const TextureUploader::Copy* TextureUploader::copyOf(const Texture& texture) const {
    const auto* copy = static_cast<const Copy*>(texture.upload_.get());
    return copy && copy->unused.lock() == unused_ ? copy : nullptr;  // else it was another context's
}

void TextureUploader::bind(const Texture& texture) {
    if (const Copy* copy = copyOf(texture)) {
        glBindTexture(GL_TEXTURE_2D, copy->name);
        return;
    }
    // The frame waits for this one: the others that are waiting are decoded meanwhile, since the same
    // frame most likely draws them next.
    const bool isDecoding = std::ranges::any_of(decoding_, [&](const Pending& each) {
        return each.texture.lock().get() == &texture && each.variant == texture.variant_;
    });
    if (!isDecoding) {
        const auto queued = std::ranges::find_if(waiting_, [&](const std::weak_ptr<const Texture>& each) {
            return each.lock().get() == &texture;
        });
        if (queued != waiting_.end()) std::rotate(waiting_.begin(), queued, std::next(queued));
    }
    startDecoding(waitingThreads_);
    upload(texture);
    startDecoding(waitingThreads_);
}

void TextureUploader::upload(const Texture& texture) {
    Decoded decoded{Bitmap({1, 1})};
    const auto pending = std::ranges::find_if(decoding_, [&](const Pending& each) {
        return each.texture.lock().get() == &texture && each.variant == texture.variant_;
    });
    try {
        if (pending != decoding_.end()) {
            decoded = pending->decoded.get();
        } else if (texture.decoding_ == Texture::Decoding::AnyThread) {
            // One that nothing decodes ahead, such as a picture loaded for its first draw, is still decoded
            // off the thread that draws, which the frame's other work needs.
            decoded = std::async(std::launch::async, decode, texture.source_).get();
        } else {
            decoded = decode(texture.source_);
        }
    } catch (const std::exception& error) {
        failures_.emplace_back(error.what());
    }
    if (pending != decoding_.end()) decoding_.erase(pending);

    auto copy = std::make_shared<Copy>();
    copy->opaque = decoded.opaque;
    copy->opaquePixels = std::move(decoded.opaquePixels);
    copy->inkedPixels = std::move(decoded.inkedPixels);
    copy->texture = &texture;
    copy->unused = unused_;
    copy->bytes = static_cast<std::size_t>(decoded.pixels.width()) * decoded.pixels.height() * sizeof(Pixel);
    ++unused_->liveCopies;
    unused_->liveBytes += copy->bytes;
    glGenTextures(1, &copy->name);
    glBindTexture(GL_TEXTURE_2D, copy->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, decoded.pixels.width(), decoded.pixels.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, decoded.pixels.data());
    texture.upload_ = std::move(copy);
    texture.outlines_.clear();
    ++uploads_;
}

void TextureUploader::preload(const std::vector<TexturePtr>& textures) {
    waiting_.insert(waiting_.end(), textures.begin(), textures.end());
    startDecoding(kDecodingThreads);
}

void TextureUploader::startDecoding(std::size_t threads) {
    for (; !waiting_.empty() && decoding_.size() < threads; waiting_.pop_front()) {
        const TexturePtr texture = waiting_.front().lock();
        if (texture && !copyOf(*texture)) {
            decoding_.push_back(
                {texture, texture->variant_, std::async(std::launch::async, decode, texture->source_)});
        }
    }
}

void TextureUploader::update() {
    std::vector<unsigned>& names = unused_->names;
    if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    names.clear();
    unused_->textures.clear();

    if (!decoding_.empty() &&
        decoding_.front().decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const TexturePtr texture = decoding_.front().texture.lock();
        if (texture && decoding_.front().variant == texture->variant_) {
            upload(*texture);
        } else {
            decoding_.pop_front();
        }
    }
    startDecoding(kDecodingThreads);
    // Not reported on the spot: a listener could free a texture that the frame being drawn still needs.
    for (const std::string& message : std::exchange(failures_, {})) faults_.report({message});
}

}  // namespace engine
