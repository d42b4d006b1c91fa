/*
 * Runs banner requests one at a time through open, answered and closed. Each request hands its
 * network an answer callback holding a weak reference, so an answer that comes after the request
 * has closed can be told apart. Success starts the replacement timer; failure moves on to the
 * queued request or, without one, to a backfill network. Hiding does not close an open request but
 * marks it canceled, and its answer or time-out closes it later.
 */
#include "qzkivolibrary/ads/QZBanner.hpp"

#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {
namespace {

constexpr AdType kType = AdType::Banner;
constexpr auto kDebugNetwork = "dummyBanner";

constexpr double kLoadTimeOut = 15'000;
constexpr double kFailureDelay = 1;

}  // namespace

void QZBanner::enableDebugMode() {
    debugMode_ = true;
    context_.networks.initializeNetwork(
        {.name = kDebugNetwork, .type = kType, .configuration = {.weight = 100, .backfillPriority = 1}}, {});
}

void QZBanner::addNetwork(const NetworkEntry& entry) {
    if (debugMode_) return;
    const auto blockUI = [this] {
        // Stops the replacement timer, so no new banner is requested while the UI is blocked; the
        // next successful request starts it again.
        cycle_.reset();
        context_.bus.notify(kQZWillBlockUI);
    };
    context_.networks.initializeNetwork(entry, {.banner = AdCallbacks::Banner{blockUI}});
}

void QZBanner::showBanner(const std::optional<std::string>& networkName) {
    std::string name = networkName ? *networkName : context_.networks.drawByWeight(kType).value_or("");
    if (open_) {
        // Overwrites an earlier waiting name, so after requests for A, B and C with A open, C
        // follows A.
        queued_ = std::move(name);
        return;
    }
    current_ = debugMode_ ? kDebugNetwork : std::move(name);
    // This also catches the empty name left by a draw that found no network.
    if (!context_.networks.isInitializedForType(current_, kType)) {
        qz::print(
            "QZAds :: Warning : Trying to display banner from unavailable network or no network enabled");
        return;
    }

    open_ = std::make_shared<Request>();
    const auto answer = std::bind_front(&QZBanner::onAnswer, this, RequestRef(open_));
    // A silent network is treated like one that reported failure, so the queue and backfill still
    // move on.
    open_->timeOut = context_.timers.start(kLoadTimeOut, [answer] { answer(false); });
    active_ = context_.networks.getInitializedNetworkOfType(kType).at(current_);
    if (!safeCall(context_.errors, [&] { active_->showBanner(position_, anchor_, answer); })) answer(false);
}

void QZBanner::hideBanner() {
    // The request stays open because the network may still deliver; until it answers, further
    // requests are queued.
    if (open_) open_->canceled = true;
    cycle_.reset();
    queued_.reset();
    if (AdNetwork* network = std::exchange(active_, nullptr)) {
        safeCall(context_.errors, [&] { network->hideBanner(); });
    }
}

std::optional<std::string> QZBanner::hideKeepingQueued() {
    // Taken out first, because `hideBanner` clears the queue.
    auto queued = std::move(queued_);
    hideBanner();
    return queued;
}

void QZBanner::onAnswer(const RequestRef& request, bool success) {
    if (!request.expired()) open_->timeOut.reset();
    if (success) {
        onSuccess(request);
    } else {
        // Failure is handled from a timer, since a network may answer from inside its own
        // `showBanner` call, before `safeCall` has returned there.
        context_.timers.after(kFailureDelay, [this, request] { onFailure(request); });
    }
}

void QZBanner::onSuccess(const RequestRef& request) {
    triedBackfill_.clear();
    if (request.expired()) {
        qz::print("QZBanner :: Warning :: Somehow reached an unreachable state (late response)");
    } else if (std::exchange(open_, nullptr)->canceled) {
        // The banner arrived after it was hidden, so it is taken down again before the waiting
        // request starts.
        if (const auto queued = hideKeepingQueued()) showBanner(queued);
    } else if (settings_.cyclingPeriod > 0) {
        // The period is scaled by 1000 for the timer: 30 becomes 30'000. Showing without a name
        // draws a network afresh each time.
        cycle_ = context_.timers.start(settings_.cyclingPeriod * 1000, [this] {
            hideBanner();
            showBanner();
        });
    }
}

void QZBanner::onFailure(const RequestRef& request) {
    if (request.expired()) {
        hideBanner();
        return;
    }
    const bool canceled = std::exchange(open_, nullptr)->canceled;
    if (const auto queued = hideKeepingQueued()) {
        showBanner(queued);
    } else if (!canceled) {
        backfill();
    }
}

void QZBanner::backfill() {
    std::optional<std::string> next;
    double lowest = 0;
    for (const auto& [name, network] : context_.networks.getInitializedNetworkOfType(kType)) {
        const double priority = network->backfillPriority(kType);
        // The network that just failed, those already tried and those without a positive priority
        // are passed over. Among priorities 2, 1 and 0, the 1 goes first and the 0 is not used.
        if (name == current_ || triedBackfill_.contains(name) || priority <= 0) continue;
        if (!next || priority < lowest) {
            next = name;
            lowest = priority;
        }
    }
    if (!next) {
        // The round is exhausted; clearing the set lets a later failure start a new one.
        triedBackfill_.clear();
        return;
    }
    triedBackfill_.insert(*next);
    showBanner(next);
}

}  // namespace qz
