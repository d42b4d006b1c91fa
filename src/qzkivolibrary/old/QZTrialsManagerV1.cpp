#include "qzkivolibrary/old/QZTrialsManagerV1.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"

namespace qz::old::v1 {

QZTrialsManager::QZTrialsManager(engine::Engine& engine, QZSettingsFile& settings, QZCredits& credits)
    : engine_(engine), settings_(settings), credits_(credits) {}

void QZTrialsManager::init(TrialsParams params) {
    params_ = std::move(params);
    // No minimum: whatever the rate, only the maximum bounds an update.
    current_.emplace(engine_, settings_, credits_,
                     qz::TrialsParams{.key = std::string(kKey),
                                      .trialsCredit = params_.trialsCredit,
                                      .trialsForUpdate = params_.trialsForUpdate,
                                      .maxTrials = params_.maxTrials,
                                      .minTrials = -std::numeric_limits<double>::infinity(),
                                      .updateTime = params_.updateTime});
    current_->init();
}

void QZTrialsManager::check() {
    qz::QZTrialsManager& counter = current();
    const double time = counter.now();
    const double elapsed = time - counter.getLastUpdateTime();
    if (elapsed < params_.updateTime) return;
    counter.startPeriod(time, Save::Now);
    // A period of no length has passed any number of times.
    update(params_.updateTime > 0 ? std::floor(elapsed / params_.updateTime)
                                  : std::numeric_limits<double>::max());
}

void QZTrialsManager::update(double multipleUpdates) {
    if (isMaxed()) return;
    current().update(multipleUpdates);
}

double QZTrialsManager::timeToFullTrials() const {
    return isMaxed() ? 0 : current().timeToFullTrials();
}

const TrialsParams& QZTrialsManager::params() const {
    (void)current();
    return params_;
}

const qz::QZTrialsManager& QZTrialsManager::current() const {
    qz::check(current_.has_value(), "ERROR : QZTrialsManager-v1 : init has not run");
    return *current_;
}

qz::QZTrialsManager& QZTrialsManager::current() {
    qz::check(current_.has_value(), "ERROR : QZTrialsManager-v1 : init has not run");
    return *current_;
}

}  // namespace qz::old::v1
