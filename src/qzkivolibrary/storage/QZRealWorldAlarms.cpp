#include "qzkivolibrary/storage/QZRealWorldAlarms.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

using Alarm = QZRealWorldAlarms::Alarm;

Json toJson(const std::vector<Alarm>& schedule) {
    Json list = Json::array();
    for (const Alarm& alarm : schedule) {
        Json record = {{"time", jsonNumber(alarm.time)}};
        std::visit([&record](const auto& notification) { record["notification"] = notification; },
                   alarm.notification);
        if (alarm.setAt) record["setAt"] = jsonNumber(*alarm.setAt);
        list.push_back(std::move(record));
    }
    return list;
}

AlarmNotification notificationOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    SignalPath path;
    for (const Json& word : asList(value)) {
        if (word.is_number_integer()) {
            path.push_back(std::to_string(word.get<std::int64_t>()));
        } else if (word.is_string()) {
            path.push_back(word.get<std::string>());
        } else {
            throw JsonError("a word of a notification is neither a text nor a whole number");
        }
    }
    if (path.empty()) throw JsonError("an alarm has no notification");
    return path;
}

std::vector<Alarm> scheduleOf(const Json& table, double now) {
    std::vector<Alarm> schedule;
    for (const Json& record : asList(table)) {
        const Json* notification = findField(record, "notification");
        if (notification == nullptr) throw JsonError("an alarm has no notification");
        const double time = requiredField<double>(record, "time");
        schedule.push_back({.notification = notificationOf(*notification),
                            .time = time,
                            .setAt = optionalField<double>(record, "setAt"),
                            .pastWhenAdded = time <= now});
    }
    std::ranges::stable_sort(schedule, {}, &Alarm::time);
    return schedule;
}

}  // namespace

QZRealWorldAlarms::QZRealWorldAlarms(const CoreContext& core, TableStore& store, AlarmSetConfig config)
    : GameObject(core, config.gameObjectNotifications), store_(store), config_(std::move(config)) {}

void QZRealWorldAlarms::newAbsoluteAlarm(const AlarmNotification& notification, double time) {
    const double current = now();
    const auto place = std::ranges::upper_bound(schedule_, time, {}, &Alarm::time);
    schedule_.insert(
        place,
        {.notification = notification, .time = time, .setAt = current, .pastWhenAdded = time <= current});
    arm();
    save();
}

void QZRealWorldAlarms::newAlarm(const AlarmNotification& notification, double delayMs) {
    newAbsoluteAlarm(notification, now() + delayMs / 1000);
}

void QZRealWorldAlarms::cleanAlarmsOfUpTo(const AlarmNotification& notification, double upTo) {
    std::erase_if(schedule_, [&](const Alarm& alarm) {
        return alarm.notification == notification && alarm.time < upTo;
    });
    arm();
    save();
}

void QZRealWorldAlarms::cleanAlarmsOf(const AlarmNotification& notification) {
    cleanAlarmsOfUpTo(notification, now());
}

void QZRealWorldAlarms::cancelAllAlarmsOf(const AlarmNotification& notification) {
    cleanAlarmsOfUpTo(notification, kForever);
}

void QZRealWorldAlarms::cancelAllAlarms() {
    schedule_.clear();
    stopTimer(kAlarmTimer);
    skippedTime_.reset();  // a stale one would make the next alarm late by the whole gap
    save();
}

void QZRealWorldAlarms::notifyPastAlarmsOf(const AlarmNotification& notification) {
    const double until = now();
    std::vector<Alarm> due;
    for (const Alarm& alarm : schedule_) {
        if (alarm.notification == notification && alarm.time <= until) due.push_back(alarm);
    }
    for (const Alarm& alarm : due) post(alarm);
}

void QZRealWorldAlarms::save() {
    store_.write(toJson(schedule_), {config_.filename});
}

void QZRealWorldAlarms::load() {
    const double loadedAt = now();
    schedule_ =
        store_.readAs({config_.filename}, [&](const Json& table) { return scheduleOf(table, loadedAt); })
            .value_or(std::vector<Alarm>{});
    const bool broughtBack = bringBackAlarmsSetAfter(loadedAt);
    arm();
    if (broughtBack) save();
}

void QZRealWorldAlarms::onStart() {
    skippedTime_.reset();
    lastSeen_ = now();
    keepUntilStop(core().engine.onEnterFrame.listen([this](double /*timeMs*/) { watchWallClock(); }));
    keepUntilStop(core().engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Resume) onApplicationResumed();
    }));
    load();
}

void QZRealWorldAlarms::onStop() {
    save();
    skippedTime_.reset();
}

double QZRealWorldAlarms::now() const {
    return core().engine.clock.wallTime();
}

// Keeps the wait of each alarm set while the clock was ahead: it is counted again from now.
bool QZRealWorldAlarms::bringBackAlarmsSetAfter(double current) {
    bool moved = false;
    for (Alarm& alarm : schedule_) {
        if (!alarm.setAt || *alarm.setAt <= current) continue;
        alarm.time -= *alarm.setAt - current;
        alarm.setAt = current;
        moved = true;
    }
    if (moved) std::ranges::stable_sort(schedule_, {}, &Alarm::time);
    return moved;
}

void QZRealWorldAlarms::watchWallClock() {
    const double current = now();
    // A clock put back to exactly the last reading has still gone back from whatever it read in between.
    const bool wentBack = current <= lastSeen_;
    lastSeen_ = current;
    if (!wentBack || !bringBackAlarmsSetAfter(current)) return;
    // The armed alarm may have moved, and others before it.
    stopTimer(kAlarmTimer);
    skippedTime_.reset();
    arm();
    save();
}

// Timers count frame time, which stands still while the application is suspended: the alarm armed before
// the suspension is due by the wall clock, and arming again from it posts what came due at once.
void QZRealWorldAlarms::onApplicationResumed() {
    watchWallClock();
    arm();
}

// The next alarm follows the reference, unless the armed one has passed unfired: then nothing from it on is
// skipped. Its delay counts from now, so that a late firing does not make the next one late too.
void QZRealWorldAlarms::arm(std::optional<double> reference) {
    const double current = now();
    const double from = reference.value_or(current);
    const double pending = skippedTime_.value_or(kForever);
    const auto next = std::ranges::find_if(schedule_, [&](const Alarm& alarm) {
        if (alarm.pastWhenAdded) return false;
        return from < pending ? alarm.time > from : alarm.time >= pending;
    });
    if (next == schedule_.end()) {
        if (!hasTimer(kAlarmTimer)) skippedTime_.reset();
        return;
    }
    const double time = next->time;
    startTimer(kAlarmTimer, std::max(0.0, (time - current) * 1000), [this, time] { fire(time); });
    skippedTime_ = time;
}

void QZRealWorldAlarms::fire(double armedTime) {
    skippedTime_.reset();
    const double until = now();
    std::vector<Alarm> due;
    for (const Alarm& alarm : schedule_) {
        if (!alarm.pastWhenAdded && armedTime <= alarm.time && alarm.time <= until) due.push_back(alarm);
    }
    for (const Alarm& alarm : due) post(alarm);
    arm(due.empty() ? std::nullopt : std::optional(due.back().time));
}

void QZRealWorldAlarms::post(const Alarm& alarm) {
    // On the bus a word is the path of that one word.
    const auto* word = std::get_if<std::string>(&alarm.notification);
    SignalPath path = word ? SignalPath{*word} : std::get<SignalPath>(alarm.notification);
    core().bus.notify(AlarmSignal(std::move(path)), alarm.time);
}

}  // namespace qz
