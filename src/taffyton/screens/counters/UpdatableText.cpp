/*
 * Draws a number and animates it by setting it again for each step of a transition. Each step goes
 * through setValueWithoutAnimation(), so formatting and squeezing apply during a count as well as
 * at its end.
 */
#include "taffyton/screens/counters/UpdatableText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Looks.hpp"

namespace taffyton {

UpdatableText::UpdatableText(const qz::UiContext& ui, Config config)
    : Group(ui.engine.display),
      GameObject(ui),
      config_(std::move(config)),
      text_(insert(ui.style.newText(config_.text))) {
    setValueWithoutAnimation(0);
}

void UpdatableText::setValueWithoutAnimation(double value) {
    value_ = value;
    // Fractions are cut towards zero, so 99.9 shows as 99. A value of -0.4 truncates to -0, which
    // would print as "-0" without the sum.
    const double whole = std::trunc(value) + 0.0;  // the sum turns -0 into 0
    text_->setText(config_.format ? config_.format(whole) : fmt::format("{:.0f}", whole));
    squeezeToWidth(*text_, config_.maxWidth);
}

void UpdatableText::setValue(double value, const CountSettings& settings) {
    // The distance is taken from the number on show, so a count that replaces another goes on from
    // where that one stood. Going from 0 to 250 at speed 0.1 would need 2500 ms; a maxTime of 1000
    // cuts that short. A given settings.time bypasses both speed and cap.
    const double time = std::min(std::abs(value - value_) / settings.speed, settings.maxTime);
    transitionTracks(
        *this,
        {{.get = [this] { return value_; },
          .set = [this](double shown) { setValueWithoutAnimation(shown); },
          .to = value}},
        {.time = settings.time.value_or(time), .delay = settings.delay, .transition = settings.transition},
        "valueTransition");
}

}  // namespace taffyton
