/*
 * Translates the phases of the wrapped plugin into the loaded and closed reports registered on
 * this shim. Whether a show is pending decides what a failure means: a display that ended, or a
 * cache that failed.
 */
#include "qzkivolibrary/ads/modules/LeadboltShim.hpp"

#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

constexpr auto kModule = "inapp";
constexpr double kUnlockDelay = 5;

}  // namespace

LeadboltShim::LeadboltShim(const AdsContext& context, std::shared_ptr<LeadboltPlugin> plugin)
    : context_(context), plugin_(std::move(plugin)) {}

void LeadboltShim::init(const std::vector<std::string>& arguments) {
    plugin_->startSession(arguments.empty() ? std::string() : arguments.front());
    plugin_->init([self = weak_from_this()](const std::string& phase) {
        // Held weakly, so a phase that arrives after the shim is gone is dropped.
        if (const auto shim = self.lock()) shim->onPhase(phase);
    });
}

void LeadboltShim::cacheInterstitial(const std::string&) {
    plugin_->loadModuleToCache(kModule);
}

void LeadboltShim::showInterstitial(const std::string&) {
    displayInterstitialCalled_ = true;
    plugin_->loadModule(kModule);
}

void LeadboltShim::report(const Report& report) const {
    // Calls a copy, so that a callback may register another one without destroying itself while it
    // runs.
    if (report) Report(report).operator()();
}

void LeadboltShim::onPhase(const std::string& phase) {
    if (phase == "onModuleCached") {
        if (const ScreenReport loaded = loaded_) loaded(true, {});
    } else if (phase == "onModuleLoaded") {
        displayInterstitialCalled_ = false;
        if (!lock_) lock_ = context_.backKey.lock();
        ++lockedFor_;
    } else if (phase == "onModuleClosed") {
        context_.timers.after(kUnlockDelay, [self = weak_from_this(), view = lockedFor_] {
            const auto shim = self.lock();
            // A view that loads during the delay raises the count: the timer of view 1 then finds
            // 2 and leaves the lock to the newer view.
            if (shim && shim->lockedFor_ == view) shim->lock_.reset();
        });
        report(closed_);
    } else if (phase == "onModuleFailed") {
        // A failed display frees the screen; a failed cache fails the preparation.
        if (std::exchange(displayInterstitialCalled_, false)) {
            report(closed_);
        } else if (const ScreenReport loaded = loaded_) {
            loaded(false, {});
        }
    }
}

}  // namespace qz
