/*
 * Turns outlines and paths into triangles whose coverage fades to 0 at the edge. Both entry points
 * first drop repeated points, then have `bands` shift copies of the path sideways and join
 * neighbouring copies with triangles. A fill also needs its points clockwise, with y downwards,
 * and has `clipEars` fill the middle using the points of the first copy. A path with too few
 * distinct points gives an empty mesh.
 */
#include "engine/render/Tessellation.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numeric>

namespace engine {
namespace {

constexpr double kTiny = 1e-9;

/// A copy of a path, shifted sideways.
struct Contour {
    double offset = 0;  // to the left of the way the path runs, which is outwards when that is clockwise
    double coverage = 1;
};

// Only neighbours are compared, so a path may come back to an earlier point. Repeats must go
// because `leftOf` divides by the length of an edge.
std::vector<Vec2> withoutRepeats(std::span<const Vec2> path, bool closed) {
    std::vector<Vec2> points;
    for (const Vec2 point : path) {
        if (points.empty() || (point - points.back()).length() > kTiny) points.push_back(point);
    }
    if (closed && points.size() > 1 && (points.front() - points.back()).length() <= kTiny) points.pop_back();
    return points;
}

Vec2 leftOf(Vec2 edge) {
    return Vec2{edge.y, -edge.x} / edge.length();
}

/// The shift of point `i` that moves both of its edges one unit to the left.
Vec2 mitre(const std::vector<Vec2>& points, std::size_t i, bool closed) {
    // The mean of the two unit normals, divided by its squared length, reaches one unit from both
    // edges. At a right angle the normals (0, -1) and (1, 0) have the mean (0.5, -0.5), squared
    // length 0.5, which gives (1, -1). The floor of 0.1 keeps the shift under about 3.2 units.
    const std::size_t count = points.size();
    const Vec2 before = points[i] - points[(i + count - 1) % count];
    const Vec2 after = points[(i + 1) % count] - points[i];
    // An end of an open path has one real edge; the other, found by wrapping round, is ignored.
    if (!closed && (i == 0 || i == count - 1)) return leftOf(i == 0 ? after : before);
    const Vec2 middle = (leftOf(before) + leftOf(after)) / 2;
    return middle / std::max(dot(middle, middle), 0.1);  // limits the spike of a sharp turn
}

void addTriangle(Mesh& mesh, std::initializer_list<std::size_t> corners) {
    for (const std::size_t corner : corners) mesh.indices.push_back(static_cast<DrawList::Index>(corner));
}

/// The bands between neighbouring contours. The first contour's points come first in the mesh.
Mesh bands(const std::vector<Vec2>& points, bool closed, std::span<const Contour> contours) {
    const std::size_t count = points.size();
    Mesh mesh;
    for (const Contour& contour : contours) {
        for (std::size_t i = 0; i < count; ++i) {
            mesh.points.push_back({points[i] + mitre(points, i, closed) * contour.offset, contour.coverage});
        }
    }
    // Point `i` of contour `c` is at `c * count + i`, and the last contour has none after it to
    // join. Four closed points with two contours make one band of eight triangles.
    for (std::size_t base = 0; base + count < mesh.points.size(); base += count) {
        for (std::size_t i = 0; i < (closed ? count : count - 1); ++i) {
            const std::size_t next = (i + 1) % count;
            addTriangle(mesh, {base + i, base + next, base + count + next});
            addTriangle(mesh, {base + i, base + count + next, base + count + i});
        }
    }
    return mesh;
}

/// Cuts a clockwise outline into triangles, one protruding corner at a time.
void clipEars(const std::vector<Vec2>& points, Mesh& mesh) {
    // These indices serve both `points` and the mesh, whose first contour has the same order.
    // Corners are tested on the outline itself, but the triangles use the shifted points.
    std::vector<std::size_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    // `refusals` counts corners refused in a row. Once all that are left have been refused, no ear
    // remains and the loop ends.
    for (std::size_t at = 0, refusals = 0; left.size() >= 3 && refusals < left.size();) {
        const std::array ear{left[at % left.size()], left[(at + 1) % left.size()],
                             left[(at + 2) % left.size()]};
        const std::array triangle{points[ear[0]], points[ear[1]], points[ear[2]]};
        const auto intrudes = [&](std::size_t other) {
            return std::ranges::find(ear, other) == ear.end() && polygonContains(triangle, points[other]);
        };
        // In clockwise order a negative turn is a hollow corner. A straight one may pass, which
        // removes it with a flat triangle.
        if (cross(triangle[1] - triangle[0], triangle[2] - triangle[1]) < -kTiny ||
            std::ranges::any_of(left, intrudes)) {
            ++at;
            ++refusals;
        } else {
            addTriangle(mesh, {ear[0], ear[1], ear[2]});
            std::erase(left, ear[1]);
            refusals = 0;
        }
    }
}

}  // namespace

Mesh tessellateFill(std::span<const Vec2> outline, double pixel) {
    std::vector<Vec2> points = withoutRepeats(outline, true);
    if (points.size() < 3) return {};
    // Twice the signed area, of which only the sign matters: it is positive when clockwise with y
    // downwards.
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) area += cross(points[i], points[(i + 1) % points.size()]);
    if (area < 0) std::ranges::reverse(points);

    // The fade straddles the outline, half a pixel to each side. The solid contour must come
    // first, as `clipEars` refers to its points.
    Mesh mesh = bands(points, true, std::array<Contour, 2>{{{-pixel / 2, 1}, {pixel / 2, 0}}});
    clipEars(points, mesh);
    return mesh;
}

Mesh tessellateStroke(std::span<const Vec2> path, bool closed, double width, double pixel) {
    const std::vector<Vec2> points = withoutRepeats(path, closed);
    if (points.size() < 2) return {};
    // The total coverage across the band equals `width`. With a pixel of 1, width 3 gives a solid
    // half of 1 and fades out to 2; width 0.5 gives no solid part and a peak coverage of 0.5.
    const double solid = std::max(width - pixel, 0.0) / 2;
    const double coverage = std::min(width / pixel, 1.0);
    return bands(points, closed,
                 std::array<Contour, 4>{
                     {{-solid - pixel, 0}, {-solid, coverage}, {solid, coverage}, {solid + pixel, 0}}});
}

bool polygonContains(std::span<const Vec2> outline, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i] - point;
        const Vec2 q = outline[(i + 1) % outline.size()] - point;
        const double turn = cross(p, q);
        // On the line through the edge, and between its ends because `p` and `q` do not point the
        // same way.
        if (std::abs(turn) <= kTiny && dot(p, q) <= 0) return true;
        // Counts the edges crossed by a ray towards positive x; an odd number means inside. A
        // corner level with the point counts as not above it, so a ray through a corner is not
        // counted twice where the outline passes from one side to the other.
        if ((p.y > 0) != (q.y > 0) && (turn > 0) == (q.y > 0)) inside = !inside;
    }
    return inside;
}

}  // namespace engine
