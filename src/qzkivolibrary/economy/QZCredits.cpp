/*
 * Keeps the credit balances in a map, loads them once and writes them back as one JSON object.
 * Additions and removals go through `change` to `setCredits`, which stores the value, saves if
 * `savesNow` allows it, and then posts the signal. While a hold is kept, `savesNow` only notes
 * that a save is due, and the last `release` makes it. The configuration fills in names that the
 * file did not supply.
 */
#include "qzkivolibrary/economy/QZCredits.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

/// Above this, a double no longer holds every whole number, and a count would drift.
constexpr double kHighestBalance = 9007199254740992.0;  // 2^53

/// A whole number from 0 up, or a text that reads as one. Every credit is a count: a balance that is
/// negative, fractional or too large for one can only be damage.
double balanceOf(const Json& stored) {
    // A balance stored as text is decoded as JSON first, so "12" in quotes reads as 12.
    const auto number =
        stored.is_string() ? tryDecodeJson(stored.get_ref<const std::string&>()) : std::make_optional(stored);
    if (!number || !number->is_number()) throw JsonError("not a number");
    const double balance = number->get<double>();
    if (!std::isfinite(balance) || balance < 0 || balance > kHighestBalance || std::floor(balance) != balance)
        throw JsonError(fmt::format("{} is not a count", encodeJson(*number)));
    return balance;
}

}  // namespace

QZCredits::QZCredits(const CoreContext& core, TableStore& store, std::optional<QZCreditsConfig> config,
                     const Balances& highest)
    : core_(core),
      store_(store),
      config_(std::move(config)),
      saveOnLeaving_(core.engine, [this] { saveCredits(); }) {
    store_.readEntries({std::string(kFileName)}, [&](const std::string& name, const Json& stored) {
        // A damaged name would otherwise hide its balance and give the credit its starting value.
        if (config_ && !config_->contains(name)) throw JsonError("no credit of that name is configured");
        const double balance = balanceOf(stored);
        if (const auto limit = highest.find(name); limit != highest.end() && balance > limit->second)
            throw JsonError(fmt::format("{} is above the highest, {}", balance, limit->second));
        balances_.insert_or_assign(name, balance);
    });
    // This must follow the reading: `init` fills gaps, and it saves, so running it earlier would
    // overwrite the file with the starting values.
    init();
}

void QZCredits::init() {
    if (!config_) return print("WARNING : QZCredits : init - QZCreditsConfig not found!");
    // `insert` leaves existing entries alone: a stored balance of 0 stays 0 and is not raised to
    // the starting value again.
    balances_.insert(config_->begin(), config_->end());
    saveCredits();
}

double QZCredits::getCredits(std::string_view name) const {
    const auto entry = balances_.find(name);
    return entry == balances_.end() ? 0 : entry->second;
}

void QZCredits::setCredits(std::string_view name, double value, Save when) {
    check(std::isfinite(value), "ERROR : QZCredits : setCredits - {} cannot be {}", name, value);
    // The record is filled before the map changes, or `previousValue` would already be the new
    // value. `savesNow` is asked once, since asking also notes a held change.
    const CreditChange change{.name = std::string(name),
                              .previousValue = getCredits(name),
                              .newValue = value,
                              .saved = savesNow(when)};
    balances_[change.name] = value;
    if (change.saved) saveCredits();
    // Listeners run last, so one that asks for the balance gets the new value.
    core_.bus.notify(kCreditsChanged / name, change);
}

double QZCredits::addCredits(std::string_view name, double quantity, Save when) {
    return change(std::string(name), quantity, quantity, when);
}

double QZCredits::removeCredits(std::string_view name, double quantity, Save when) {
    return change(std::string(name), -quantity, quantity, when);
}

// The name then reads as 0, but if it is configured, the next `init` gives it its starting value
// again. Set it to 0 instead to keep it empty.
void QZCredits::deleteCredits(std::string_view name, Save when) {
    balances_.erase(std::string(name));
    if (savesNow(when)) saveCredits();
}

void QZCredits::saveCredits() {
    // The whole map is written, so any save also covers the changes that were waiting, and
    // `release` need not write again.
    unsaved_ = false;
    store_.write(Json(balances_), {std::string(kFileName)});
}

// `Save::Later` wins over a hold and is not noted: such a change waits for the next save, whatever
// causes it.
bool QZCredits::savesNow(Save when) {
    if (when == Save::Later) return false;
    if (holds_ == 0) return true;
    unsaved_ = true;
    return false;
}

// Holds nest: with two kept, the first to go lowers the count to 1 and writes nothing.
void QZCredits::release() {
    if (--holds_ == 0 && unsaved_) saveCredits();
}

// `difference` carries the sign and `loggedQuantity` does not. Removing 2 from 5 passes -2 and 2:
// the balance becomes 3, and analytics gets a current value of 5, the one before the change, and a
// delta of 2.
double QZCredits::change(const std::string& name, double difference, double loggedQuantity, Save when) {
    const double current = getCredits(name);
    setCredits(name, current + difference, when);
    if (logChanges_) {
        core_.analytics.logEvent("qz_credits_changed", {{"credit_name", name},
                                                        {"current_" + name, jsonNumber(current)},
                                                        {"delta_" + name, jsonNumber(loggedQuantity)}});
    }
    return current + difference;
}

}  // namespace qz
