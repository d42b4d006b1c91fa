/*
 * Shows the level and the experience as two texts, read anew from the manager at each signal.
 * Signals choose how much of the total to show: a gain still carried by tokens leaves the number
 * as it was, each credited value raises it, and other changes show the whole total.
 */
#include "taffyton/screens/hud/ExperienceDisplay.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/progression/ExperienceManager.hpp"

namespace taffyton {
namespace {

// Asks for the whole total, since `show` takes the lesser of the two.
constexpr double kAll = std::numeric_limits<double>::infinity();

}  // namespace

ExperienceDisplay::ExperienceDisplay(const qz::UiContext& ui, const ExperienceManager& experience)
    : Group(ui.engine.display), GameObject(ui), experience_(experience) {
    const qz::TextStyle& style = parkStyles().text.levelCreditLabel;
    insert(ui.style.newImage(parkStyles().image.hudLevelDisplay));
    levelLabel_ = insert(ui.style.newText({.style = style, .x = -42, .y = -1}));
    experienceLabel_ = insert(ui.style.newText({.style = style, .x = 20, .y = -3}));
}

void ExperienceDisplay::onStart() {
    show(kAll);
    // A value in the signal means tokens are still to come, so only the level and the goal are
    // refreshed.
    listenUntilStop(kUpdateExperience,
                    [this](std::optional<double> gained) { show(gained ? currentAmount_ : kAll); });
    listenUntilStop(kCreditChanged / kExperience, [this] { show(kAll); });
    listenUntilStop(kCreditAdded / kExperience, [this](double value) { show(currentAmount_ + value); });
}

void ExperienceDisplay::show(double amount) {
    const auto [level, total, next] = experience_.getAmounts();
    // With 100 shown, a total of 120 and 30 credited, min(130, 120) shows 120.
    currentAmount_ = std::min(amount, total);
    levelLabel_->setText(std::to_string(level));
    // An infinite goal means there is no next level.
    experienceLabel_->setText(std::isinf(next) ? "MAX!" : fmt::format("{:.0f}/{:.0f}", currentAmount_, next));
    experienceLabel_->setYScale(std::min(1.0, squeezeToWidth(*experienceLabel_, 80) + 0.1));
}

}  // namespace taffyton
