#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/CachingQueue.hpp"
#include "qzkivolibrary/ads/ScreenCaches.hpp"

namespace qz {

class TableStore;

/// Keeps interstitials prepared for the game's screens, and decides whether a request shows one now, later or
/// not at all. A screen that has no entry of its own is served as "defaultScreen".
class QZInterstitial {
public:
    QZInterstitial(const AdsContext& context, TableStore& store, std::function<bool()> isVideoOnScreen);

    // In this order.
    /// From now on only the debug network serves.
    void enableDebugMode();
    void setConfiguration(const InterstitialSettings& settings) { settings_ = settings; }
    void addNetwork(const NetworkEntry& entry);
    void addScreensInfo(ScreenEntries entries);

    /// Whether one was shown, or will be once it is prepared.
    bool showInterstitial(const std::string& tag);
    /// What was requested and has not shown yet no longer will.
    void ignorePendingInterstitial();
    [[nodiscard]] AdObjectPtr hasInterstitialReady(const std::string& tag);
    [[nodiscard]] bool isOnScreen() const { return onScreen_ != nullptr; }

    void onResume(double secondsAway);
    void startSession();
    void printDebugInformation() const;

private:
    struct ScreenState {
        double probability = 1;
        bool ignoreCutOff = false;
        bool mayDisplay = false;
        int sessionImpressions = 0;
    };

    /// Over the life of the install.
    struct Totals {
        double showCount = 0;
        double impressionTotal = 0;
    };

    [[nodiscard]] std::string screenOf(const std::string& tag) const;
    [[nodiscard]] std::vector<ScreenNetwork> networksOf(const ScreenEntry& entry) const;
    void prepare(const std::string& screen, const CachingQueue::Answer& answer);
    void cacheAllEmptyScreens();
    void revalidateCaches();

    /// Why no request can be served now; empty when one can.
    [[nodiscard]] std::string_view refusal(const std::string& screen) const;
    [[nodiscard]] AdObjectPtr takeHeldByNetwork(const std::string& screen);
    bool displayScreen(const std::string& screen);
    void display(const AdObjectPtr& ad, const std::string& screen);
    void countImpression(const AdNetwork& network, const std::string& screen);
    void onClose();
    void saveTotals();

    const AdsContext& context_;
    TableStore& store_;
    std::function<bool()> isVideoOnScreen_;
    bool debugMode_ = false;
    InterstitialSettings settings_;
    std::map<std::string, ScreenState> screens_;
    ScreenCaches caches_;
    CachingQueue queue_;

    const AdNetwork* onScreen_ = nullptr;
    engine::Handle onScreenReset_;  // for a network that never reports its close
    double lastShown_ = -std::numeric_limits<double>::infinity();  // frame time
    int sessionImpressions_ = 0;
    Totals totals_;
};

}  // namespace qz
