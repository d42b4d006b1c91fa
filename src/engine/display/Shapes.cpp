/*
 * Turns outlines into filled and stroked triangles for the draw list, and tells whether a point
 * lies inside them. A subclass supplies its outline in coordinates centred on the shape; the base
 * class tessellates it, paints each mesh point from the fill and lays the stroke on top. Outlines
 * are worked out again from the current size on each use, so a resize has none to update.
 * Rectangles bypass the tessellation for their fill.
 */
#include "engine/display/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Tessellation.hpp"

namespace engine {
namespace {

constexpr std::array<Vec2, 4> kRectCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// A side without length gives 0 instead of a division by zero, as for the height of a level line.
// In a box from -50 to 50, 25 is at 0.75.
Vec2 shareOf(const Box& box, Vec2 point) {
    const auto share = [](double offset, double length) { return length != 0 ? offset / length : 0; };
    return {share(point.x - box.xMin, box.width()), share(point.y - box.yMin, box.height())};
}

// `Up` and `Left` start from the far side: for `Up`, a point 0.25 down from the top has t = 0.75,
// so it is mostly `to`.
Color colorAt(const GradientFill& gradient, Vec2 across) {
    using enum GradientFill::Direction;
    const bool vertical = gradient.direction == Down || gradient.direction == Up;
    const bool forwards = gradient.direction == Down || gradient.direction == Right;
    const double along = vertical ? across.y : across.x;
    const double t = forwards ? along : 1 - along;
    const Color& p = gradient.from;
    const Color& q = gradient.to;
    return {std::lerp(p.r, q.r, t), std::lerp(p.g, q.g, t), std::lerp(p.b, q.b, t), std::lerp(p.a, q.a, t)};
}

// Goes backwards from shape to picture, hence the negative rotation and the division by the scale.
// At scale 2, unturned and without offset, the right edge samples 0.5 / 2 + 0.5 = 0.75, so the
// picture looks twice as large.
Vec2 uvAt(const TextureFill& fill, Vec2 across) {
    constexpr Vec2 kMiddle{0.5, 0.5};
    const Vec2 turned = Transform::of({}, {1, 1}, -fill.rotation).apply(across - kMiddle);
    return Vec2{turned.x / fill.scale.x, turned.y / fill.scale.y} + kMiddle + fill.offset;
}

/// Clockwise round `box`, with elliptical corners of the given radii.
std::vector<Vec2> roundedOutline(const Box& box, Vec2 radii) {
    // Per corner: a radius of 16 gives 4 * 3 = 12. Radius 0 still gets 3, and that corner's points
    // coincide.
    const int segments =
        static_cast<int>(std::clamp(std::sqrt(std::max({radii.x, radii.y, 0.0})) * 3, 3.0, 32.0));
    const Box centres{box.xMin + radii.x, box.yMin + radii.y, box.xMax - radii.x, box.yMax - radii.y};
    std::vector<Vec2> points;
    // Half a turn points left and y grows downwards, so the first corner runs from its left end to
    // its top. The order of `kRectCorners` must match.
    double startAngle = std::numbers::pi;
    for (const Vec2 corner : kRectCorners) {
        for (int i = 0; i <= segments; ++i) {
            const double angle = startAngle + std::numbers::pi / 2 * i / segments;
            points.push_back(centres.pointAt(corner) +
                             Vec2{radii.x * std::cos(angle), radii.y * std::sin(angle)});
        }
        startAngle += std::numbers::pi / 2;
    }
    return points;
}

/// The width of a screen pixel in the coordinates that `state` draws in.
double pixelWidth(const DrawList& list, const DrawState& state) {
    // The root of the determinant is the mean scale of both axes: at scale 2 and 2 pixels per
    // unit, a pixel is 0.25 wide. A flattened transform gives infinity, which the callers test
    // for.
    const Transform& t = state.transform;
    return 1 / (list.pixelsPerUnit() * std::sqrt(std::abs(t.a * t.d - t.b * t.c)));
}

template <class Paint>
void addMesh(DrawList& list, const Material& material, const Mesh& mesh, const Paint& paint) {
    std::vector<Corner> corners;
    for (const Mesh::Point& point : mesh.points) {
        corners.push_back(paint(point.position));
        corners.back().color.a *= point.coverage;
    }
    list.addTriangles(material, corners, mesh.indices);
}

}  // namespace

void Shape::setSize(Size size) {
    size_ = size;
    geometryChanged();
}

bool Shape::contains(Vec2 point) const {
    return polygonContains(outline(), point);
}

Material Shape::materialOf(const DrawState& state) const {
    Material material = state.material;
    if (const auto* picture = std::get_if<TextureFill>(&fill_); picture && picture->texture) {
        material.texture = picture->texture.get();
        material.tiling = {true, picture->wrapX, picture->wrapY, picture->region};
    }
    return material;
}

// `point` decides where the corner lands, `across` what paint it gets. `Rect` passes them
// separately so that a moved corner keeps its paint.
Corner Shape::paintAt(Vec2 point, Vec2 across, const DrawState& state) const {
    Corner corner{state.transform.apply(point), {}, state.color * fillColor()};
    if (const auto* picture = std::get_if<TextureFill>(&fill_)) corner.uv = uvAt(*picture, across);
    if (const auto* gradient = std::get_if<GradientFill>(&fill_))
        corner.color = corner.color * colorAt(*gradient, across);
    return corner;
}

void Shape::draw(DrawList& list, const DrawState& state) const {
    const double pixel = pixelWidth(list, state);
    if (!std::isfinite(pixel)) return;
    addMesh(list, materialOf(state), tessellateFill(outline(), pixel),
            [&](Vec2 point) { return paintAt(point, shareOf(box(), point), state); });
    drawStroke(list, state, true);
}

void Shape::drawStroke(DrawList& list, const DrawState& state, bool closed) const {
    const double pixel = pixelWidth(list, state);
    if (strokeWidth_ <= 0 || !std::isfinite(pixel)) return;
    addMesh(list, state.material, tessellateStroke(outline(), closed, strokeWidth_, pixel), [&](Vec2 point) {
        return Corner{state.transform.apply(point), {}, state.color * strokeColor_};
    });
}

Rect::Rect(Display& display, const Box& box) : Shape(display, box.size()) {
    Node::setPosition(box.center());
}

std::vector<Vec2> Rect::outline() const {
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < kRectCorners.size(); ++i)
        points.push_back(box().pointAt(kRectCorners[i]) + offsets_[i]);
    return points;
}

