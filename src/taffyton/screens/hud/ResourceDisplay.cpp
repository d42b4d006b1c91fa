#include "taffyton/screens/hud/ResourceDisplay.hpp"

#include <fmt/format.h>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"

namespace taffyton {

ResourceDisplay::ResourceDisplay(const qz::UiContext& ui)
    : TintGroup(ui.engine.display, Tints::NoText), GameObject(ui) {
    insert(ui.style.newImage(parkStyles().image.hudBuildersDisplay));
    label_ = insert(ui.style.newText({.style = parkStyles().text.creditLabel, .x = 20, .y = -2}));
}

void ResourceDisplay::onStart() {
    update();
    listenUntilStop(kUpdateAvailableWorkers, [this] { update(); });
}

void ResourceDisplay::update() {
    qz::QZNotification& bus = core().bus;
    label_->setText(
        fmt::format("{}/{}", bus.notify(kAvailableWorkers).size(), bus.notify(kAllWorkers).size()));
}

}  // namespace taffyton
