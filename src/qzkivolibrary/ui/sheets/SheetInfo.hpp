#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/ImageSheet.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// A sprite sheet's descriptor: where each frame lies on the 1x image, and what it is called.
class SheetInfo {
public:
    struct Sheet {
        std::vector<engine::SheetFrame> frames;
        engine::Size contentSize;
    };

    /// Reads `sheet` and `frameIndex`. Throws JsonError for a descriptor that is damaged.
    explicit SheetInfo(const Json& descriptor);

    [[nodiscard]] const Sheet& getSheet() const { return sheet_; }
    /// Counted from 0, although the file counts from 1.
    [[nodiscard]] std::optional<std::size_t> getFrameIndex(std::string_view name) const;
    /// Empty for a frame without a name.
    [[nodiscard]] std::string getFrameName(std::size_t index) const;
    /// The frame's untrimmed size. Throws for a frame that the sheet lacks.
    [[nodiscard]] engine::Size frameSize(std::string_view name) const;

private:
    Sheet sheet_;
    std::map<std::string, std::size_t, std::less<>> frameIndex_;
};

/// The frames of an animation, in order. A name that the sheet lacks adds nothing.
[[nodiscard]] std::vector<std::size_t> frameIndexesFromImageSheetByName(
    const SheetInfo& sheetInfo, const std::vector<std::string>& imageNames);
[[nodiscard]] std::vector<std::size_t> frameIndexesFromImageSheetByFormat(const SheetInfo& sheetInfo,
                                                                          std::string_view imageNameFormat,
                                                                          int start, int finish,
                                                                          int increment = 1);
/// A printf format filled with each number from `start` to `finish`, both included.
[[nodiscard]] std::vector<std::string> numberedImageNames(std::string_view imageNameFormat, int start,
                                                          int finish, int increment = 1);

}  // namespace qz
