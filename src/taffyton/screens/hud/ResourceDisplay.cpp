/*
 * Writes the free and the total worker houses of the park as one label, at the start and again at
 * each signal that the available workers changed.
 */
#include "taffyton/screens/hud/ResourceDisplay.hpp"

#include <fmt/format.h>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"

namespace taffyton {

ResourceDisplay::ResourceDisplay(const qz::UiContext& ui, const Park& park)
    : TintGroup(ui.engine.display, Tints::NoText), GameObject(ui), park_(park) {
    insert(ui.style.newImage(parkStyles().image.hudBuildersDisplay));
    label_ = insert(ui.style.newText({.style = parkStyles().text.creditLabel, .x = 20, .y = -2}));
}

void ResourceDisplay::onStart() {
    // The label has no text until this first call; the signal only brings later changes.
    update();
    listenUntilStop(kUpdateAvailableWorkers, [this] { update(); });
}

void ResourceDisplay::update() {
    // One free house of three reads "1/3".
    label_->setText(fmt::format("{}/{}", park_.freeWorkerHouses().size(), park_.workerHouses().size()));
}

}  // namespace taffyton
