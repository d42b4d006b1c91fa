/*
 * Loads named lists of fixtures from a JSON file and checks each fixture on the way in, so later
 * lookups need to check only the name and the index. Each record becomes either a scaled convex
 * polygon or a circle with a scaled radius. One bad fixture fails the whole load.
 */
#include "qzkivolibrary/media/BuildingShapes.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <utility>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/DataFile.hpp"

namespace qz {
namespace {

using engine::Vec2;

constexpr std::size_t kMostVertices = 8;

/// Whether the polygon has an area and every vertex lies on one side of every edge.
bool isConvex(std::span<const Vec2> polygon) {
    // Bounds a cross product, which grows with the square of the scale. Vertices in line with an
    // edge fall within it and count for neither side.
    constexpr double kTolerance = 1e-6;
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
        for (const Vec2 vertex : polygon) {
            const Vec2 offset = vertex - polygon[i];
            const double side = edge.x * offset.y - edge.y * offset.x;
            left = left || side < -kTolerance;
            right = right || side > kTolerance;
        }
    }
    // Exactly one side must be taken, so either winding passes. A dent sets both flags; an empty
    // list or points all in one line set neither.
    return left != right;
}

template <class Integer>
Integer filterField(const Json& filter, std::string_view key) {
    const int value = fieldOr(filter, key, 0);
    // An absent field is 0. Without this check the cast would wrap: 65536 would become 0 in an
    // unsigned 16-bit mask.
    if (!std::in_range<Integer>(value)) throw JsonError(fmt::format("field \"{}\" is out of range", key));
    return static_cast<Integer>(value);
}

engine::Fixture readFixture(const Json& record, std::string_view body, double scale) {
    const Json& filter = recordField(record, "filter");
    engine::Fixture fixture{.id = fieldOr<std::string>(record, "pe_fixture_id", ""),
                            .density = fieldOr(record, "density", 1.0),
                            .friction = fieldOr(record, "friction", 0.0),
                            .bounce = fieldOr(record, "bounce", 0.0),
                            .isSensor = fieldOr(record, "isSensor", true),
                            .filter = {.categoryBits = filterField<std::uint16_t>(filter, "categoryBits"),
                                       .maskBits = filterField<std::uint16_t>(filter, "maskBits"),
                                       .groupIndex = filterField<std::int16_t>(filter, "groupIndex")}};
    // A shape takes precedence: the radius is not read when there is one.
    if (findField(record, "shape")) {
        fixture.shape = pointsField(record, "shape", scale);
        if (fixture.shape.size() > kMostVertices || !isConvex(fixture.shape)) {
            throw JsonError(fmt::format("a shape of {} is not a convex polygon of 3 to 8 vertices", body));
        }
    } else {
        // A missing radius becomes 0 and is refused, as is a scale that makes it zero or negative.
        fixture.radius = fieldOr(record, "radius", 0.0) * scale;
        if (fixture.radius <= 0)
            throw JsonError(fmt::format("a fixture of {} has no shape and no radius", body));
    }
    return fixture;
}

}  // namespace

BuildingShapes BuildingShapes::physicsData(const engine::FileSystem& files, std::string_view fileName,
                                           double scale) {
    return parseDataFile(fileName, [&] {
        const Json root = decodeJson(files.read(fileName, engine::Directory::Resources));
        BuildingShapes shapes;
        for (const auto& [name, fixtures] : asRecord(root).items()) {
            // Enters the name even when its list is empty, so get knows such a body while
            // getFixtureId refuses every index.
            auto& body = shapes.bodies_[name];
            for (const Json& fixture : asList(fixtures)) body.push_back(readFixture(fixture, name, scale));
        }
        return shapes;
    });
}

// The reference points into this object and must not outlive it.
const std::vector<engine::Fixture>& BuildingShapes::get(std::string_view body) const {
    const auto found = bodies_.find(body);
    check(found != bodies_.end(), "ERROR : BuildingShapes : get - no body named {}", body);
    return found->second;
}

const std::string& BuildingShapes::getFixtureId(std::string_view body, std::size_t fixture) const {
    const auto& fixtures = get(body);
    check(fixture < fixtures.size(), "ERROR : BuildingShapes : getFixtureId - {} has no fixture {}", body,
          fixture);
    return fixtures[fixture].id;
}

}  // namespace qz
