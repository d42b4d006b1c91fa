/*
 * Shows a launch image with an animated object over it, then leaves the stack and calls back when
 * a timer ends. The choice of images is kept in free functions that depend only on platform, size
 * and density, so the window can ask for the same files before a screen exists. They return
 * candidates in order of preference, and addLaunchImage takes the first that loads. A new layout
 * repeats that choice and moves the loading object with the centre.
 */
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/ScreenGeometry.hpp"
#include "engine/native/DeviceInfo.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

constexpr double kLockMargin = 8;

// Being both a display group and a game object, it is inserted twice by the screen: once to be
// drawn and once to be started, which sets the sprite playing.
class LoadingStrip final : public engine::Group, public GameObject {
public:
    explicit LoadingStrip(const UiContext& ui) : Group(ui.engine.display), GameObject(ui) {
        const LoadedSheet sheet = ui.sheets.newImageSheet(
            SheetPaths::in(ui.configQZ.libAssetsFolder + "QZContentLoading/", "QZContentLoading"));
        engine::SpriteSequence loop{.name = "loop", .time = 700};
        // The last image is listed twice and so fills two of the loop's five steps. A frame that
        // the sheet lacks makes value() throw.
        for (const auto* frame : {"loading1", "loading2", "loading3", "loading4", "loading4"}) {
            loop.frames.push_back(sheet.sheetInfo->getFrameIndex(frame).value());
        }
        sprite_ = insert(ui.sheets.newSprite(sheet, {loop}));
    }

private:
    void onStart() override { sprite_->play(); }

    std::shared_ptr<engine::Sprite> sprite_;
};

bool isDense(const engine::ScreenGeometry& screen) {
    // The scale is in units per pixel: 640 pixels across 320 units give 0.5, which just counts as
    // dense.
    return screen.contentScale.x <= 0.5;
}

// A phone's images are upright, and are turned for a landscape screen.
std::vector<LaunchImage> phoneImages(const Platform& platform, engine::Size screen, bool dense) {
    const double rotation = screen.width > screen.height ? -90 : 0;
    // Comparing the longer side gives the same files for both orientations; only the rotation
    // differs.
    const double longSide = std::max(screen.width, screen.height);
    const LaunchImage tall{"Default-568h@2x.png", {320, 568}, rotation};
    const LaunchImage common{"Default.png", {320, 480}, rotation};
    const LaunchImage sharp{"Default@2x~iphone.png", {320, 480}, rotation};
    const LaunchImage plain{"Default~iphone.png", {320, 480}, rotation};

    // Only a long side of exactly 568 gets the tall image, with the sharp one as a fallback
    // whatever the density. Any other length has a single candidate.
    if (platform.ios) return longSide == 568 ? std::vector{tall, sharp} : std::vector{dense ? sharp : plain};
    if (longSide > 480) return {tall, common, sharp, plain};
    return {common, sharp, plain};
}

// A landscape screen has one candidate, while an upright or square one falls back as far as the
// phone's image, shown at the tablet's size.
std::vector<LaunchImage> tabletImages(engine::Size screen, bool dense) {
    if (screen.width > screen.height) {
        return {{dense ? "Default-Landscape@2x~ipad.png" : "Default-Landscape~ipad.png", {480, 360}}};
    }
    constexpr engine::Size kUpright{360, 480};
    return {{dense ? "Default-Portrait@2x~ipad.png" : "Default-Portrait~ipad.png", kUpright},
            {dense ? "Default@2x~ipad.png" : "Default~ipad.png", kUpright},
            {dense ? "Default@2x~iphone.png" : "Default~iphone.png", kUpright}};
}

}  // namespace

// A platform that is none of the phones named here, such as a desktop, gets the tablet images.
std::vector<LaunchImage> launchImagesFor(const Platform& platform, engine::Size screen, bool dense) {
    const bool phone = platform.android || platform.winphone || (platform.ios && !platform.iPad);
    return phone ? phoneImages(platform, screen, dense) : tabletImages(screen, dense);
}

std::vector<std::string> launchPicturesFor(const engine::DeviceInfo& device,
                                           const engine::ContentConfig& content, engine::PixelSize pixels) {
    const engine::ScreenGeometry geometry(pixels, content);
    const ScreenDimensions screen =
        ScreenDimensions::of(geometry.content, {geometry.visible.xMin, geometry.visible.yMin}, device.model);
    std::vector<std::string> files;
    for (const LaunchImage& image : launchImagesFor(Platform::of(device), screen.size(), isDense(geometry))) {
        // A phone's candidates share one rotation, so a landscape phone of 568 x 320 yields an
        // empty list.
        if (image.rotation == 0) files.emplace_back(image.file);
    }
    return files;
}

QZContentLoading::QZContentLoading(QZContentStack& stack, Params params)
    : Screen(stack), params_(std::move(params)) {
    const ScreenDimensions& screen = ui().screen;
    QZTouchLocker::lockGlobalTouch(*this, screen, kLockMargin);
    // Comes before the loading object is inserted, since the first launch image goes in as the
    // topmost child at that moment.
    addLaunchImage();

    const Built<engine::Node> loading =
        params_.loadingBuilder ? params_.loadingBuilder() : std::make_shared<LoadingStrip>(ui());
    loading_ = loading.node();
    const engine::Vec2 at{params_.loadingX.value_or(screen.centerX),
                          params_.loadingY.value_or(screen.centerY + 100)};
    // Kept so that layOut can restore the place: with the centre at (160, 240) the default spot is
    // (160, 340) and the offset (0, 100), which becomes (240, 260) once the centre is (240, 160).
    loadingFromCentre_ = at - screen.center();
    insert(loading_)->setPosition(at);
    if (loading.object()) gameObject_insert(*loading.object());
}

void QZContentLoading::layOut() {
    QZTouchLocker::coverScreen(*this, ui().screen, kLockMargin);
    addLaunchImage();
    loading_->setPosition(ui().screen.center() + loadingFromCentre_);
}

void QZContentLoading::onStart() {
    startTimer(params_.loadingTime, [this] {
        popOrStop();
        params_.callback();
    });
}

void QZContentLoading::addLaunchImage() {
    const ScreenDimensions& screen = ui().screen;
    const bool dense = isDense(display().screen());
    // Where the one it replaces lay: above the touch lock and below the loading object.
    std::size_t index = numChildren();
    if (const auto shown = std::exchange(launchImage_, nullptr)) {
        index = indexOf(*shown).value_or(index);
        shown->removeSelf();
    }
    for (const LaunchImage& candidate : launchImagesFor(ui().platform, screen.size(), dense)) {
        const auto image = ui().sheets.imageFromFile(candidate.file, candidate.size);
        // A missing file is no error, just a reason to try the next candidate. If none loads,
        // launchImage_ stays null and the screen shows without a picture.
        if (!image) continue;
        launchImage_ = image;
        insert(index, *image);
        image->setPosition(screen.center());
        // The scale that follows takes the larger ratio, and never less than 1: an upright 320 x
        // 480 image on a 360 x 640 screen has ratios 1.125 and 1.333, gets 1.333 and spills over
        // the sides.
        image->setRotation(candidate.rotation);
        // A window can have any shape, and bars beside the picture would look like a fault.
        image->setScale(std::max(
            {1.0, screen.screenWidth / image->contentWidth(), screen.screenHeight / image->contentHeight()}));
        return;
    }
}

}  // namespace qz
