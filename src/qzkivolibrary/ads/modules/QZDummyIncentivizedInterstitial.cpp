/*
 * Plays a pretend rewarded video with the timing of a real one. A prepare waits for a timer that
 * stands for the download, the finished object is stored and announced, and showing it uses it up
 * and starts a VideoView. When the view stops, it passes on whether the countdown had run out, and
 * with auto caching on the next download begins before the caller hears the answer.
 */
#include "qzkivolibrary/ads/modules/QZDummyIncentivizedInterstitial.hpp"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/DummyAdView.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"

namespace qz {
namespace {

constexpr double kDefaultDownloadDelay = 2000;
constexpr int kVideoSeconds = 5;

class VideoView final : public DummyAdView {
public:
    // The text needs no null check later, as the countdown is made here, before any tick can run.
    VideoView(const AdsContext& context, AdNetwork::Answer onEnd)
        : DummyAdView(context), onEnd_(std::move(onEnd)) {
        const engine::Vec2 center = context.screen.center();
        addDummyText(*this, {.text = "Dummy Interstitial Video", .fontSize = 30}, {center.x, center.y - 20});
        countdown_ =
            addDummyText(*this, {.text = countdownText(), .fontSize = 20}, {center.x, center.y + 20});
    }

private:
    void onStart() override {
        DummyAdView::onStart();
        context().bus.notify(kQZWillBlockUI);
        context().bus.notify(kQZAdsWillStartVideo);
        // Slides in from one screen width to the right.
        transitionFrom(*this, {.x = context().screen.screenWidth}, {.time = 250});
        const auto tick = [this] {
            --secondsLeft_;
            countdown_->setText(countdownText());
        };
        // Five ticks, one second apart, take the count from 5 to 0, and the last one changes the
        // text to the thanks. A view stopped after three has 2 left and is not watched.
        startTimer(1000, tick, kVideoSeconds);
    }

    void onStop() override {
        DummyAdView::onStop();
        // The result is worked out now and the callback moved out, so the next frame does not need
        // the view. The stop signal below therefore goes out before the answer.
        context().timers.nextFrame([onEnd = std::move(onEnd_), watched = isWatched()] { onEnd(watched); });
        context().bus.notify(kQZAdsDidStopVideo);
    }

    [[nodiscard]] bool isWatched() const { return secondsLeft_ <= 0; }
    [[nodiscard]] std::string countdownText() const {
        return isWatched() ? "Thanks for \"watching\"."
                           : fmt::format("{} seconds left for reward", secondsLeft_);
    }

    AdNetwork::Answer onEnd_;
    int secondsLeft_ = kVideoSeconds;
    std::shared_ptr<engine::Text> countdown_;
};

}  // namespace

bool QZDummyIncentivizedInterstitial::init(const Json& networkParams, const AdCallbacks& callbacks) {
    downloadDelay_ = fieldOr(networkParams, "downloadDelay", kDefaultDownloadDelay);
    // Without callbacks an empty set is kept, and each one is tested before it is called.
    callbacks_ = callbacks.incentivizedInterstitial.value_or(AdCallbacks::IncentivizedInterstitial{});
    return true;
}

void QZDummyIncentivizedInterstitial::simulateAutoCache(AdType type) {
    if (type != AdType::IncentivizedInterstitial) return;
    autoCaches_ = true;
    autoCache();
}

void QZDummyIncentivizedInterstitial::autoCache() {
    if (autoCaches_) prepareIncentivizedInterstitial([](bool, const AdObjectPtr&) {});
}

void QZDummyIncentivizedInterstitial::prepareIncentivizedInterstitial(PrepareCallback callback) {
    if (const AdObjectPtr video = stored_) {
        callback(true, video);
        return;
    }
    // Only the first to wait starts the timer. With a delay of 2000, prepares at 0 and 1500 are
    // both answered at 2000, with the same object.
    if (waiting_.empty()) context_.timers.after(downloadDelay_, [this] { finishDownload(); });
    waiting_.push_back(std::move(callback));
}

void QZDummyIncentivizedInterstitial::finishDownload() {
    // Emptied before the callbacks run, since one of them may show the video and prepare again,
    // which must start a new timer and not alter the list being walked.
    const auto waiting = std::exchange(waiting_, {});
    const auto video = std::make_shared<AdObject>();
    stored_ = video;
    if (callbacks_.available) callbacks_.available(video);
    for (const PrepareCallback& callback : waiting) callback(true, video);
}

void QZDummyIncentivizedInterstitial::showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) {
    if (!ad || ad != stored_) return;
    // Emptied before the view starts, or the auto cache at its end would find the used video and
    // download nothing.
    const AdObjectPtr video = std::exchange(stored_, nullptr);
    if (callbacks_.invalidate) callbacks_.invalidate(video);
    const auto onEnd = [this, callback = std::move(callback)](bool watched) {
        autoCache();
        if (callback) callback(watched);
    };
    std::make_shared<VideoView>(context_, onEnd)->gameObject_start();
}

}  // namespace qz
