/*
 * Checks a sheet's JSON descriptor while reading it, and answers lookups between frame names and
 * indexes. The constructor reads the sheet size first, then the frames that must fit in it, then
 * the names that must point at those frames. Any failure throws, so a finished `SheetInfo` has
 * only valid indexes. The free functions build numbered names and turn them into frame lists for
 * animations.
 */
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Printf.hpp"

namespace qz {
namespace {

engine::Vec2 pointIn(const Json& record, std::string_view xKey, std::string_view yKey) {
    return {requiredField<double>(record, xKey), requiredField<double>(record, yKey)};
}

engine::Size sizeIn(const Json& record, std::string_view widthKey, std::string_view heightKey) {
    const auto [width, height] = pointIn(record, widthKey, heightKey);
    // Also keeps later divisions by a frame's size away from 0.
    if (width <= 0 || height <= 0)
        throw JsonError(fmt::format("\"{}\" and \"{}\" must be above 0", widthKey, heightKey));
    return {width, height};
}

engine::SheetFrame readFrame(const Json& record, engine::Size contentSize) {
    engine::SheetFrame frame{
        .packed = engine::Box::at(pointIn(record, "x", "y"), sizeIn(record, "width", "height"))};
    const auto whole = engine::Box::at({}, contentSize);
    // Uniting with a frame that lies inside changes nothing. On a sheet 100 wide, a frame at 90
    // with width 20 stretches the union to 110 and is refused.
    if (whole.united(frame.packed) != whole) throw JsonError("a frame reaches outside the sheet");

    // Either key marks the frame as trimmed, and then all four are required, so a half-written
    // record throws instead of passing as untrimmed.
    if (findField(record, "sourceWidth") != nullptr || findField(record, "sourceHeight") != nullptr) {
        frame.source = sizeIn(record, "sourceWidth", "sourceHeight");
        frame.sourceOffset = pointIn(record, "sourceX", "sourceY");
    }
    return frame;
}

}  // namespace

SheetInfo::SheetInfo(const Json& descriptor) {
    const Json& sheet = recordField(descriptor, "sheet");
    sheet_.contentSize = sizeIn(sheet, "sheetContentWidth", "sheetContentHeight");
    for (const Json& frame : listField(sheet, "frames"))
        sheet_.frames.push_back(readFrame(frame, sheet_.contentSize));

    if (findField(descriptor, "frameIndex") == nullptr) throw JsonError("\"frameIndex\" is missing");
    for (const auto& [name, value] : recordField(descriptor, "frameIndex").items()) {
        // A value that is not an int becomes 0 and fails the range test below.
        const int number = jsonAs<int>(value).value_or(0);
        if (number < 1 || std::cmp_greater(number, sheet_.frames.size())) {
            throw JsonError(fmt::format("\"{}\" is not the number of a frame", name));
        }
        // The file's frame 1 is stored as 0.
        frameIndex_.emplace(name, number - 1);
    }
}

std::optional<std::size_t> SheetInfo::getFrameIndex(std::string_view name) const {
    const auto found = frameIndex_.find(name);
    if (found == frameIndex_.end()) return std::nullopt;
    return found->second;
}

std::string SheetInfo::getFrameName(std::size_t index) const {
    // Searches by value, so it takes time in proportion to the names. If several names share a
    // frame, the first in the map's sorted order is returned.
    for (const auto& [name, frame] : frameIndex_) {
        if (frame == index) return name;
    }
    return {};
}

engine::Size SheetInfo::frameSize(std::string_view name) const {
    const auto index = getFrameIndex(name);
    check(index, "ERROR : QZUtil : imageFromImageSheetSize - cant find image {}", name);
    // Needs no range check, since the constructor let in only numbers of existing frames.
    return sheet_.frames[*index].size();
}

std::vector<std::size_t> frameIndexesFromImageSheetByName(const SheetInfo& sheetInfo,
                                                          const std::vector<std::string>& imageNames) {
    std::vector<std::size_t> indexes;
    for (const auto& name : imageNames) {
        // Skipped names leave no hole, so the result can be shorter than the list of names and its
        // positions need not match.
        if (const auto index = sheetInfo.getFrameIndex(name)) indexes.push_back(*index);
    }
    return indexes;
}

std::vector<std::size_t> frameIndexesFromImageSheetByFormat(const SheetInfo& sheetInfo,
                                                            std::string_view imageNameFormat, int start,
                                                            int finish, int increment) {
    return frameIndexesFromImageSheetByName(sheetInfo,
                                            numberedImageNames(imageNameFormat, start, finish, increment));
}

std::vector<std::string> numberedImageNames(std::string_view imageNameFormat, int start, int finish,
                                            int increment) {
    // A step of 0 would never reach the end of the loop.
    check(increment != 0, "ERROR : QZUtil : numberedImageNames - increment is 0");
    std::vector<std::string> names;
    // The sign of the step picks the end test: 1 to 6 by 2 gives 1, 3, 5, and 3 to 1 by -1 gives
    // 3, 2, 1. A start already past the finish gives an empty list.
    for (int number = start; increment > 0 ? number <= finish : number >= finish; number += increment) {
        names.push_back(formatPrintf(imageNameFormat, number));
    }
    return names;
}

}  // namespace qz
