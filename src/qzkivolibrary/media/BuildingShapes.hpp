#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Fixture.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

/// Named outlines for hit-testing, each a list of convex fixtures. The file is large: load it once and share
/// it.
class BuildingShapes {
public:
    using Bodies = std::map<std::string, std::vector<engine::Fixture>, std::less<>>;

    /// Reads a shapes file of the resources, multiplying every coordinate and radius by `scale`. Throws an
    /// error that names the file when it is missing or damaged.
    [[nodiscard]] static BuildingShapes physicsData(const engine::FileSystem& files,
                                                    std::string_view fileName, double scale = 1);

    [[nodiscard]] const Bodies& data() const { return bodies_; }

    /// Both throw for an unknown body. Fixtures count from 0.
    [[nodiscard]] const std::vector<engine::Fixture>& get(std::string_view body) const;
    [[nodiscard]] const std::string& getFixtureId(std::string_view body, std::size_t fixture) const;

private:
    Bodies bodies_;
};

}  // namespace qz
