/*
 * Turns a pair of sheet paths into a shared sheet, and frames of that sheet into images or
 * sprites. The descriptor comes through the module registry, by way of a searcher that the
 * constructor adds, and the image through the texture store. Both meet in `newImageSheet`, whose
 * cache holds image sheets weakly, so the sheets live only as long as their users. Lookups by name
 * go through the descriptor to a frame index, and the index decides which image class is made.
 */
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/ui/sheets/DisplayHelpers.hpp"

namespace qz {
namespace {

/// The image of a trimmed frame. It stands for the untrimmed picture, so resizing it is rarely what was
/// meant.
class TrimmedImage final : public engine::Image {
public:
    using Image::Image;

    // The new size is compared with the current one before it is applied, so setting the same size
    // again prints nothing.
    void setSize(engine::Size size) override {
        if (size.width != width()) print("WARNING: Setting width on a trimmed image.");
        if (size.height != height()) print("WARNING: Setting height on a trimmed image.");
        Image::setSize(size);
    }
};

/// The image of a trimmed frame whose width and height are those of its pixels.
class PackedImage final : public engine::Image {
public:
    using Image::Image;

    [[nodiscard]] engine::Size size() const override { return trimSize(); }

    // The base class keeps the untrimmed size, so the wanted pixel size is scaled up by source
    // over packed. For a source 100 wide packed to 80, asking for 40 stores 100 * 40 / 80 = 50.
    void setSize(engine::Size size) override {
        const engine::SheetFrame& frame = sheet()->frame(sheetFrame());
        Image::setSize({frame.source.width * size.width / frame.packed.width(),
                        frame.source.height * size.height / frame.packed.height()});
    }
};

std::shared_ptr<const SheetInfo> readDescriptor(const engine::FileSystem& files, std::string loadPath) {
    // Other module paths are turned down here, before any file is looked for.
    if (!loadPath.ends_with("-sheet")) return nullptr;
    // Dots are replaced before the extension is added, so that ".json" keeps its own:
    // "assets.ContentGame.Hud-sheet" becomes "assets/ContentGame/Hud-sheet.json".
    std::ranges::replace(loadPath, '.', '/');
    const std::string file = loadPath + ".json";
    const auto text = files.readIfPresent(file, engine::Directory::Resources);
    if (!text) return nullptr;
    try {
        return std::make_shared<const SheetInfo>(decodeJson(*text));
    } catch (const JsonError& error) {
        // Thrown again to add the file name, which the inner error does not know.
        throw JsonError(fmt::format("{} is damaged: {}", file, error.what()));
    }
}

void checkDescriptor(const std::shared_ptr<const SheetInfo>& sheetInfo) {
    check(sheetInfo, "ERROR : QZUtil : newImageSheet - sheetInfo could not be created");
}

}  // namespace

ImageSheets::ImageSheets(const CoreContext& core, engine::Size backgroundSize)
    : core_(core), backgroundSize_(backgroundSize) {
    // The searcher captures the file system by reference and not this object, so it does not
    // depend on the lifetime of the `ImageSheets`; the file system must outlive it.
    core.modules.addSearcher<const SheetInfo>(
        [&files = core.engine.files](const std::string& path) { return readDescriptor(files, path); });
}

std::shared_ptr<const SheetInfo> ImageSheets::scaledImageSheet(std::string_view path) {
    return core_.modules.require<const SheetInfo>(path);
}

LoadedSheet ImageSheets::newImageSheet(const SheetPaths& paths) {
    return newImageSheet(paths.imageSheet, scaledImageSheet(paths.sheetInfo));
}

LoadedSheet ImageSheets::newImageSheet(const std::string& imageSheetPath,
                                       std::shared_ptr<const SheetInfo> sheetInfo) {
    checkDescriptor(sheetInfo);
    // Makes an empty entry for a new path. If loading then throws, the entry stays without a
    // sheet, and the next call tries again.
    auto& cached = cache_[imageSheetPath];
    auto imageSheet = cached.imageSheet.lock();
    if (!imageSheet) {
        auto texture = core_.engine.display.textures().load(imageSheetPath);
        check(texture, "ERROR : QZUtil : newImageSheet - imageSheet could not be created");
        const SheetInfo::Sheet& sheet = sheetInfo->getSheet();
        imageSheet =
            std::make_shared<const engine::ImageSheet>(std::move(texture), sheet.contentSize, sheet.frames);
        cached = {imageSheet, sheetInfo};
    }
    // The descriptor returned is the caller's, while a cached sheet keeps the frames that it was
    // first built with, so one image path must go with one descriptor.
    return {std::move(imageSheet), std::move(sheetInfo)};
}

std::string ImageSheets::frameNameOf(const engine::Image& image) const {
    for (const auto& [path, cached] : cache_) {
        // An image without a sheet must be ruled out first, because a null sheet would equal the
        // null that `lock` gives for an expired entry.
        if (image.sheet() && cached.imageSheet.lock() == image.sheet()) {
            return cached.sheetInfo->getFrameName(image.sheetFrame());
        }
    }
    return {};
}

std::shared_ptr<engine::Image> ImageSheets::imageFromImageSheet(const LoadedSheet& sheet,
                                                                std::string_view name,
                                                                FrameSizing sizing) const {
    const auto index = sheet.sheetInfo->getFrameIndex(name);
    return index ? imageFromImageSheet(sheet, *index, sizing) : nullptr;
}

std::shared_ptr<engine::Image> ImageSheets::imageFromImageSheet(const LoadedSheet& sheet, std::size_t index,
                                                                FrameSizing sizing) const {
    if (index >= sheet.imageSheet->frameCount()) return nullptr;
    engine::Display& display = core_.engine.display;
    // `readFrame` fills `source` only for records with source keys, so a default size marks an
    // untrimmed frame. Such a frame has one size, and `sizing` makes no difference to it.
    const bool trimmed = sheet.imageSheet->frame(index).source != engine::Size{};
    if (!trimmed) return std::make_shared<engine::Image>(display, sheet.imageSheet, index);
    if (sizing == FrameSizing::Packed) return std::make_shared<PackedImage>(display, sheet.imageSheet, index);
    return std::make_shared<TrimmedImage>(display, sheet.imageSheet, index);
}

engine::Size ImageSheets::imageFromImageSheetSize(const SheetPaths& paths, std::string_view name) {
    const auto sheetInfo = scaledImageSheet(paths.sheetInfo);
    checkDescriptor(sheetInfo);
    return sheetInfo->frameSize(name);
}

std::shared_ptr<engine::Image> ImageSheets::imageFromFile(std::string_view path, engine::Size size) const {
    engine::Display& display = core_.engine.display;
    auto texture = display.textures().load(path);
    return texture ? std::make_shared<engine::Image>(display, std::move(texture), size) : nullptr;
}

std::shared_ptr<engine::Image> ImageSheets::bgImageFromImageSheet(const LoadedSheet& sheet,
                                                                  std::string_view name) const {
    auto image = imageFromImageSheet(sheet, name);
    // Scaling leaves the image's own size alone, so a trimmed frame gives no warning. A frame of
    // 400 by 400 on a screen of 320 by 480 gets 480 / 400 = 1.2. The position is left to the
    // caller.
    if (image) image->setScale(fillProportion(core_.screen.size(), image->size()));
    return image;
}

std::shared_ptr<engine::Image> ImageSheets::bgImageFromImageName(std::string_view imageName) const {
    // Works from the configured background size and not from the file's pixels, so every file
    // passed here is drawn at the same size.
    const double scale = fillProportion(core_.screen.size(), backgroundSize_);
    auto image = imageFromFile(imageName, {backgroundSize_.width * scale, backgroundSize_.height * scale});
    if (image) image->setPosition(core_.screen.center());
    return image;
}

std::shared_ptr<engine::Sprite> ImageSheets::newSprite(
    const LoadedSheet& sheet, std::vector<engine::SpriteSequence> sequenceData) const {
    return std::make_shared<engine::Sprite>(core_.engine.display, sheet.imageSheet, std::move(sequenceData));
}

}  // namespace qz
