#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Geometry.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

/// A picture that can be drawn. Its pixels are produced only when a renderer first needs them, and are kept
/// only by the renderer, so a game that is never drawn decodes nothing.
class Texture {
public:
    /// Answers the pixels, not premultiplied. That of a texture from `Textures` may run on another thread.
    using Source = std::function<Bitmap()>;

    /// A renderer's copy of the pixels, which goes with the texture.
    struct Upload {
        virtual ~Upload() = default;
        bool opaque = false;
    };

    Texture(PixelSize pixels, double pixelsPerUnit, Source source)
        : pixels_(pixels), pixelsPerUnit_(pixelsPerUnit), source_(std::move(source)) {}

    [[nodiscard]] PixelSize pixelSize() const { return pixels_; }
    /// In content units: the same whichever variant of a file was loaded.
    [[nodiscard]] Size size() const {
        return {pixels_.width / pixelsPerUnit_, pixels_.height / pixelsPerUnit_};
    }
    /// False until a renderer has seen the pixels.
    [[nodiscard]] bool knownOpaque() const { return upload_ && upload_->opaque; }

private:
    friend class TextureUploader;

    PixelSize pixels_;
    double pixelsPerUnit_;
    Source source_;
    mutable std::shared_ptr<Upload> upload_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
