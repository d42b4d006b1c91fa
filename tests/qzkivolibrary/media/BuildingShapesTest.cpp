/*
 * Checks the loading of physics shapes from a JSON file: coordinates and radii are scaled,
 * fixtures keep their order under the body's name, and bad lookups or damaged files throw. A case
 * writes its text over the same shapes.json in a temporary directory and reads it back.
 */
#include "qzkivolibrary/media/BuildingShapes.hpp"

#include <gmock/gmock.h>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "support/TempDirectory.hpp"

namespace qz::test {
namespace {

using namespace ::testing;

class BuildingShapesTest : public Test {
protected:
    BuildingShapes load(std::string_view json, double scale = 1) {
        directory.write("shapes.json", json);
        return BuildingShapes::physicsData(files, "shapes.json", scale);
    }

    // Declared before files, whose initializer uses its path.
    support::TempDirectory directory;
    engine::FileSystem files{
        engine::FileSystem::Config::within(directory.path() / "documents", directory.path())};
};

TEST_F(BuildingShapesTest, ScalesPolygonsAndCirclesAndKeepsTheirOrder) {
    const auto shapes = load(R"({"tunnel": [
        {"shape": [-154, -63, 40, 0, 0, 80]},
        {"pe_fixture_id": "dome", "radius": 10, "density": 3, "isSensor": false, "filter": {"maskBits": 6}}]})",
                             0.25);
    const auto& body = shapes.get("tunnel");
    ASSERT_EQ(body.size(), 2);
    // Coordinates come in x, y pairs and are multiplied by 0.25: -154 and -63 become -38.5 and
    // -15.75. Density is not scaled. A fixture that does not give isSensor is a sensor.
    EXPECT_EQ(body[0].shape, (std::vector<engine::Vec2>{{-38.5, -15.75}, {10, 0}, {0, 20}}));
    EXPECT_TRUE(body[0].isSensor);
    EXPECT_EQ(body[0].filter.categoryBits, 0);
    EXPECT_EQ(body[1].radius, 2.5);
    EXPECT_EQ(body[1].density, 3);
    EXPECT_EQ(body[1].filter.maskBits, 6);
    EXPECT_EQ(shapes.getFixtureId("tunnel", 1), "dome");
    EXPECT_THROW((void)shapes.getFixtureId("tunnel", 2), AssertionError);
    EXPECT_THROW((void)shapes.get("wheel"), AssertionError);
}

TEST_F(BuildingShapesTest, NamesADamagedFile) {
    // In order: cut-off text, a body that is no list, a fixture with neither shape nor radius, an
    // odd count of numbers, a string among them, three points on one line, a polygon dented at (1,
    // 1), and mask bits beyond the 16-bit maximum of 65535.
    for (const char* json : {
             R"({"a": [{"shape": [0, 0, 4)",
             R"({"a": 1})",
             R"({"a": [{}]})",
             R"({"a": [{"shape": [0, 0, 4, 0, 4]}]})",
             R"({"a": [{"shape": [0, 0, 4, 0, 4, "4"]}]})",
             R"({"a": [{"shape": [0, 0, 1, 1, 2, 2]}]})",
             R"({"a": [{"shape": [0, 0, 4, 0, 1, 1, 0, 4]}]})",
             R"({"a": [{"radius": 1, "filter": {"maskBits": 65536}}]})",
         }) {
        EXPECT_THAT([&] { load(json); }, ThrowsMessage<std::runtime_error>(StartsWith("shapes.json: ")))
            << json;
    }
}

}  // namespace
}  // namespace qz::test