bool Rect::contains(Vec2 point) const {
    std::array<Vec2, kRectCorners.size()> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = box().pointAt(kRectCorners[i]) + offsets_[i];
    return polygonContains(corners, point);
}

void Rect::draw(DrawList& list, const DrawState& state) const {
    // Hard edges, so that rectangles laid side by side leave no seam.
    if (fillColor().a > 0) {
        std::array<Corner, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            corners[i] = paintAt(box().pointAt(kRectCorners[i]) + offsets_[i], kRectCorners[i], state);
        }
        list.addQuad(materialOf(state), corners);
    }
    drawStroke(list, state, true);
}

std::vector<Vec2> RoundedRect::outline() const {
    // A radius of 30 on 100 by 40 becomes 20, so the corner centres cannot cross; a negative one
    // becomes 0.
    const double radius = std::max(0.0, std::min({radius_, box().width() / 2, box().height() / 2}));
    return roundedOutline(box(), {radius, radius});
}

std::vector<Vec2> Circle::outline() const {
    // The box is centred on the origin, so its far edges are the radii and the four corner centres
    // coincide. An uneven resize makes an ellipse.
    return roundedOutline(box(), {box().xMax, box().yMax});
}

Polygon::Polygon(Display& display, std::span<const Vec2> vertices)
    : Shape(display, Box::enclosing(vertices).size()) {
    const Box bounds = Box::enclosing(vertices);
    for (const Vec2 vertex : vertices) across_.push_back(shareOf(bounds, vertex));
}

std::vector<Vec2> Polygon::outline() const {
    std::vector<Vec2> points;
    for (const Vec2 share : across_) points.push_back(box().pointAt(share));
    return points;
}

// Keeps the middle that `Polygon` drops, for `anchoring` to add back: (50, 0) for a line from (0,
// 0) to (100, 0). Resizing leaves it as it is.
Line::Line(Display& display, std::span<const Vec2> points)
    : Polygon(display, points), middle_(Box::enclosing(points).center()) {
    setStrokeWidth(1);
}

}  // namespace engine
