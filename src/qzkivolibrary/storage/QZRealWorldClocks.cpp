/*
 * Keeps named clocks as JSON entries and changes them by reading a copy, adjusting its times and
 * writing the whole record back. Setting, pausing, resuming, scaling and shifting all end in
 * `setAbsoluteClock`, which orders the write, the announcement and the save. Listeners run inside
 * that write, so they may stop or release the set halfway through an operation. Records hold
 * wall-clock seconds, while the delay of `setClock` and the tick are in milliseconds. Starting
 * restores the entries, pulls back those that lie in the future, and only then starts the tick.
 */
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/QZAsyncData.hpp"

namespace qz {
namespace {

Json toJson(const ClockRecord& clock) {
    Json record{{"startTime", clock.startTime}, {"endTime", clock.endTime}};
    // The presence of this field is what marks a clock as paused, so a running clock is written
    // without it.
    if (clock.pauseTime) record["pauseTime"] = *clock.pauseTime;
    return record;
}

ClockRecord clockOf(const Json& record) {
    return {.startTime = requiredField<double>(record, "startTime"),
            .endTime = requiredField<double>(record, "endTime"),
            .pauseTime = optionalField<double>(record, "pauseTime")};
}

class ClockData final : public QZAsyncData {
public:
    ClockData(QZNotification& bus, TableStore& store, const ClockSetConfig& config)
        : QZAsyncData(bus, store,
                      {.filename = config.filename,
                       .dataNotifications = config.dataNotifications,
                       .notificationsPrefix = config.notificationsPrefix,
                       .shouldNotifyNils = false,
                       .staticFields = config.staticFields}),
          isClockName_(config.isClockName),
          longestClock_(config.longestClock) {}

private:
    // Throwing `JsonError` is how a restored entry is refused. `clockOf` throws it too, for a
    // record that lacks a start or an end.
    void checkRestored(const std::string& key, const Json& value) const override {
        if (isClockName_ && !isClockName_(key)) throw JsonError("no clock has that name");
        const ClockRecord clock = clockOf(value);
        // Compared so that a value that is no number fails too.
        if (!(clock.endTime >= clock.startTime)) throw JsonError("it ends before it starts");
        // With a `longestClock` of 60, a saved clock from 100 to 160 passes, and one from 100 to
        // 170 is refused.
        if (!(clock.endTime - clock.startTime <= longestClock_))
            throw JsonError("it is longer than any clock of the set");
    }

    void post(SignalPath path, const Json& value, const std::string& key) override {
        bus().notify(ClockSignal(std::move(path)), clockOf(value), key);
    }

