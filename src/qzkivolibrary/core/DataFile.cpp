/*
 * Reads a flat number list into scaled points: [1, 2, 3, 4] with scale 2 gives (2, 4) and (6, 8).
 */
#include "qzkivolibrary/core/DataFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace qz {

std::vector<engine::Vec2> pointsField(const Json& record, std::string_view key, double scale) {
    const Json& list = listField(record, key);
    std::vector<engine::Vec2> points;
    for (std::size_t i = 0; i < list.size(); i += 2) {
        // An odd count throws at its last number, as x has no y.
        if (i + 1 == list.size() || !list[i].is_number() || !list[i + 1].is_number()) {
            throw JsonError(fmt::format("field \"{}\": expected pairs of numbers", key));
        }
        points.push_back({list[i].get<double>() * scale, list[i + 1].get<double>() * scale});
    }
    return points;
}

}  // namespace qz
