/*
 * Decides when to ask the player for feedback and keeps the outcome in one settings record.
 * Application starts and resumes, logged events and a prompt date feed the status; a check then
 * opens the feedback screen on the first condition that holds and sets the date anew. Answers
 * arrive through the interaction notification center and silence the prompts until a reset. The
 * application listener only counts a use, so a use count opens the screen when logEvent or
 * checkConditionsAndDisplay next runs.
 */
#include "qzkivolibrary/services/rating/QZRating.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/VersionCode.hpp"
#include "qzkivolibrary/services/contents/OwnStack.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/rating/QZContentFeedback.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr const char* kStatusKey = "kQZRatingStatus";
constexpr const char* kRated = "kApplicationRated";
constexpr const char* kCanceled = "kRatingCanceled";
constexpr const char* kVersion = "kRatingVersion";
constexpr const char* kEventDays = "kEventDays";
constexpr const char* kEventUses = "kEventUses";

constexpr int kFirstYear = 1900;

// Month, weekday and day of the year count from one here, where std::tm counts from zero: January
// is month 1 and Sunday is wday 1.
Json calendarRecord(double time) {
    const std::tm date = localDate(time);
    return {{"year", date.tm_year + kFirstYear},
            {"month", date.tm_mon + 1},
            {"day", date.tm_mday},
            {"hour", date.tm_hour},
            {"min", date.tm_min},
            {"sec", date.tm_sec},
            {"wday", date.tm_wday + 1},
            {"yday", date.tm_yday + 1},
            {"isdst", date.tm_isdst > 0}};
}

// Inverse of calendarRecord, from the six fields that fix the moment; wday, yday and isdst are not
// read. Year 2024 and month 3 become tm_year 124 and tm_mon 2, while a negative year is raised to
// 0 and a month below 1 to 1.
double timeOfCalendarRecord(const Json& record) {
    std::tm date{};
    date.tm_year = std::max(requiredField<int>(record, "year"), 0) - kFirstYear;
    date.tm_mon = std::max(requiredField<int>(record, "month"), 1) - 1;
    date.tm_mday = requiredField<int>(record, "day");
    date.tm_hour = requiredField<int>(record, "hour");
    date.tm_min = requiredField<int>(record, "min");
    date.tm_sec = requiredField<int>(record, "sec");
    return timeOfLocalDate(date);
}

}  // namespace

QZRating::Status QZRating::Status::parse(const Json& record) {
    Status status{.rated = fieldOr(record, kRated, false), .canceled = fieldOr(record, kCanceled, false)};
    if (const Json* version = findField(record, kVersion)) {
        // Build settings may spell the version code as a text.
        status.version =
            (version->is_string() ? decodeJson(version->get<std::string>()) : *version).get<double>();
    }
    if (const Json* date = findField(record, kEventDays)) status.promptTime = timeOfCalendarRecord(*date);
    // Any other number in the record is taken as a count, so event names need no list. The version
    // is a number too and has to be left out by name; the flags are booleans and the date is an
    // object, so neither passes is_number.
    for (const auto& [name, value] : asRecord(record).items()) {
        if (value.is_number() && name != kVersion) status.counts[name] = value.get<double>();
    }
    return status;
}

Json QZRating::Status::toJson() const {
    Json record = Json::object();
    // The counts go in first, so a fixed field written below replaces an event that has the same
    // name.
    for (const auto& [name, count] : counts) record[name] = jsonNumber(count);
    if (version || rated || canceled) record.update({{kRated, rated}, {kCanceled, canceled}});
    if (version) record[kVersion] = jsonNumber(*version);
    if (promptTime) record[kEventDays] = calendarRecord(*promptTime);
    return record;
}

