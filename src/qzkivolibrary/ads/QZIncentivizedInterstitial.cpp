/*
 * Keeps rewarded videos in stock and plays one on request, answering the caller once. Networks put
 * videos into the storage and withdraw them through two callbacks; the storage's own events
 * announce availability and trigger refills. `setup` must follow the networks' registration, as it
 * builds the ordering that filling, choosing and showing rely on. A showing passes the refusal
 * checks, picks a video by network order and plays it, and its end is logged before the caller
 * hears the result.
 */
#include "qzkivolibrary/ads/QZIncentivizedInterstitial.hpp"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdObjectLoader.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/ads/QZInterstitial.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {
namespace {

constexpr AdType kType = AdType::IncentivizedInterstitial;
constexpr auto kDebugNetwork = "dummyIncentivizedInterstitial";

constexpr double kTimeToTryNext = 30'000;
constexpr double kPrepareTimeLimit = 240'000;
constexpr double kOnScreenLimit = 60'000;
constexpr double kRefusalDelay = 10;

}  // namespace

QZIncentivizedInterstitial::QZIncentivizedInterstitial(const AdsContext& context,
                                                       QZInterstitial& interstitials)
    : context_(context), interstitials_(interstitials) {
    const auto onAdd = [this](const AdObjectPtr&) {
        // Announced once per stock: a second video added while one is stored stays silent, and the
        // flag is cleared when the storage runs empty.
        if (!std::exchange(announced_, true)) context_.bus.notify(kQZAdsIncentivizedInterstitialLoaded);
    };
    const auto onRemove = [this](const AdObjectPtr&) {
        if (!storage_.isEmpty()) return;
        announced_ = false;
        // Refilling waits for the next frame, so it does not run inside the storage's removal
        // event.
        fillSoon();
        context_.bus.notify(kQZAdsIncentivizedInterstitialUnavailable);
    };
    storage_.onAdd.listen(onAdd).detach();
    storage_.onRemove.listen(onRemove).detach();
}

void QZIncentivizedInterstitial::enableDebugMode() {
    debugMode_ = true;
    addNetwork({.name = kDebugNetwork,
                .type = kType,
                .configuration = {.weight = 100, .backfillPriority = kDefaultBackfillPriority}});
}

void QZIncentivizedInterstitial::addNetwork(const NetworkEntry& entry) {
    if (debugMode_ && entry.name != kDebugNetwork) return;
    const auto available = [this, name = entry.name](const AdObjectPtr& video) {
        // Set before storing, because `play` dereferences the video's network.
        video->network = context_.networks.getInstance(name);
        storage_.add(video);
    };
    const auto invalidate = [this](const AdObjectPtr& video) { storage_.remove(video); };
    context_.networks.initializeNetwork(
        entry, {.incentivizedInterstitial = AdCallbacks::IncentivizedInterstitial{available, invalidate}});
}

void QZIncentivizedInterstitial::setup() {
    NetworkList networks;
    // The ordering works on the networks initialized at this moment; one added later is not in its
    // list.
    for (const auto& [name, network] : context_.networks.getInitializedNetworkOfType(kType)) {
        networks.push_back(network);
    }
    ordering_.emplace(context_.engine.random, kType, "IncentivizedScreen", networks);
    fill();
}

void QZIncentivizedInterstitial::fill() {
    // One loading round at a time, and none during a video; `onVideoEnded` asks again once the
    // screen is free.
    if (!ordering_ || loading_ || isOnScreen()) return;
    const NetworkList& networks = ordering_->generateNewOrderedNetworkList();
    if (networks.empty()) {
        qz::print("QZAds :: WARNING :: No networks configured for {}", adTypeName(kType));
        return;
    }
    // Set before the call, so that a loader that finishes at once can clear it and is not
    // overruled afterwards.
    loading_ = true;
    // Videos enter the storage through `available` alone, since networks also prepare them unasked.
    const AdObjectLoader loader{.networkType = kType,
                                .timeToTryNext = kTimeToTryNext,
                                .prepareTimeLimit = kPrepareTimeLimit,
                                .prepareAdObject = &AdNetwork::prepareIncentivizedInterstitial};
    loader.prepareNetwork(context_, networks, [this](bool, const AdObjectPtr&) { loading_ = false; });
}

