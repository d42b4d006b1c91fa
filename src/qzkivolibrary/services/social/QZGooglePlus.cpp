#include "qzkivolibrary/services/social/QZGooglePlus.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

#include <array>

namespace qz {

QZGooglePlus::QZGooglePlus(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform,
                           const QZConfigSelectorByStore& store, const QZNativeInfo& nativeInfo)
    : engine_(engine), platform_(platform), nativeInfo_(nativeInfo) {
    auto plugin = engine.plugins.find<PlusOnePlugin>(PlusOnePlugin::kName);
    if (!plugin) print("QZNGooglePlus missing.");
    const bool google = store.getCurrentStore() == Store::Google;
    // Outside the Google store, only debug builds on a simulator or Android go on; otherwise both
    // modes stay unset by this constructor.
    if (!google && !(configQZ.debug && (platform.simulator || platform.android))) return;
    if (!plugin) {
        print("QZGooglePlus: using DummyModule");
        rectangleVariant_ = true;
        return;
    }
    print("QZGooglePlus: using NativeModule with bundle '{}'", configQZ.androidBundle);
    // Must come before the move below, which empties the local pointer.
    plugin->init(configQZ.androidBundle);
    native_ = std::move(plugin);
    if (configQZ.debug) {
        print("QZGooglePlus: using DummyModule");
        rectangleVariant_ = true;
    }
}

QZGooglePlus::~QZGooglePlus() {
    if (const auto rectangle = rectangle_.lock()) rectangle->removeSelf();
}

engine::Size QZGooglePlus::buttonSize(ButtonSize size, AnnotationType annotationType) {
    // By annotation, then by size in the order Small, Medium, Tall, Standard.
    static constexpr std::array<std::array<engine::Size, 4>, 3> kSizes{{
        {{{24, 15}, {32, 20}, {50, 20}, {38, 24}}},
        {{{70, 15}, {90, 20}, {50, 60}, {106, 24}}},
        {{{450, 15}, {450, 20}, {450, 20}, {450, 24}}},
    }};
    // Both enums index the table by their numeric value: annotation 1 with size 3 gives 106 by 24.
    // at() throws for a value outside the table.
    return kSizes.at(static_cast<std::size_t>(annotationType)).at(static_cast<std::size_t>(size));
}

std::optional<bool> QZGooglePlus::newPlusOneButton(double x, double y, ButtonSize size,
                                                   AnnotationType annotationType, double anchorX,
                                                   double anchorY) {
    const engine::Size extent = buttonSize(size, annotationType);
    std::optional<bool> answer;
    if (native_) {
        // Button sizes count for 160 dpi and unknown devices are taken as such. At 320 dpi the
        // density is 2, so a 24 by 15 button anchored at 0.5, 0.5 starts 24 pixels left of and 15
        // above the converted point.
        const double density = engine_.device.approximateDpi.value_or(160) / 160;
        const engine::Vec2 point = nativeInfo_.convertKivoPointToNative({x, y});
        answer =
            native_->createPlusOneButton(point.x - anchorX * extent.width * density,
                                         point.y - anchorY * extent.height * density, size, annotationType);
    }
    if (rectangleVariant_) {
        removePlusOneButton();
        const engine::Vec2 scale = nativeInfo_.calculateKivoToNativeScale();
        auto rectangle = std::make_shared<engine::Rect>(
            engine_.display, engine::Size{extent.width * scale.x, extent.height * scale.y});
        rectangle->setAnchor({0, 0});
        // The rectangle's own anchor is 0, 0, so the requested anchor is worked into the position:
        // at scale 0.5 a 24 by 15 button is 12 by 7.5, and anchor 0.5 shifts it by 6 and 3.75.
        rectangle->setPosition({x - anchorX * extent.width * scale.x, y - anchorY * extent.height * scale.y});
        rectangle->setFillColor({1, 0, 0});
        engine_.display.stage().insert(*rectangle);
        rectangle_ = rectangle;
        return std::nullopt;
    }
    return answer;
}

void QZGooglePlus::removePlusOneButton() {
    if (native_) native_->removePlusOneButton();
    // The reference is weak, so a rectangle that is already gone locks to null and is skipped;
    // calling this with no button is harmless for the rectangle.
    if (const auto rectangle = rectangle_.lock()) rectangle->removeSelf();
    rectangle_.reset();
}

}  // namespace qz
