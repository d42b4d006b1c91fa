/*
 * Derives both paths of a sheet from one stem; the folder must bring its own trailing slash.
 */
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qz {

SheetPaths SheetPaths::in(std::string_view folder, std::string_view name) {
    std::string stem = fmt::format("{}{}-sheet", folder, name);
    // Copied before the slashes in the stem become dots.
    const std::string image = stem + ".png";
    std::ranges::replace(stem, '/', '.');
    return {.imageSheet = image, .sheetInfo = stem};
}

}  // namespace qz
