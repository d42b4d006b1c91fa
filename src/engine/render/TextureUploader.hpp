#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.hpp"

namespace engine {

class Faults;

/// Keeps the GL context's copies of textures: makes each on first use or ahead of it, and deletes it after
/// its texture has gone.
class TextureUploader {
public:
    /// A picture that cannot be decoded is reported to `faults` once, and draws as nothing.
    explicit TextureUploader(Faults& faults);

    /// Binds the texture to the active unit.
    void bind(const Texture& texture);

    /// Queues textures for decoding on other threads, the first of them at once: a texture that a frame
    /// draws as soon as it is loaded is then decoded while that frame is being prepared.
    void preload(const std::vector<TexturePtr>& textures);
    /// After each frame: deletes the copies that are no longer needed, and uploads a little of what is
    /// decoded.
    void update();

    [[nodiscard]] std::size_t uploadCount() const { return uploads_; }
    /// How many copies GL holds now, and their pixels' bytes: a copy goes with its texture.
    [[nodiscard]] std::size_t copyCount() const { return unused_->liveCopies; }
    [[nodiscard]] std::size_t copyBytes() const { return unused_->liveBytes; }
    /// Where the textures lay that were sent to GL and have gone since the last `update`: another may now
    /// have the address of one.
    [[nodiscard]] std::span<const Texture* const> gone() const { return unused_->textures; }

private:
    struct Copy;
    struct Decoded {
        Bitmap pixels;
        bool opaque = false;
        std::vector<bool> opaquePixels;
        std::vector<bool> inkedPixels;
    };
    struct Pending {
        std::weak_ptr<const Texture> texture;
        unsigned variant = 0;
        std::future<Decoded> decoded;
    };

    static Decoded decode(const Texture::Source& source);
    [[nodiscard]] const Copy* copyOf(const Texture& texture) const;
    /// Until `threads` are decoding, or none is waiting.
    void startDecoding(std::size_t threads);
    void upload(const Texture& texture);

    Faults& faults_;
    std::size_t waitingThreads_;
    struct Unused {
        std::vector<unsigned> names;
        std::vector<const Texture*> textures;
        // Of the copies that have not gone.
        std::size_t liveCopies = 0;
        std::size_t liveBytes = 0;
    };
    std::shared_ptr<Unused> unused_ = std::make_shared<Unused>();
    std::deque<std::weak_ptr<const Texture>> waiting_;
    std::deque<Pending> decoding_;
    std::vector<std::string> failures_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