QZRating::QZRating(const ServicesContext& services, QZSettingsFile& settings, QZRatingConfig config)
    : services_(services), settings_(settings), config_(std::move(config)) {
    if (auto stored = settings.readAs(kStatusKey, Status::parse)) {
        status_ = *std::move(stored);
    } else {
        store(Save::Now);
    }
    // A stored date is kept across starts. Computing it anew each time would push the prompt
    // further off with every launch.
    if (!status_.promptTime) resetDaysEvent();
    // Only a recorded version lower than this build's brings a reset: 2 under build 3 does, 3
    // under build 3 does not. A status that was neither answered nor reset has no version, so its
    // counts carry over into a newer build.
    if (status_.version && *status_.version < versionCodeOf(services.buildSettings)) reset();

    listeners_.push_back(services.engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event != engine::ApplicationEvent::Start && event != engine::ApplicationEvent::Resume) return;
        ++status_.counts[kEventUses];
        store(Save::Later);
    }));

    QZNotification& answers = services.interactions.notificationCenter();
    listeners_.push_back(answers.registerListener(kAcceptedRating, [this] { recordAnswer(&Status::rated); }));
    // Agreeing to send mail ends the prompts just as a refusal does.
    for (const auto& refusal : {kRefusedRating, kAcceptedMail, kRefusedMail, kRefusedFeedback}) {
        listeners_.push_back(answers.registerListener(refusal, [this] { cancelRate(); }));
    }
}

std::optional<std::string> QZRating::logEvent(const std::string& name, std::optional<double> value) {
    // An unknown name starts at 0, so its first log without a value gives 1. A given value
    // replaces the count and is not added to it.
    double& count = status_.counts[name];
    count = value.value_or(count + 1);
    store(Save::Later);
    return checkConditionsAndDisplay();
}

std::optional<std::string> QZRating::checkConditionsAndDisplay() {
    auto condition = conditionThatHolds();
    if (condition) {
        displayFeedbackAlert();
        resetDaysEvent();
    }
    return condition;
}

void QZRating::displayFeedbackAlert() {
    services_.feedback.pushAndStart(ownStack(services_, contentStack_));
}

void QZRating::rate() {
    if (services_.rate.rate()) recordAnswer(&Status::rated);
}

void QZRating::cancelRate() {
    recordAnswer(&Status::canceled);
}

void QZRating::reset() {
    status_.rated = false;
    status_.canceled = false;
    // Recorded although there is no answer yet: with the old version left in place, the
    // constructor would reset again at every start and lose the uses counted since.
    status_.version = versionCodeOf(services_.buildSettings);
    status_.counts.erase(kEventUses);
    for (const auto& event : config_.customEvents) status_.counts.erase(event.first);
    resetDaysEvent();
}

void QZRating::resetEvent(std::string_view name) {
    // Without a date there is no day condition, until resetDaysEvent sets one; the constructor
    // calls it at the next start.
    if (name == kEventDays) status_.promptTime.reset();
    status_.counts.erase(std::string(name));
    store(Save::Later);
}

void QZRating::resetDaysEvent() {
    status_.promptTime.reset();
    if (config_.daysToPrompt) {
        std::tm date = localDate(services_.engine.clock.wallTime());
        // The day may run past the end of the month, 30 January plus 3 days being day 33, and
        // timeOfLocalDate has to carry it over into the next month.
        date.tm_mday += *config_.daysToPrompt;
        status_.promptTime = timeOfLocalDate(date);
    }
    store(Save::Later);
}

// An answer of either kind blocks every condition. After that the date comes before the uses and
// the uses before the custom events, and only the first match is returned.
std::optional<std::string> QZRating::conditionThatHolds() const {
    if (status_.rated || status_.canceled) return std::nullopt;
    if (status_.promptTime && *status_.promptTime <= services_.engine.clock.wallTime()) return kEventDays;

    const auto standsAt = [this](std::string_view name, double value) {
        const auto count = status_.counts.find(name);
        // The count must equal the value, not merely reach it: a value of 5 prompts at 5 and no
        // longer at 6. An event that was never logged matches nothing, not even 0.
        return count != status_.counts.end() && count->second == value;
    };
    if (config_.usesToPrompt && standsAt(kEventUses, *config_.usesToPrompt)) return kEventUses;
    for (const auto& [name, values] : config_.customEvents) {
        if (std::ranges::any_of(values, std::bind_front(standsAt, name))) return name;
    }
    return std::nullopt;
}

// Sets the flag that the member pointer selects and leaves the other as it is. The version stored
// beside it ties the answer to this build, which lets the constructor drop it under a newer one.
void QZRating::recordAnswer(bool Status::*answer) {
    status_.*answer = true;
    status_.version = versionCodeOf(services_.buildSettings);
    store(Save::Now);
}

void QZRating::store(Save when) {
    settings_.write(kStatusKey, status_.toJson(), when);
}

}  // namespace qz
