#include "taffyton/saves/InitialDecorations.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace taffyton {
namespace {

// The grid from its far corner, a row to a line. The castle stands on the first six rows and columns, and a
// new player can build on the first ten. Scenery is marked at its anchor.
// clang-format off
constexpr std::array<std::string_view, 2 * kGridExtremity + 1> kMap{
    "..........t................",
    "................l..........",
    "......########.............",
    "......#......#.............",
    "......#......#.............",
    "......#......#......#......",
    "..#####......#......#......",
    "..#..........#......#......",
    "..#..........#......#......",
    "..#..........#......#...r..",
    "t.#..........#......#......",
    "..#........r.#......#......",
    "..#..........#......#......",
    "..###########+#######......",
    "......#......#......#......",
    "......#......#......#......",
    "......#......#..L...#......",
    "......#......#......#......",
    "......#......#......#......",
    "......#......#......#......",
    "......##############+######",
    "....................#......",
    "....................#......",
    ".r..................#......",
    "...........l........#...t..",
    "....................#......",
    "....................#......",
};
// clang-format on

// The two great crossings are paved twice.
constexpr std::array<std::pair<char, std::string_view>, 7> kLegend{{{'#', "stonefloor"},
                                                                    {'+', "stonefloor"},
                                                                    {'+', "stonefloor"},
                                                                    {'l', "lake01"},
                                                                    {'L', "lake02"},
                                                                    {'r', "rock01"},
                                                                    {'t', "tree01"}}};

}  // namespace

std::vector<SavedBuilding> initialDecorations() {
    std::vector<SavedBuilding> records;
    int row = -kGridExtremity;
    for (const std::string_view line : kMap) {
        int col = -kGridExtremity;
        for (const char mark : line) {
            for (const auto& [symbol, id] : kLegend) {
                if (symbol == mark) records.push_back({.id = std::string(id), .position = {row, col}});
            }
            ++col;
        }
        ++row;
    }
    return records;
}

}  // namespace taffyton
