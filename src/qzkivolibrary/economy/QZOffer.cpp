/*
 * Runs a timed offer: starts it when its conditions and triggers hold, follows its clock, and ends
 * it on expiry, on a failed condition or on a purchase. Clock ticks reach `onTick`, which stops
 * the offer or passes the elapsed time to `update`; a call of `update` without a time decides
 * whether to start or stop. The last version, the last stop and the purchases are kept under the
 * offer's id in a file with one entry per offer. Times are wall-clock seconds, the configuration
 * counts in hours, and the clocks are set in milliseconds.
 */
#include "qzkivolibrary/economy/QZOffer.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"

namespace qz {
namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kMsPerHour = 3'600'000;

// The type is kept and takes part in comparisons: the number 2 and the text "2" are different
// versions.
OfferVersion versionOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw JsonError("a version is neither a number nor a text");
}

Json encode(const OfferVersion& version) {
    return std::visit([](const auto& held) { return Json(held); }, version);
}

// Missing fields stay empty, which later reads as never offered. A history entry without a version
// throws, and since the result is assigned only on return, `save_` then keeps its empty state.
OfferSave parseSave(const Json& record) {
    OfferSave save;
    if (const Json* version = findField(record, "lastVersionOffered"))
        save.lastVersionOffered = versionOf(*version);
    save.lastTimeOffered = optionalField<double>(record, "lastTimeOffered");
    for (const Json& entry : asList(listField(record, "purchaseHistory"))) {
        save.purchaseHistory.push_back(versionOf(asRecord(entry).value("version", Json())));
    }
    return save;
}

Json encodeSave(const OfferSave& save) {
    Json record = Json::object();
    if (save.lastVersionOffered) record["lastVersionOffered"] = encode(*save.lastVersionOffered);
    if (save.lastTimeOffered) record["lastTimeOffered"] = jsonNumber(*save.lastTimeOffered);
    if (!save.purchaseHistory.empty()) {
        Json& history = record["purchaseHistory"] = Json::array();
        for (const OfferVersion& version : save.purchaseHistory)
            history.push_back({{"version", encode(version)}});
    }
    return record;
}

// An empty list holds, so an offer without conditions is never stopped by them, and one without
// triggers needs none to start.
bool allHold(const std::vector<OfferConfig::Predicate>& predicates, const QZOffer& offer) {
    return std::ranges::all_of(predicates, [&](const auto& predicate) { return predicate(offer); });
}

}  // namespace

QZOffer::QZOffer(const CoreContext& core, Params params)
    : GameObject(core),
      clocks_(params.clocks),
      shop_(params.shop),
      store_(params.store),
      saveFile_(std::move(params.saveFile)),
      offerId_(std::move(params.offerId)),
      config_(std::move(params.config)),
      clockSignal_(std::move(params.clockSignal)) {
    // The file holds the entries of other offers as well; just the one under this id is parsed.
    store_.readEntries(saveFile_, [this](const std::string& key, const Json& record) {
        if (key == offerId_) save_ = parseSave(record);
    });
    bringBackLastTimeOffered();
}

void QZOffer::onStart() {
    listenUntilStop(clockSignal_ / offerId_, [this](const ClockRecord& clock) { onTick(clock); });
    listenUntilStop(kNotificationDidBuy, [this](const Product& product) { onDidBuy(product); });
}

// `elapsedSeconds` is given by a tick, which proves that the clock runs; that is why the second
// branch may set `active_` even if this object did not start the run. The order matters: a failed
// condition stops an active offer before its tick is used.
void QZOffer::update(std::optional<double> elapsedSeconds) {
    const bool conditions = allHold(config_.conditions, *this);
    const bool triggers = allHold(config_.triggers, *this);
    if (!conditions && active_) {
        stopOffer();
    } else if (elapsedSeconds) {
        active_ = true;
        if (config_.discount) {
            // With a discount of 2 hours and 1800 s elapsed, 7,200,000 - 1,800,000 leaves
            // 5,400,000 ms.
            const double remaining = config_.discount->duration * kMsPerHour - *elapsedSeconds * 1000;
            discountActive_ = remaining > 0;
            discountRemainingTime_ = discountActive_ ? std::optional(remaining) : std::nullopt;
        }
    } else if (triggers && conditions && !active_) {
        bringBackLastTimeOffered();
        // An offer never made has no last version, which differs from any configured one, so it
        // starts without waiting for the delay.
        const bool newVersion = save_.lastVersionOffered != config_.version;
        // The delay counts from the last stop: with 24 hours and a stop at 1,000,000 s, the offer
        // may start again from 1,086,400 s.
        if (newVersion || config_.delay * kSecondsPerHour <= now() - save_.lastTimeOffered.value_or(0)) {
            startOffer();
        }
    }
    core().bus.notify(kQZOfferUpdatedNotification, offerId_);
}