void QZIncentivizedInterstitial::fillSoon() {
    context_.timers.nextFrame([this] { fill(); });
}

bool QZIncentivizedInterstitial::hasOfferAvailable() const {
    return ordering_ && std::ranges::any_of(ordering_->networks(), [&](const AdNetwork* network) {
               // A stored video is not enough; the ordering must also allow its network at this
               // moment.
               return ordering_->canBeChosen(*network) && storage_.findForNetwork(*network);
           });
}

void QZIncentivizedInterstitial::showIncentivizedInterstitial(AdNetwork::Answer callback) {
    // Must come before `chooseVideo`, which uses the ordering without testing that it exists.
    if (const auto reason = refusal(); !reason.empty()) {
        qz::print("QZAds :: WARNING :: {}, ignoring call", reason);
        refuse(std::move(callback));
    } else if (const AdObjectPtr video = chooseVideo()) {
        play(video, std::move(callback));
    } else {
        refuse(std::move(callback));
    }
}

std::string_view QZIncentivizedInterstitial::refusal() const {
    if (isOnScreen()) return "Incentivized interstitial currently on screen";
    if (interstitials_.isOnScreen()) return "Interstitial currently on screen";
    if (!ordering_) return "Incentivzed interstitial not configured";
    return {};
}

void QZIncentivizedInterstitial::refuse(AdNetwork::Answer callback) {
    // The refusal is answered from a timer, so the caller is not called back while still inside
    // its own request.
    context_.timers.after(kRefusalDelay, [callback = std::move(callback)] { callback(false); });
}

AdObjectPtr QZIncentivizedInterstitial::chooseVideo() const {
    // The filter leaves networks that hold a video, in the order generated for this showing; the
    // first one wins.
    const NetworkList holders = ordering_->generateOrderedNetworkListWithOnly(
        [&](const AdNetwork& network) { return storage_.findForNetwork(network) != nullptr; });
    return holders.empty() ? nullptr : storage_.findForNetwork(*holders.front());
}

void QZIncentivizedInterstitial::play(const AdObjectPtr& video, AdNetwork::Answer callback) {
    AdNetwork& network = *video->network;
    // An interstitial requested earlier must not appear on top of the video or right after it.
    interstitials_.ignorePendingInterstitial();
    if (context_.configQZ.debug) qz::print("QZAds :: Will show video for network: {}", network.name());
    // The callback is empty because the handle is what counts: it is reset when the video ends or
    // fails to start, and the limit covers a network that reports neither.
    onScreen_ = context_.timers.start(kOnScreenLimit, [] {});

    // The caller pays a reward for each answer, so it gets one whatever the network does.
    const auto unanswered = std::make_shared<AdNetwork::Answer>(std::move(callback));
    const auto onEnd = [this, &network, unanswered](bool completed) {
        // The answer is moved out of shared storage, so a network that reports true and then false
        // pays out once, with true; the second report finds nothing and returns.
        const auto answer = std::exchange(*unanswered, nullptr);
        if (!answer) return;
        // Runs before the answer, so the screen is already marked free if the callback asks for
        // another video.
        onVideoEnded(network, completed);
        answer(completed);
    };
    if (safeCall(context_.errors, [&] { network.showIncentivizedInterstitial(video, onEnd); })) return;
    onScreen_.reset();
    // Empty if the network had answered before its call failed; otherwise the caller gets its
    // false here.
    if (*unanswered) refuse(std::exchange(*unanswered, nullptr));
    // A video that could not be started leaves the stock, so the next request does not pick it
    // again.
    storage_.remove(video);
}

void QZIncentivizedInterstitial::onVideoEnded(const AdNetwork& network, bool completed) {
    // Videos stopped early are logged too, with `view_complete` false. The order number is raised
    // before use, so the first one logged by this object adds 1 to the starting count.
    context_.analytics.logEvent("qz_ads_impression", {{"qz_ad_network", network.name()},
                                                      {"qz_ad_type", adTypeName(kType)},
                                                      {"qz_ad_session_order", ++sessionImpressions_},
                                                      {"view_complete", completed}});
    onScreen_.reset();
    // Filling was refused while the video was on screen, so it is tried again now.
    fillSoon();
}

}  // namespace qz
