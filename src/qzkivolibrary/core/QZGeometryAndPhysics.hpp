#pragma once

#include <vector>

#include "engine/physics/Fixture.hpp"

/// Moves, scales and weighs the parts of physics bodies. Shapes and parts change in place; a body is copied.
namespace qz::QZGeometryAndPhysics {

using Shape = std::vector<engine::Vec2>;
using Part = engine::Fixture;
using Body = std::vector<Part>;

void translateShape(Shape& shape, double dx, double dy);
/// A circle stays round the origin.
void translatePart(Part& part, double dx, double dy);
[[nodiscard]] Body translateBody(double dx, double dy, Body body);

/// A mirrored shape keeps its winding.
void scaleShapeDimensions(Shape& shape, double scaleX, double scaleY);
/// `scaleR` is for a circle's radius.
void scalePartDimensions(Part& part, double scaleX, double scaleY, double scaleR);
[[nodiscard]] Body scaleBodyDimensions(double scaleX, double scaleY, double scaleR, Body body);

[[nodiscard]] double getShapeArea(const Shape& shape);
[[nodiscard]] double getPartArea(const Part& part);
[[nodiscard]] double getBodyArea(const Body& body);

void scalePartDensity(Part& part, double densityScale);
[[nodiscard]] Body scaleBodyDensity(double densityScale, Body body);

[[nodiscard]] double getPartMass(const Part& part);
[[nodiscard]] double getBodyMass(const Body& body);
/// Scales every density alike. The body must have some mass already.
[[nodiscard]] Body setBodyMass(double mass, Body body);

}  // namespace qz::QZGeometryAndPhysics
