#include "engine/render/Renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    return {(window.width - size.width) / 2, (window.height - size.height) / 2, size};
}

Renderer::Renderer(Faults& faults) : uploader_(faults) {
    for (const GLenum target : {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(target, buffer);
    }
    for (const GLuint attribute :
         {Shaders::kPositionAttribute, Shaders::kUvAttribute, Shaders::kColorAttribute}) {
        glEnableVertexAttribArray(attribute);
    }
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
}

void Renderer::render(const DrawList& list, const Viewport& viewport) {
    glViewport(viewport.x, viewport.y, viewport.size.width, viewport.size.height);
    glClear(GL_COLOR_BUFFER_BIT);
    fillBuffer(GL_ARRAY_BUFFER, list.vertices());
    fillBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices());

    for (const DrawList::Batch& batch : list.batches()) {
        prepare(list, batch.material);
        setBlending(batch);
        pointAttributesAt(batch.firstVertex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       bufferOffset(batch.firstIndex * sizeof(DrawList::Index)));
    }
    uploader_.update();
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
