#include "engine/render/Renderer.hpp"

#include <GLES3/gl3.h>
// After the core header, which it builds on.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

using Vertex = DrawList::Vertex;

/// GL takes offsets into its buffers in the guise of pointers.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void setUniform(int location, double x, double y, double z, double w) {
    glUniform4f(location, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                static_cast<float>(w));
}

void setUniform(int location, const Transform& t) {
    const auto f = [](double value) { return static_cast<float>(value); };
    const std::array<float, 9> columns{f(t.a), f(t.b), 0, f(t.c), f(t.d), 0, f(t.tx), f(t.ty), 1};
    glUniformMatrix3fv(location, 1, GL_FALSE, columns.data());
}

void pointAttributesAt(std::size_t firstVertex) {
    const auto at = [&](std::size_t member) { return bufferOffset(firstVertex * sizeof(Vertex) + member); };
    glVertexAttribPointer(Shaders::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, x)));
    glVertexAttribPointer(Shaders::kUvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, u)));
    glVertexAttribPointer(Shaders::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
}

void setBlending(const DrawList::Batch& batch) {
    if (batch.opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    const BlendMode mode = batch.material.blend;
    glBlendFuncSeparate(mode == BlendMode::Multiply ? GL_DST_COLOR : GL_ONE,
                        mode == BlendMode::Screen ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

/// Gives `texture` a picture of `size` that is shown pixel for pixel, from `pixels` (bottom row first), or
/// undefined ones to draw into; it stays bound to unit 0.
void definePixelPicture(GLuint texture, PixelSize size, const void* pixels) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

/// Whether a picture can be put into the window by a blit from a texture whose pixels are blue, green, red
/// and alpha, as the window's are: a software GL then copies the memory as it is, where drawing the picture
/// would first compile a program, which takes the most of the time that the launch picture waits for.
bool blitsFromBgra() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (version == nullptr || extensions == nullptr) return false;
    constexpr std::string_view kEs = "OpenGL ES ";
    const std::string_view named = version;
    int major = 0;
    if (!named.starts_with(kEs) ||
        std::from_chars(named.data() + kEs.size(), named.data() + named.size(), major).ec != std::errc{} ||
        major < 3) {
        return false;
    }
    constexpr std::string_view kBgra = "GL_EXT_texture_format_BGRA8888";
    for (std::string_view rest = extensions; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == kBgra) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

void swapRedAndBlue(Bitmap& picture) {
    const std::span pixels(picture.data(), static_cast<std::size_t>(picture.width()) * picture.height());
    for (Pixel& pixel : pixels) std::swap(pixel.r, pixel.b);
}

template <class T>
void fillBuffer(GLenum target, std::span<const T> data) {
    glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

}  // namespace

Viewport Viewport::fitting(PixelSize picture, PixelSize window) {
    const double scale = std::min(static_cast<double>(window.width) / picture.width,
                                  static_cast<double>(window.height) / picture.height);
    const PixelSize size{static_cast<int>(std::lround(picture.width * scale)),
                         static_cast<int>(std::lround(picture.height * scale))};
    return {(window.width - size.width) / 2, (window.height - size.height) / 2, size, window};
}

Renderer::Renderer(Faults& faults, Redraw redraw) : uploader_(faults), redraw_(redraw) {
    // The whole of the kept frame, from corner to corner, as position and texture coordinates.
    constexpr std::array<float, 16> kCopy{-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    glGenBuffers(1, &copyBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCopy, kCopy.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glGenBuffers(1, &depthBuffer_);
    glGenBuffers(1, &hiderBuffer_);
    glVertexAttrib1f(Shaders::kDepthAttribute, 0);
    glDepthFunc(GL_LEQUAL);
    for (const GLuint attribute :
         {Shaders::kPositionAttribute, Shaders::kUvAttribute, Shaders::kColorAttribute}) {
        glEnableVertexAttribArray(attribute);
    }
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
}

bool Renderer::render(const DrawList& list, const Viewport& viewport) {
    const PixelSize size = viewport.size;
    if (kept_ != size) damage_.forget();
    keepFrameOf(size);
    redrawn_ = damage_.compare(list, size, uploader_.gone());
    const bool changed = !redrawn_ || !redrawn_->empty();
    // What is kept of the bottom of the list holds as long as that part stays as it was. A change within it
    // is drawn into it too, where it changes; one that goes on from frame to frame lets it go, so that the
    // part that is kept comes to lie beneath what changes.
    const std::size_t unchanged = redrawn_ ? damage_.unchangedBelow() : 0;
    std::optional<Damage::Carried> mended;
    if (unchanged < beneath_) {
        if (redrawn_ && redraw_ == Redraw::Partial && !mendedLast_) mended = damage_.carry(beneath_);
        if (!mended) beneath_ = 0;
    }
    if (changed) mendedLast_ = mended.has_value();
    if (redraw_ == Redraw::Full) redrawn_.reset();

    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, size.width, size.height);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (!redrawn_ || !redrawn_->empty()) {
        fillBuffer(GL_ARRAY_BUFFER, list.vertices());
        fillBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices());
    }
    hiding_ = hidden_ == Hidden::Skipped && !list.hiders().empty() && (!redrawn_ || !redrawn_->empty());
    if (hiding_) prepareDepths(list);
    if (mended) mendBeneath(list, *mended);
    if (redrawn_ && !redrawn_->empty()) keepBeneath(list, unchanged);
    if (changed) lastUnchanged_ = unchanged;
    if (redrawn_) {
        glEnable(GL_SCISSOR_TEST);
        for (const PixelBox& region : *redrawn_) drawWithin(list, region);
        glDisable(GL_SCISSOR_TEST);
    } else {
        drawBatches(list, std::nullopt, [&] {
            for (const DrawList::Batch& batch : list.batches())
                drawBatch(list, batch, batch.firstIndex, batch.indexCount);
        });
    }
    if (hiding_) glDisableVertexAttribArray(Shaders::kDepthAttribute);
    hiding_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const bool show = !redrawn_ || !redrawn_->empty() || shown_ != viewport;
    if (show) {
        present(viewport);
    } else {
        // Left as a shown frame leaves it, for whoever reads the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    uploader_.update();
    return show;
}

void Renderer::keepFrameOf(PixelSize size) {
    if (kept_ == size) return;
    if (frameBuffer_ == 0) {
        glGenFramebuffers(1, &frameBuffer_);
        glGenTextures(1, &frameTexture_);
        glGenRenderbuffers(1, &frameDepth_);
    }
    definePixelPicture(frameTexture_, size, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics driver cannot keep a frame of this size");
    }
    kept_ = size;
}

void Renderer::keepBeneath(const DrawList& list, std::size_t unchanged) {
    // Only a part that the last change left as it was too is worth drawing once more: what changes at
    // another place in the order each time would have it drawn again each time.
    if (beneath_ != 0 || unchanged == 0 || unchanged != lastUnchanged_) return;
    if (beneathSize_ != kept_) {
        if (beneathBuffer_ == 0) {
            glGenFramebuffers(1, &beneathBuffer_);
            glGenTextures(1, &beneathTexture_);
        }
        definePixelPicture(beneathTexture_, kept_, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, beneathBuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, beneathTexture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        // Then every part is drawn again as before.
        if (!complete) return;
        beneathSize_ = kept_;
    }
    // Drawn whole, hidden pixels too: the hiders of what lies above would leave holes in it.
    glBindFramebuffer(GL_FRAMEBUFFER, beneathBuffer_);
    glClear(GL_COLOR_BUFFER_BIT);
    drawRegion(list, {0, 0, kept_.width, kept_.height}, 0, unchanged);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    beneath_ = unchanged;
}

void Renderer::mendBeneath(const DrawList& list, const Damage::Carried& carried) {
    // As the whole picture was drawn: onto black, hidden pixels too.
    glBindFramebuffer(GL_FRAMEBUFFER, beneathBuffer_);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& region : carried.regions) {
        glScissor(region.left, kept_.height - region.bottom, region.width(), region.height());
        glClear(GL_COLOR_BUFFER_BIT);
        drawRegion(list, region, 0, carried.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    beneath_ = carried.count;
}

void Renderer::copyPicture(unsigned texture) {
    const Shaders::Program& program = shaders_.use({.textured = true, .copy = true});
    setUniform(program.view, 1, 1, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_BLEND);
    glDisableVertexAttribArray(Shaders::kColorAttribute);
    if (hiding_) glDisableVertexAttribArray(Shaders::kDepthAttribute);
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    constexpr GLsizei kStride = 4 * sizeof(float);
    glVertexAttribPointer(Shaders::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, kStride, bufferOffset(0));
    glVertexAttribPointer(Shaders::kUvAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                          bufferOffset(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glEnableVertexAttribArray(Shaders::kColorAttribute);
    if (hiding_) glEnableVertexAttribArray(Shaders::kDepthAttribute);
    // No frame may sample the picture that it draws into.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void Renderer::prepareDepths(const DrawList& list) {
    // What is drawn later lies nearer. Places too close to part in the depth buffer fall together, which
    // only leaves their pixels painted.
    const double places = static_cast<double>(list.itemCount()) + 1;
    const auto depthOf = [&](std::uint32_t order) {
        return static_cast<float>(1 - 2 * (static_cast<double>(order) + 1) / places);
    };
    depths_.clear();
    for (const std::uint32_t order : list.orders()) depths_.push_back(depthOf(order));
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
    fillBuffer(GL_ARRAY_BUFFER, std::span<const float>(depths_));
    // The nearest first, so that those beneath fail the test early.
    hiderCorners_.clear();
    hiderBoxes_.clear();
    const Box& view = list.view();
    const double xScale = kept_.width / view.width();
    const double yScale = kept_.height / view.height();
    const auto hiders = list.hiders();
    for (auto hider = hiders.rbegin(); hider != hiders.rend(); ++hider) {
        const Box bounds = Box::enclosing(hider->corners);
        hiderBoxes_.push_back({static_cast<int>(std::floor((bounds.xMin - view.xMin) * xScale)),
                               static_cast<int>(std::floor((bounds.yMin - view.yMin) * yScale)),
                               static_cast<int>(std::ceil((bounds.xMax - view.xMin) * xScale)),
                               static_cast<int>(std::ceil((bounds.yMax - view.yMin) * yScale))});
        const float depth = depthOf(hider->order);
        for (const std::size_t corner : std::array<std::size_t, 6>{0, 1, 2, 0, 2, 3}) {
            hiderCorners_.push_back(static_cast<float>(hider->corners[corner].x));
            hiderCorners_.push_back(static_cast<float>(hider->corners[corner].y));
            hiderCorners_.push_back(depth);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, hiderBuffer_);
    fillBuffer(GL_ARRAY_BUFFER, std::span<const float>(hiderCorners_));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(Shaders::kDepthAttribute);
}

void Renderer::drawHiders(const DrawList& list, const std::optional<PixelBox>& region) {
    const Shaders::Program& program = shaders_.use({});
    const Box& view = list.view();
    const Vec2 scale{2 / view.width(), -2 / view.height()};
    setUniform(program.view, scale.x, scale.y, -view.center().x * scale.x, -view.center().y * scale.y);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisableVertexAttribArray(Shaders::kUvAttribute);
    glDisableVertexAttribArray(Shaders::kColorAttribute);
    glBindBuffer(GL_ARRAY_BUFFER, hiderBuffer_);
    constexpr GLsizei kStride = 3 * sizeof(float);
    glVertexAttribPointer(Shaders::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, kStride, bufferOffset(0));
    glVertexAttribPointer(Shaders::kDepthAttribute, 1, GL_FLOAT, GL_FALSE, kStride,
                          bufferOffset(2 * sizeof(float)));
    if (!region) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(hiderCorners_.size() / 3));
    } else {
        // Those that lie in the region, in runs.
        constexpr std::size_t kCorners = 6;
        constexpr std::size_t kMostSkipped = 16;
        std::optional<std::size_t> runStart;
        std::size_t runEnd = 0;
        const auto drawRun = [&] {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(kCorners * *runStart),
                         static_cast<GLsizei>(kCorners * (runEnd - *runStart)));
        };
        for (std::size_t i = 0; i < hiderBoxes_.size(); ++i) {
            if (!hiderBoxes_[i].intersects(*region)) continue;
            if (runStart && i - runEnd > kMostSkipped) {
                drawRun();
                runStart.reset();
            }
            if (!runStart) runStart = i;
            runEnd = i + 1;
        }
        if (runStart) drawRun();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(Shaders::kUvAttribute);
    glEnableVertexAttribArray(Shaders::kColorAttribute);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::drawBatches(const DrawList& list, const std::optional<PixelBox>& region,
                           const std::function<void()>& draw) {
    // A region starts from what is kept of the bottom of the list, or else from black.
    const bool fromBeneath = region && beneath_ > 0;
    if (fromBeneath) {
        copyPicture(beneathTexture_);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!hiding_) {
        draw();
        return;
    }
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    drawHiders(list, region);
    // A sprite's own hiding part lies at its own depth, and passes.
    glDepthMask(GL_FALSE);
    draw();
    glDisable(GL_DEPTH_TEST);
}

void Renderer::drawWithin(const DrawList& list, const PixelBox& region) {
    // GL counts rows from the bottom.
    glScissor(region.left, kept_.height - region.bottom, region.width(), region.height());
    drawBatches(list, region, [&] { drawRegion(list, region, beneath_, damage_.triangles().size()); });
}

void Renderer::drawRegion(const DrawList& list, const PixelBox& region, std::size_t first, std::size_t end) {
    // Triangles outside the region cost little when they lie among those inside it: the scissor drops
    // their pixels.
    constexpr std::size_t kMostSkipped = 16;
    const auto triangles = damage_.triangles();
    std::size_t triangle = 0;
    for (const DrawList::Batch& batch : list.batches()) {
        const std::size_t count = batch.indexCount / 3;
        std::optional<std::size_t> runStart;
        std::size_t runEnd = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = triangle + i;
            if (at < first || at >= end || !triangles[at].box.intersects(region)) continue;
            if (runStart && i - runEnd > kMostSkipped) {
                drawBatch(list, batch, batch.firstIndex + 3 * *runStart, 3 * (runEnd - *runStart));
                runStart.reset();
            }
            if (!runStart) runStart = i;
            runEnd = i + 1;
        }
        if (runStart) drawBatch(list, batch, batch.firstIndex + 3 * *runStart, 3 * (runEnd - *runStart));
        triangle += count;
    }
}

void Renderer::drawBatch(const DrawList& list, const DrawList::Batch& batch, std::size_t firstIndex,
                         std::size_t count) {
    prepare(list, batch.material);
    setBlending(batch);
    if (hiding_) {
        glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
        glVertexAttribPointer(Shaders::kDepthAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                              bufferOffset(batch.firstVertex * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    }
    pointAttributesAt(batch.firstVertex);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                   bufferOffset(firstIndex * sizeof(DrawList::Index)));
}

void Renderer::showPicture(Bitmap picture) {
    if (!blitsFromBgra_) blitsFromBgra_ = blitsFromBgra();
    shown_.reset();
    if (*blitsFromBgra_ && blitPicture(picture)) return;
    // Bottom row first, as the kept frame is, so that it is copied as the kept frame is.
    picture.flipVertically();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    definePixelPicture(texture, picture.size(), picture.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, picture.width(), picture.height());
    copyPicture(texture);
    glDeleteTextures(1, &texture);
}

bool Renderer::blitPicture(Bitmap& picture) {
    // What went wrong before is not this blit's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    swapRedAndBlue(picture);
    GLuint texture = 0;
    GLuint buffer = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, picture.width(), picture.height(), 0, GL_BGRA_EXT,
                 GL_UNSIGNED_BYTE, picture.data());
    glGenFramebuffers(1, &buffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool blitted = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (blitted) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Its top row is the texture's first, which the blit turns over to put at the top of the window.
        glBlitFramebuffer(0, picture.height(), picture.width(), 0, 0, 0, picture.width(), picture.height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        blitted = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &buffer);
    glDeleteTextures(1, &texture);
    if (!blitted) swapRedAndBlue(picture);
    return blitted;
}

void Renderer::present(const Viewport& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The opaque copy covers all that it fills.
    const bool bordered = viewport.x != 0 || viewport.y != 0 || viewport.window.width > viewport.size.width ||
                          viewport.window.height > viewport.size.height;
    if (bordered) glClear(GL_COLOR_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.size.width, viewport.size.height);
    copyPicture(frameTexture_);
    shown_ = viewport;
}

void Renderer::prepare(const DrawList& list, const Material& material) {
    std::array<const DrawList::Mask*, Shaders::kMostMasks> masks{};
    std::size_t maskCount = 0;
    for (int mask = material.mask; mask >= 0 && maskCount < masks.size(); mask = masks[maskCount++]->outer) {
        masks[maskCount] = &list.masks()[static_cast<std::size_t>(mask)];
    }

    const Material::Tiling& tiling = material.tiling;
    const Shaders::Program& program =
        shaders_.use({material.texture != nullptr, tiling.on, tiling.x, tiling.y, material.greyscale,
                      static_cast<int>(maskCount)});
    const Box& view = list.view();
    const Vec2 scale{2 / view.width(), -2 / view.height()};
    setUniform(program.view, scale.x, scale.y, -view.center().x * scale.x, -view.center().y * scale.y);

    for (std::size_t i = 0; i < maskCount; ++i) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
        uploader_.bind(*masks[i]->texture);
        setUniform(program.toMask[i], masks[i]->toUv);
    }
    glActiveTexture(GL_TEXTURE0);
    if (!material.texture) return;
    uploader_.bind(*material.texture);
    if (tiling.on) {
        const Box& part = tiling.region;
        const Vec2 inset{0.5 / material.texture->pixelSize().width,
                         0.5 / material.texture->pixelSize().height};
        setUniform(program.region, part.xMin, part.yMin, part.width(), part.height());
        setUniform(program.limits, part.xMin + inset.x, part.yMin + inset.y, part.xMax - inset.x,
                   part.yMax - inset.y);
    }
}

}  // namespace engine
