#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class Texture;

enum class BlendMode : std::uint8_t { Normal, Add, Multiply, Screen };
enum class Wrap : std::uint8_t { ClampToEdge, Repeat, MirroredRepeat };

inline constexpr Box kWholeTexture{0, 0, 1, 1};

/// How triangles are painted. Neighbours in the list with equal materials share one draw call.
struct Material {
    /// Set for a fill: coordinates from 0 to 1 then span `region` of the texture, and wrap outside it.
    struct Tiling {
        bool on = false;
        Wrap x = Wrap::ClampToEdge;
        Wrap y = Wrap::ClampToEdge;
        Box region = kWholeTexture;

        friend bool operator==(const Tiling&, const Tiling&) = default;
    };

    const Texture* texture = nullptr;  ///< null paints plain colour
    BlendMode blend = BlendMode::Normal;
    bool greyscale = false;
    int mask = -1;  ///< the innermost mask, as answered by `DrawList::addMask`
    Tiling tiling{};

    friend bool operator==(const Material&, const Material&) = default;
};

/// A corner of something to draw, in content coordinates.
struct Corner {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// One frame as triangles in drawing order. It knows nothing of GL, and keeps its memory between frames.
class DrawList {
public:
    struct Vertex {
        float x, y, u, v;
        Pixel color;  ///< premultiplied
    };
    using Index = std::uint16_t;

    struct Batch {
        Material material;
        bool opaque = false;  ///< hides all that lies beneath, so needs no blending
        std::size_t firstVertex = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;  ///< its indices count from `firstVertex`
    };

    /// Where a sprite drawn later hides all that lies beneath it: a quad round which its own pixels are drawn
    /// as opaque as they are anywhere, with `order` that of the sprite.
    struct Hider {
        std::array<Vec2, 4> corners;
        std::uint32_t order = 0;
    };

    struct Mask {
        const Texture* texture = nullptr;
        Transform toUv;  ///< from content coordinates
        int outer = -1;
    };

    /// Starts a frame that shows `view`. The textures that it is given must outlive its drawing.
    void reset(const Box& view, double pixelsPerUnit);

    /// `box` mapped by `transform`, showing the `uv` part of the texture. Left out when off screen.
    void addSprite(const Material& material, const Transform& transform, const Box& box, const Box& uv,
                   const Color& color);
    /// Corners in order round a convex quad. One that hides the whole view drops all that came before.
    void addQuad(const Material& material, const std::array<Corner, 4>& corners);
    void addTriangles(const Material& material, std::span<const Corner> corners,
                      std::span<const Index> indices);
    [[nodiscard]] int addMask(const Mask& mask);

    [[nodiscard]] const Box& view() const { return view_; }
    [[nodiscard]] double pixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] std::span<const Vertex> vertices() const { return vertices_; }
    [[nodiscard]] std::span<const Index> indices() const { return indices_; }
    [[nodiscard]] std::span<const Batch> batches() const { return batches_; }
    [[nodiscard]] std::span<const Mask> masks() const { return masks_; }
    /// For each vertex, the place in the drawing order of the sprite, quad or mesh that it belongs to.
    [[nodiscard]] std::span<const std::uint32_t> orders() const { return orders_; }
    /// How many sprites, quads and meshes have been added: each has a place below this.
    [[nodiscard]] std::uint32_t itemCount() const { return itemCount_; }
    [[nodiscard]] std::span<const Hider> hiders() const { return hiders_; }

private:
    void dropTriangles();
    void appendIndices(const Material& material, bool opaque, std::size_t vertexCount,
                       std::span<const Index> indices);
    void appendVertices(const Material& material, std::span<const Corner> corners);

    Box view_;
    double pixelsPerUnit_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<Index> indices_;
    std::vector<Batch> batches_;
    std::vector<Mask> masks_;
    std::vector<std::uint32_t> orders_;
    std::vector<Hider> hiders_;
    std::uint32_t itemCount_ = 0;
};

}  // namespace engine
