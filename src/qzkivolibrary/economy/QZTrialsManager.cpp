/*
 * Changes the balance of one trials credit as periods of wall-clock time pass. The settings file
 * holds the start of the current period under the configured key, and the credits hold the
 * balance. After init has made sure that a start exists, check counts the periods gone by, begins
 * a new one and passes the number to update, which keeps the balance within its bounds.
 */
#include "qzkivolibrary/economy/QZTrialsManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

double lastUpdateTimeOf(const Json& record) {
    return requiredField<double>(record, "lastUpdateTime");
}

}  // namespace

QZTrialsManager::QZTrialsManager(engine::Engine& engine, QZSettingsFile& settings, QZCredits& credits,
                                 TrialsParams params)
    : engine_(engine), settings_(settings), credits_(credits), params_(std::move(params)) {}

// A start that is already stored is kept, so a period goes on across runs of the app.
void QZTrialsManager::init() {
    if (!settings_.readAs(params_.key, lastUpdateTimeOf)) startPeriod(now(), Save::Now);
}

// At the bound the period restarts on each check, so waiting there earns nothing for later. With
// an updateTime of 600, a start at 1000 and a check at 2500, 1500 have elapsed, which makes 2
// periods, and the new one starts at 2500.
void QZTrialsManager::check(Save when) {
    const double time = now();
    // A period begun while the wall clock was ahead would otherwise last the whole jump besides its own.
    if (isAtBound() || getLastUpdateTime() > time) startPeriod(time, Save::Later);
    const double elapsed = time - getLastUpdateTime();
    if (elapsed < params_.updateTime) return;
    startPeriod(time, Save::Later);
    // A period of no length has passed any number of times.
    update(params_.updateTime > 0 ? std::floor(elapsed / params_.updateTime)
                                  : std::numeric_limits<double>::max(),
           when);
}

// The change is cut to fit the bounds: with a balance of 3, a maximum of 5 and 1 trial a period, 4
// periods add 2. Because of this cut, even the largest double is a valid number of times.
void QZTrialsManager::update(double times, Save when) {
    const double balance = getCurrentTrials();
    const double amount = std::max(params_.minTrials - balance,
                                   std::min(params_.maxTrials - balance, params_.trialsForUpdate * times));
    if (amount != 0) credits_.addCredits(params_.trialsCredit, amount, when);
}

// The result describes the state before any fix: a start at 1000 and a time of 940 give a distance
// of 60 and a difference of -60, also when a new period was begun.
QZTrialsManager::TimeCheck QZTrialsManager::checkForNegativeTime(bool shouldFix) {
    const double time = now();
    const double difference = time - getLastUpdateTime();
    if (shouldFix && difference < 0) startPeriod(time, Save::Later);
    return {.isNegative = difference < 0, .distance = std::abs(difference), .difference = difference};
}

// Turns negative once the period is over and stays so until a new one starts.
double QZTrialsManager::timeToUpdate() const {
    return params_.updateTime - (now() - getLastUpdateTime());
}

double QZTrialsManager::getLastUpdateTime() const {
    const auto time = settings_.readAs(params_.key, lastUpdateTimeOf);
    qz::check(time, "ERROR : QZTrialsManager : getLastUpdateTime - init has not run for {}", params_.key);
    return *time;
}

double QZTrialsManager::getCurrentTrials() const {
    return credits_.getCredits(params_.trialsCredit);
}

// The bounds are not applied here, unlike in update.
void QZTrialsManager::addCurrentTrials(double amount) {
    credits_.addCredits(params_.trialsCredit, amount);
}

// Going from 3 to 5 trials at 1 per 600 takes 1200. A target that the updates move away from, or a
// change of 0 per period, gives infinity.
double QZTrialsManager::timeToTrials(double target) const {
    const double missing = target - getCurrentTrials();
    if (missing == 0) return 0;
    if (missing * params_.trialsForUpdate <= 0) return std::numeric_limits<double>::infinity();
    return isAtBound() ? 0 : missing * params_.updateTime / params_.trialsForUpdate;
}

double QZTrialsManager::now() const {
    return std::floor(engine_.clock.wallTime());
}

// Only the bound that the updates move towards counts, so a change of 0 per period is never at a
// bound.
bool QZTrialsManager::isAtBound() const {
    return (params_.trialsForUpdate > 0 && isMaxed()) || (params_.trialsForUpdate < 0 && isMin());
}

void QZTrialsManager::startPeriod(double time, Save when) {
    settings_.write(params_.key, Json{{"lastUpdateTime", time}}, when);
}

}  // namespace qz