    std::function<bool(std::string_view)> isClockName_;
    double longestClock_;
};

}  // namespace

// The order of initialisation matters: the base reads `config` before it is moved from, and
// `config_` is declared before `asyncData_`, so `ClockData` is built from the filled member and
// not from the emptied parameter.
QZRealWorldClocks::QZRealWorldClocks(const CoreContext& core, TableStore& store, ClockSetConfig config)
    : GameObject(core, config.gameObjectNotifications),
      config_(std::move(config)),
      asyncData_(std::make_unique<ClockData>(core.bus, store, config_)) {}

// Defined here because the header only declares `QZAsyncData`, and the `unique_ptr` needs the
// complete type to delete it.
QZRealWorldClocks::~QZRealWorldClocks() = default;

double QZRealWorldClocks::clampElapsedFraction(double fraction) {
    return std::clamp(fraction, 0.0, 1.0);
}

// Returns a copy: a change to it reaches the set only through `setAbsoluteClock`. A null entry
// counts as no clock.
std::optional<ClockRecord> QZRealWorldClocks::getClock(std::string_view key) const {
    const Json& record = asyncData_->getLocalData(key);
    if (record.is_null()) return std::nullopt;
    return clockOf(record);
}

// A delay of 90000 set at time 1000 gives a clock from 1000 to 1090.
void QZRealWorldClocks::setClock(const std::string& key, double delay, Save when) {
    const double start = now();
    setAbsoluteClock(key, {.startTime = start, .endTime = start + delay / 1000}, when);
}

void QZRealWorldClocks::setAbsoluteClock(const std::string& key, const ClockRecord& clock, Save when) {
    const auto self = engine::sharedFrom(*this);  // a listener may let go of the set
    // Read before the write, because listeners can change the state during it. A set that was
    // already Dead was not stopped by a listener, so its change is still saved.
    const bool wasStarted = gameObject_state() != LifeState::Dead;
    asyncData_->writeLocalData(key, toJson(clock));
    // A listener that stopped the set has saved and emptied it; saving again would wipe the file.
    const bool stoppedMeanwhile = wasStarted && gameObject_state() == LifeState::Dead;
    if (when == Save::Now && !stoppedMeanwhile) saveClock();
}

void QZRealWorldClocks::clearClock(const std::string& key) {
    asyncData_->writeLocalDataAndSave(key, nullptr);
}

void QZRealWorldClocks::clearAllClocks() {
    asyncData_->clearLocalDataAndSave();
}

void QZRealWorldClocks::pauseClock(const std::string& key, std::optional<double> pauseTime, Save when) {
    auto clock = getClock(key);
    if (!clock || clock->pauseTime) return;
    // Start and end stay as they are during a pause; `resumeClock` shifts them later by the time
    // spent paused.
    clock->pauseTime = pauseTime.value_or(now());
    setAbsoluteClock(key, *clock, when);
}

void QZRealWorldClocks::resumeClock(const std::string& key, std::optional<double> resumeTime, Save when) {
    const auto clock = getClock(key);
    if (!clock || !clock->pauseTime) return;
    // A clock from 100 to 160 paused at 130 and resumed at 200 was paused for 70, so it becomes
    // 170 to 230 and still has 30 seconds left. The new record carries no pause time, which sets
    // it running again.
    const double paused = resumeTime.value_or(now()) - *clock->pauseTime;
    setAbsoluteClock(key, {.startTime = clock->startTime + paused, .endTime = clock->endTime + paused}, when);
}

void QZRealWorldClocks::scaleClockRelativeTo(const std::string& key, double scale, double anchorTime,
                                             Save when) {
    auto clock = getClock(key);
    if (!clock) return;
    // Scaling 100 to 160 by 0.5 around 130 gives 115 to 145: the length halves and the elapsed
    // fraction at the anchor stays one half. A paused clock needs no change to its pause time,
    // since that is the anchor.
    const double anchor = clock->pauseTime.value_or(anchorTime);
    clock->startTime = anchor + (clock->startTime - anchor) * scale;
    clock->endTime = anchor + (clock->endTime - anchor) * scale;
    setAbsoluteClock(key, *clock, when);
}

void QZRealWorldClocks::scaleClock(const std::string& key, double scale, Save when) {
    scaleClockRelativeTo(key, scale, now(), when);
}

void QZRealWorldClocks::translateClock(const std::string& key, double seconds, Save when) {
    auto clock = getClock(key);
    if (!clock) return;
    clock->startTime += seconds;
    clock->endTime += seconds;
    // Shifted along with both ends, so that a paused clock keeps its elapsed and remaining time.
    if (clock->pauseTime) *clock->pauseTime += seconds;
    setAbsoluteClock(key, *clock, when);
}

void QZRealWorldClocks::saveClock() {
    asyncData_->overwriteSavedData();
}

void QZRealWorldClocks::update() {
    // Holds the set through both calls, since a listener run by the first may let go of it.
    const auto self = engine::sharedFrom(*this);
    bringBackFromFuture();
    asyncData_->notifyAllCurrentData();
}

void QZRealWorldClocks::bringBackFromFuture() {
    // A clock that began, or was paused, after now was set while the wall clock was ahead. Left alone it
    // would wait out the whole jump besides its own length.
    const double time = now();
    // Collected first and changed afterwards, because `setAbsoluteClock` writes to the very data
    // this loop walks through.
    std::vector<std::pair<std::string, ClockRecord>> late;
    for (const auto& [key, record] : asyncData_->getLocalData().items()) {
        if (record.is_null()) continue;
        const ClockRecord clock = clockOf(record);
        const double since = clock.pauseTime.value_or(clock.startTime);
        if (since > time) late.emplace_back(key, clock);
    }
    if (late.empty()) return;
    const bool wasStarted = gameObject_state() != LifeState::Dead;
    for (auto& [key, clock] : late) {
        // At time 100, a clock from 150 to 210 moves back 50, to 100 to 160. One from 80 to 140
        // paused at 120 moves back 20, to 60 to 120 paused at 100, with 20 seconds left as before.
        const double back = clock.pauseTime.value_or(clock.startTime) - time;
        clock.startTime -= back;
        clock.endTime -= back;
        if (clock.pauseTime) *clock.pauseTime -= back;
        // Saving is put off so that the file is written once after the loop, not once for each
        // clock.
        setAbsoluteClock(key, clock, Save::Later);
    }
    // As in `setAbsoluteClock`: a listener that stopped the set has saved and emptied it.
    if (!(wasStarted && gameObject_state() == LifeState::Dead)) saveClock();
}

void QZRealWorldClocks::startUpdateTask(double tick) {
    startTimer(
        kUpdateTimer, tick, [this] { update(); }, kEndless);
}

void QZRealWorldClocks::onStart() {
    // The entries must be restored before the next step can examine them, and that step corrects
    // them without waiting for the first tick.
    asyncData_->restoreLocalData();
    bringBackFromFuture();
    startUpdateTask(config_.tickDelay);
}

void QZRealWorldClocks::onStop() {
    asyncData_->hibernateData();
}

double QZRealWorldClocks::now() const {
    return core().engine.clock.wallTime();
}

}  // namespace qz
