/*
 * Measures time away by comparing the wall clock with a stored record, and tells the owner through
 * callbacks. Pausing and stopping move the record forward; the start and each resume compare it
 * with the clock. Each of these operations loads the record afresh and saves it whole, so no time
 * is held in memory between calls.
 */
#include "qzkivolibrary/storage/QZTimeManager.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"

namespace qz {
namespace {

constexpr std::string_view kLatestTimeEver = "kLatestTimeEver";
constexpr std::string_view kTimeTravelLastFixed = "kTimeTravelLastFixed";
constexpr std::string_view kFirstCalculation = "kFirstCalculation";

OfflineTimeRecord recordOf(const Json& table) {
    return {.latestTimeEver = optionalField<double>(table, kLatestTimeEver),
            .timeTravelLastFixed = optionalField<double>(table, kTimeTravelLastFixed)};
}

// A time that is not set is left out rather than written as zero, since calculateOfflineTime takes
// a missing latest time as nothing to measure from.
Json toJson(const OfflineTimeRecord& record) {
    Json table = Json::object();
    if (record.latestTimeEver) table[kLatestTimeEver] = jsonNumber(*record.latestTimeEver);
    if (record.timeTravelLastFixed) table[kTimeTravelLastFixed] = jsonNumber(*record.timeTravelLastFixed);
    return table;
}

}  // namespace

QZTimeManager::QZTimeManager(const CoreContext& core, TableStore& store, TimeManagerParams params)
    : GameObject(core), store_(store), params_(std::move(params)) {}

void QZTimeManager::saveCurrentTime() {
    OfflineTimeRecord record = loadData();
    // The recorded time never goes back here: with 1000 recorded and the clock at 900, 1000 stays,
    // so the next calculation still notices the clock put back.
    record.latestTimeEver = std::max(now(), record.latestTimeEver.value_or(0));
    saveData(record);
}

void QZTimeManager::calculateOfflineTime() {
    const double current = now();
    OfflineTimeRecord record = loadData();
    // On a first run neither callback is called and nothing is written; saveCurrentTime makes the
    // first record.
    if (!record.latestTimeEver) return;
    const double latest = *record.latestTimeEver;

    if (current < latest) {
        // A clock that stays behind is reported once, and again only if it goes back further.
        if (current < record.timeTravelLastFixed.value_or(std::numeric_limits<double>::infinity())) {
            if (params_.onTimeTravel) params_.onTimeTravel(*this);
            // With 1000 recorded and the clock at 900, the default records 900, and time counts on
            // from there. If the callback answers 1000 instead, a clock at 950 stays silent, while
            // one at 850 is reported again.
            record.latestTimeEver =
                params_.fixTimeAfterTimeTravel ? params_.fixTimeAfterTimeTravel(*this, latest) : current;
            record.timeTravelLastFixed = current;
            saveData(record);
        }
        return;
    }
    // The clock has caught up, so the mark is cleared and the next step back is reported whatever
    // time it shows. Equal times come here too and report 0 seconds.
    record.timeTravelLastFixed.reset();
    record.latestTimeEver = current;
    // Saved before the callback, so a callback that throws or calculates again does not get the
    // same span twice.
    saveData(record);
    if (params_.onTimePassed) params_.onTimePassed(*this, current - latest);
}

OfflineTimeRecord QZTimeManager::loadData() {
    // With only one of the two given, both directions use the store, so that a record is read from
    // where it was written.
    if (params_.persistance.load && params_.persistance.save) return params_.persistance.load(*this);
    return store_.readAs(params_.file, recordOf).value_or(OfflineTimeRecord{});
}

void QZTimeManager::saveData(const OfflineTimeRecord& record) {
    if (params_.persistance.load && params_.persistance.save) {
        params_.persistance.save(*this, record);
        return;
    }
    store_.write(toJson(record), params_.file);
}

void QZTimeManager::onStart() {
    applicationListener_ = core().engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Suspend || event == engine::ApplicationEvent::Exit) {
            gameObject_pause();
        } else if (event == engine::ApplicationEvent::Resume) {
            gameObject_resume();
        }
    });
    startTimer(kFirstCalculation, 0, [this] { calculateOfflineTime(); });
}

void QZTimeManager::onPause() {
    saveCurrentTime();
}

void QZTimeManager::onResume() {
    // The resume's own calculation stands in for a first one that has not run yet.
    stopTimer(kFirstCalculation);
    calculateOfflineTime();
}

void QZTimeManager::onStop() {
    // Dropped before the last save, so that no application event reaches a stopped manager.
    applicationListener_.reset();
    saveCurrentTime();
}

double QZTimeManager::now() const {
    // Rounding down keeps recorded times and their differences whole: from 10.9 to 12.1 counts as
    // 2 seconds.
    return std::floor(core().engine.clock.wallTime());
}

}  // namespace qz
