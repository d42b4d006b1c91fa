#pragma once

#include <memory>
#include <string>

#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/ads/modules/PluginSlots.hpp"

namespace qz {

/// An ad network whose native plugin serves its ads, the row saying how this network differs from others.
///
/// Without the plugin, it says so once as it is made, its `init` answers false and it shows nothing.
class QZPluginAdapter final : public AdNetwork, public std::enable_shared_from_this<QZPluginAdapter> {
public:
    /// `plugin` is null when the build lacks it.
    QZPluginAdapter(const AdsContext& context, const QZNativeInfo& nativeInfo, AdPluginRow row,
                    std::shared_ptr<AdPlugin> plugin);

    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return link_.plugin != nullptr; }
    void simulateAutoCache(AdType type) override;

    void prepareInterstitial(const std::string& screen, PrepareCallback callback) override;
    AdObjectPtr getPreparedInterstitial(const std::string& screen) override;
    /// A stale object is closed at once.
    void displayInterstitial(const AdObjectPtr& ad, const std::string& screen) override;
    bool validateCache(const AdObjectPtr& ad) override;

    void prepareIncentivizedInterstitial(PrepareCallback callback) override;
    /// A stale object is refused 10 ms later.
    void showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) override;

    void showBanner(engine::Vec2 position, std::optional<BannerAnchor> anchor, Answer callback) override;
    void hideBanner() override;

    void showMoreGames() override;
    void enableMoreGamesCache() override;

private:
    void registerTypeCallbacks(const AdCallbacks& callbacks);
    void startPlugin(const Json& params);
    /// The plugin keeps what it is given: it reaches the adapter while the adapter lives.
    template <class... Args, class Method>
    auto guarded(Method method);

    PluginLink link_;
    bool inited_ = false;
    InterstitialSlot interstitials_{link_};
    VideoSlot videos_{link_};
    BannerSlot banner_{link_};
    AdCallbacks::MoreGames moreGames_;
    bool reportMoreGamesFailed_ = false;
};

}  // namespace qz
