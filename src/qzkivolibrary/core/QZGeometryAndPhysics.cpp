/*
 * Moves, scales and weighs bodies by plain arithmetic on vertices, radii and densities. The body
 * functions loop over the part functions, which in turn use the shape functions. A part without
 * vertices is measured as a circle. Mass is area times density, so setting a mass comes down to
 * scaling densities.
 */
#include "qzkivolibrary/core/QZGeometryAndPhysics.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"

namespace qz::QZGeometryAndPhysics {

void translateShape(Shape& shape, double dx, double dy) {
    for (auto& vertex : shape) vertex += {dx, dy};
}

void translatePart(Part& part, double dx, double dy) {
    translateShape(part.shape, dx, dy);
}

Body translateBody(double dx, double dy, Body body) {
    for (Part& part : body) translatePart(part, dx, dy);
    return body;
}

void scaleShapeDimensions(Shape& shape, double scaleX, double scaleY) {
    for (auto& vertex : shape) vertex = {vertex.x * scaleX, vertex.y * scaleY};
    // A flip along one axis turns clockwise order into counter-clockwise, and reversing the list
    // turns it back. Two negative factors amount to a half turn, which keeps the order.
    if (scaleX * scaleY < 0) std::ranges::reverse(shape);
}

void scalePartDimensions(Part& part, double scaleX, double scaleY, double scaleR) {
    scaleShapeDimensions(part.shape, scaleX, scaleY);
    // The absolute value keeps the radius from turning negative under a mirroring factor.
    part.radius *= std::abs(scaleR);
}

Body scaleBodyDimensions(double scaleX, double scaleY, double scaleR, Body body) {
    for (Part& part : body) scalePartDimensions(part, scaleX, scaleY, scaleR);
    return body;
}

// Sums one signed term per edge, which gives twice the area of a polygon whose edges do not cross.
// The unit square (0,0), (1,0), (1,1), (0,1) adds 0, -2, 0 and 0, so the area is 1. The sign
// depends only on the winding and is dropped.
double getShapeArea(const Shape& shape) {
    double doubled = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The remainder joins the last vertex to the first.
        const auto next = shape[(i + 1) % shape.size()];
        doubled += (shape[i].x + next.x) * (shape[i].y - next.y);
    }
    return std::abs(doubled) / 2;
}

double getPartArea(const Part& part) {
    return part.shape.empty() ? std::numbers::pi * part.radius * part.radius : getShapeArea(part.shape);
}

double getBodyArea(const Body& body) {
    return std::transform_reduce(body.begin(), body.end(), 0.0, std::plus{}, getPartArea);
}

void scalePartDensity(Part& part, double densityScale) {
    part.density *= densityScale;
}

Body scaleBodyDensity(double densityScale, Body body) {
    for (Part& part : body) scalePartDensity(part, densityScale);
    return body;
}

double getPartMass(const Part& part) {
    return getPartArea(part) * part.density;
}

double getBodyMass(const Body& body) {
    return std::transform_reduce(body.begin(), body.end(), 0.0, std::plus{}, getPartMass);
}

Body setBodyMass(double mass, Body body) {
    const double present = getBodyMass(body);
    // Guards the division below; an empty body has mass 0 and fails here too.
    check(present != 0, "ERROR : QZGeometryAndPhysics : setBodyMass - the body has no mass");
    // Parts of mass 0.5 and 1.5 set to 6 in total get factor 3 and become 1.5 and 4.5.
    return scaleBodyDensity(mass / present, std::move(body));
}

}  // namespace qz::QZGeometryAndPhysics
