/*
 * Turns sprites, quads and meshes into shared vertex and index lists, cut into batches of
 * neighbours that can go in one draw call. An item that may show passes through appendIndices
 * first, which picks the batch, writes the indices and numbers the item; its vertices must follow
 * at once, since the next item's indices are counted from the size of the vertex list. Colours are
 * premultiplied on the way in, which lets additive items share batches with normal ones. Opaque
 * areas are noted too, as a flag on the batch for quads and as hiders for sprites.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/render/Texture.hpp"

namespace engine {
namespace {

constexpr std::array<DrawList::Index, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr std::size_t kMostVertices = std::numeric_limits<DrawList::Index>::max();
/// An outline cuts a box along its two axes and both diagonals.
constexpr std::size_t kMostOutlineCorners = 8;
constexpr double kLeastHiddenPixels = 32;

/// Also turns a NaN into 0.
double saturate(double value) {
    return value > 0 ? std::min(value, 1.0) : 0;
}

/// With premultiplied colours, adding is normal blending with no alpha, so it need not break a batch.
Pixel premultiplied(const Color& color, BlendMode blend) {
    const double alpha = saturate(color.a) * 255;
    // Every value is saturated, so never negative, and adding a half rounds it.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const auto byte = [](double value) { return static_cast<std::uint8_t>(value + 0.5); };
    // Red 0.5 at alpha 0.5 gives 0.5 * 127.5 = 63.75, stored as 64, and the alpha is stored as
    // 128. An added colour keeps its scaled channels but stores alpha 0, so blending takes nothing
    // from what lies beneath.
    return {byte(saturate(color.r) * alpha), byte(saturate(color.g) * alpha), byte(saturate(color.b) * alpha),
            byte(blend == BlendMode::Add ? 0 : alpha)};
}

DrawList::Vertex vertex(Vec2 position, Vec2 uv, Pixel color) {
    return {static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(uv.x),
            static_cast<float>(uv.y), color};
}

/// The part of its texture that a quad shows.
Box regionOf(const Material& material, const std::array<Corner, 4>& corners) {
    // Tiled coordinates may run past 0 to 1 and wrap, so the corners do not bound what is shown;
    // the whole region is taken instead.
    if (material.tiling.on) return material.tiling.region;
    std::array<Vec2, 4> uvs;
    std::ranges::transform(corners, uvs.begin(), &Corner::uv);
    return Box::enclosing(uvs);
}

bool hides(const Material& material, const std::array<Corner, 4>& corners) {
    return material.blend == BlendMode::Normal && material.mask < 0 &&
           std::ranges::all_of(corners, [](const Corner& corner) { return corner.color.a >= 1; }) &&
           (material.texture == nullptr || material.texture->knownOpaque(regionOf(material, corners)));
}

// The quad must be convex. The box is inside when its four corners lie on the same side of every
// edge, whichever way round the quad runs; a corner on an edge counts for neither side, so a quad
// equal to the box encloses it. A quad shrunk to a point sets neither flag and encloses nothing.
bool encloses(const std::array<Vec2, 4>& quad, const Box& box) {
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vec2 edge = quad[(i + 1) % quad.size()] - quad[i];
        for (const Vec2 fraction : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            const double side = cross(edge, box.pointAt(fraction) - quad[i]);
            left = left || side < 0;
            right = right || side > 0;
        }
    }
    return left != right;
}

}  // namespace

void DrawList::reset(const Box& view, double pixelsPerUnit) {
    view_ = view;
    pixelsPerUnit_ = pixelsPerUnit;
    masks_.clear();
    dropTriangles();
}

// The masks stay, because addQuad calls this in mid-frame and later materials may still name masks
// added before.
void DrawList::dropTriangles() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    orders_.clear();
    hiders_.clear();
    itemCount_ = 0;
}

void DrawList::addSprite(const Material& material, const Transform& transform, const Box& box, const Box& uv,
                         const Color& color) {
    if (!transform.enclose(box).intersects(view_)) return;
    const Texture::Outline* outline =
        material.texture && !material.tiling.on ? material.texture->outline(uv) : nullptr;
    if (outline && outline->clear) return;
    const Pixel pixel = premultiplied(color, material.blend);
    if (outline && material.blend == BlendMode::Normal && material.mask < 0 && pixel.a == 255) {
        for (const Box& hiding : outline->hiding) {
            // itemCount_ is read before appendIndices advances it, so the hider gets the same
            // order as this sprite's vertices.
            const Hider hider{{transform.apply(box.pointAt({hiding.xMin, hiding.yMin})),
                               transform.apply(box.pointAt({hiding.xMax, hiding.yMin})),
                               transform.apply(box.pointAt({hiding.xMax, hiding.yMax})),
                               transform.apply(box.pointAt({hiding.xMin, hiding.yMax}))},
                              itemCount_};
            // One that hides a few pixels costs more than it saves.
            const auto& c = hider.corners;
            // The cross product of two sides is the area in content units, and squaring the scale
            // makes it pixels: 4 by 2 units at 2 pixels per unit is 8 * 4 = 32, just enough.
            if (std::abs(cross(c[1] - c[0], c[3] - c[0])) * pixelsPerUnit_ * pixelsPerUnit_ >=
                kLeastHiddenPixels)
                hiders_.push_back(hider);
        }
    }
    if (outline && !outline->corners.empty()) {
        // Only the part of the picture that can show: elsewhere it would leave every pixel as it was.
        const std::vector<Vec2>& corners = outline->corners;
        // A fan round corner 0: 4 corners give 0 1 2 and 0 2 3, and the most, 8, give 6 triangles
        // in 18 indices.
        std::array<Index, 3 * (kMostOutlineCorners - 2)> fan{};
        const std::size_t count = std::min(corners.size(), kMostOutlineCorners);
        for (std::size_t i = 1; i + 1 < count; ++i) {
            fan[3 * (i - 1)] = 0;
            fan[3 * (i - 1) + 1] = static_cast<Index>(i);
            fan[3 * (i - 1) + 2] = static_cast<Index>(i + 1);
        }
        appendIndices(material, false, count, std::span(fan).first(3 * (count - 2)));
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 at = corners[i];
            vertices_.push_back(
                vertex(transform.apply(box.pointAt(at)),
                       {uv.xMin + at.x * (uv.xMax - uv.xMin), uv.yMin + at.y * (uv.yMax - uv.yMin)}, pixel));
        }
        return;
    }
    appendIndices(material, false, 4, kQuadIndices);
    vertices_.push_back(vertex(transform.apply({box.xMin, box.yMin}), {uv.xMin, uv.yMin}, pixel));
    vertices_.push_back(vertex(transform.apply({box.xMax, box.yMin}), {uv.xMax, uv.yMin}, pixel));
    vertices_.push_back(vertex(transform.apply({box.xMax, box.yMax}), {uv.xMax, uv.yMax}, pixel));
    vertices_.push_back(vertex(transform.apply({box.xMin, box.yMax}), {uv.xMin, uv.yMax}, pixel));
}

void DrawList::addQuad(const Material& material, const std::array<Corner, 4>& corners) {
    std::array<Vec2, 4> quad;
    std::ranges::transform(corners, quad.begin(), &Corner::position);
    if (!Box::enclosing(quad).intersects(view_)) return;

    const bool opaque = hides(material, corners);
    // Dropped before the quad is appended, so that it becomes item 0 of the list.
    if (opaque && encloses(quad, view_)) dropTriangles();
    appendIndices(material, opaque, corners.size(), kQuadIndices);
    appendVertices(material, corners);
}

void DrawList::addTriangles(const Material& material, std::span<const Corner> corners,
                            std::span<const Index> indices) {
    if (indices.empty()) return;
    appendIndices(material, false, corners.size(), indices);
    appendVertices(material, corners);
}

int DrawList::addMask(const Mask& mask) {
    masks_.push_back(mask);
    return static_cast<int>(masks_.size()) - 1;
}

void DrawList::appendIndices(const Material& material, bool opaque, std::size_t vertexCount,
                             std::span<const Index> indices) {
    Material batched = material;
    if (batched.blend == BlendMode::Add) batched.blend = BlendMode::Normal;
    // Indices have sixteen bits and count from the batch's first vertex. With 65531 vertices in
    // the batch a quad still fits, at 65535; with 65532 it starts a new one.
    if (batches_.empty() || batches_.back().material != batched || batches_.back().opaque != opaque ||
        vertices_.size() + vertexCount - batches_.back().firstVertex > kMostVertices) {
        batches_.push_back({batched, opaque, vertices_.size(), indices_.size()});
    }
    Batch& batch = batches_.back();
    const std::size_t base = vertices_.size() - batch.firstVertex;
    for (const Index index : indices) indices_.push_back(static_cast<Index>(base + index));
    batch.indexCount += indices.size();
    orders_.insert(orders_.end(), vertexCount, itemCount_++);
}

// Takes the caller's material, not the batch's, in which Add has become Normal: the colours still
// depend on the difference.
void DrawList::appendVertices(const Material& material, std::span<const Corner> corners) {
    for (const Corner& corner : corners) {
        vertices_.push_back(vertex(corner.position, corner.uv, premultiplied(corner.color, material.blend)));
    }
}

}  // namespace engine