void QZOffer::startOffer() {
    // The reference keeps this offer alive to the end of the method, even if a listener or the
    // callback lets go of it.
    const auto self = engine::sharedFrom(*this);
    // Set before the clock, so that a listener who calls `update` during the first tick finds the
    // offer active and does not start it a second time.
    active_ = true;
    // The set announces the new clock at once, so the first tick runs here.
    clocks_.setClock(offerId_, config_.duration * kMsPerHour);
    save_.lastVersionOffered = config_.version;
    save();
    if (config_.onStart) config_.onStart(*this);
}

void QZOffer::stopOffer() {
    const auto self = engine::sharedFrom(*this);
    // Cleared before the clock and the callback, so that an `update` from either does not stop the
    // offer again.
    active_ = false;
    clocks_.clearClock(offerId_);
    // The delay until the next run begins here, not at the start of the run.
    save_.lastTimeOffered = now();
    save();
    if (config_.onStop) config_.onStop(*this);
}

void QZOffer::buy() {
    // Conditions and triggers are checked again before the product is picked. The discount changes
    // only with a tick, such as the one that a start causes.
    update();
    shop_.buy(getOfferedProduct());
}

std::optional<DiscountState> QZOffer::getDiscount() const {
    if (!config_.discount) return std::nullopt;
    return DiscountState{config_.discount->value, config_.discount->product, discountActive_,
                         discountRemainingTime_};
}

const ProductPtr& QZOffer::getOfferedProduct() const {
    return discountActive_ && config_.discount ? config_.discount->product : config_.product;
}

std::optional<OfferVersion> QZOffer::getLastVersionPurchased() const {
    if (save_.purchaseHistory.empty()) return std::nullopt;
    return save_.purchaseHistory.back();
}

void QZOffer::onTick(const ClockRecord& clock) {
    const ClockValues values = clocks_.getValuesOf(clock);
    // An example of the branch below: a run from 1000 to 4600 seen at 400 is moved to 400 and
    // 4000, and still lasts 3600 s.
    if (values.startTime > values.currentTime) {
        // The run began while the wall clock was ahead, and it has been set back since: the run starts again
        // from now, so that it lasts no longer than its duration. Setting the clock announces it, which ticks
        // this offer with the clock brought back.
        clocks_.setAbsoluteClock(offerId_,
                                 {.startTime = values.currentTime,
                                  .endTime = values.currentTime + (values.endTime - values.startTime)});
        // The nested tick has already done the work with the new times; going on would use the old
        // ones.
        return;
    }
    if (QZRealWorldClocks::clampElapsedFraction(values.elapsedFraction) >= 1) {
        stopOffer();
    } else {
        update(values.currentTime - values.startTime);
    }
    remainingSeconds_ = values.endTime - values.currentTime;
}

void QZOffer::onDidBuy(const Product& product) {
    // A catalogue may hand out a new record for each look-up: a product is known by its name.
    const auto named = [&product](const ProductPtr& offered) {
        return offered && offered->name == product.name;
    };
    // Either product ends the offer, at whichever price it was bought and whether or not the
    // purchase went through `buy`.
    const bool ours = named(config_.product) || (config_.discount && named(config_.discount->product));
    if (!ours) return;
    const auto self = engine::sharedFrom(*this);
    clocks_.clearClock(offerId_);
    active_ = false;
    // `getLastVersionPurchased` answers this entry from now on, so a condition can keep a version
    // from being offered again after its purchase.
    save_.purchaseHistory.push_back(config_.version);
    save();
    if (config_.onDidBuy) config_.onDidBuy(*this);
}

// A run that stopped while the wall clock was ahead would keep the offer away for longer than its delay once
// the clock is set back: its stop counts as now.
void QZOffer::bringBackLastTimeOffered() {
    // Nothing is written in the usual case. With a stop at 5000 and the clock now at 2000, the
    // stop becomes 2000; otherwise the delay would run from 5000.
    if (!save_.lastTimeOffered || *save_.lastTimeOffered <= now()) return;
    save_.lastTimeOffered = now();
    save();
}

void QZOffer::save() {
    // The file is read afresh for each save, because other offers may have written their entries
    // since; writing an older copy would undo them. A file whose top level is no object is
    // replaced.
    Json table = store_.read(saveFile_).value_or(Json::object());
    if (!table.is_object()) table = Json::object();
    table[offerId_] = encodeSave(save_);
    store_.write(table, saveFile_);
}

// Whole seconds, so the stored times carry no fraction.
double QZOffer::now() const {
    return std::floor(core().engine.clock.wallTime());
}

}  // namespace qz
