#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

namespace qz {

struct CoreContext;

/// A sheet ready to draw from. Holding one keeps its texture loaded.
struct LoadedSheet {
    engine::ImageSheetPtr imageSheet;
    std::shared_ptr<const SheetInfo> sheetInfo;
};

/// Which size the image of a trimmed frame reports.
enum class FrameSizing { Untrimmed, Packed };

/// Loads sprite sheets, and makes images of their frames. What it makes is in no group yet.
class ImageSheets {
public:
    /// `backgroundSize` is the size at which the app's full-screen image files are drawn.
    ImageSheets(const CoreContext& core, engine::Size backgroundSize);

    /// The descriptor at a load path, read once from the JSON file of that name with "/" for ".".
    /// Null when there is none, and when it is damaged, which is reported with the file's name.
    [[nodiscard]] std::shared_ptr<const SheetInfo> scaledImageSheet(std::string_view path);

    /// There is one sheet for each image path for as long as anything uses it. Throws when the descriptor or
    /// the image cannot be loaded.
    [[nodiscard]] LoadedSheet newImageSheet(const SheetPaths& paths);
    [[nodiscard]] LoadedSheet newImageSheet(const std::string& imageSheetPath,
                                            std::shared_ptr<const SheetInfo> sheetInfo);

    /// Null when the sheet has no such frame.
    [[nodiscard]] std::shared_ptr<engine::Image> imageFromImageSheet(
        const LoadedSheet& sheet, std::string_view name, FrameSizing sizing = FrameSizing::Untrimmed) const;
    [[nodiscard]] std::shared_ptr<engine::Image> imageFromImageSheet(
        const LoadedSheet& sheet, std::size_t index, FrameSizing sizing = FrameSizing::Untrimmed) const;
    /// The frame's untrimmed size, without loading the image. Throws for an unknown sheet or frame.
    [[nodiscard]] engine::Size imageFromImageSheetSize(const SheetPaths& paths, std::string_view name);
    /// Null when the file cannot be loaded.
    [[nodiscard]] std::shared_ptr<engine::Image> imageFromFile(std::string_view path,
                                                               engine::Size size) const;

    /// The frame, scaled to cover the screen. Null when the sheet has no such frame.
    [[nodiscard]] std::shared_ptr<engine::Image> bgImageFromImageSheet(const LoadedSheet& sheet,
                                                                       std::string_view name) const;
    /// The file, sized to cover the screen and placed at its centre. Null when it cannot be loaded.
    [[nodiscard]] std::shared_ptr<engine::Image> bgImageFromImageName(std::string_view imageName) const;

    [[nodiscard]] std::shared_ptr<engine::Sprite> newSprite(
        const LoadedSheet& sheet, std::vector<engine::SpriteSequence> sequenceData) const;

    /// The name of the frame that `image` shows. Empty when it is not from one of these sheets.
    [[nodiscard]] std::string frameNameOf(const engine::Image& image) const;

private:
    struct CachedSheet {
        std::weak_ptr<const engine::ImageSheet> imageSheet;
        std::shared_ptr<const SheetInfo> sheetInfo;
    };

    const CoreContext& core_;
    engine::Size backgroundSize_;
    std::map<std::string, CachedSheet, std::less<>> cache_;
};

}  // namespace qz
