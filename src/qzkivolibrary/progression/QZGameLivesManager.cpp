/*
 * Clamps a lives counter between two bounds and dispatches events when it changes or lands on the
 * minimum.
 */
#include "qzkivolibrary/progression/QZGameLivesManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qz {

QZGameLivesManager::QZGameLivesManager(engine::RuntimeEvents& events, LivesConfig config)
    : events_(events), config_(config), lives_(config.lives) {
    setLives(config_.lives);
}

void QZGameLivesManager::setLives(double value) {
    // NaN would pass through both clamps and differ from any stored value.
    if (std::isnan(value))
        throw std::invalid_argument("ERROR : QZGameLivesManager : setLives - not a number");
    const double clamped = std::max(std::min(value, config_.maxLives), config_.minLives);
    if (clamped != lives_) {
        const bool increased = clamped > lives_;
        lives_ = clamped;
        events_.dispatch(kLivesEvent, {kLivesEventPhaseChanged, this, lives_, config_.lives, increased});
    }
    // Checked apart from the change, so setting the minimum again dispatches another "ended".
    if (lives_ == config_.minLives) {
        events_.dispatch(kLivesEvent, {kLivesEventPhaseEnded, this, lives_, config_.lives});
    }
}

}  // namespace qz
