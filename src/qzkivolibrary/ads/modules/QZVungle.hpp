#pragma once

#include <memory>
#include <string>

#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/ads/modules/PluginSlots.hpp"

namespace qz {

/// The video network whose one video serves as an interstitial and as a rewarded video alike: whichever
/// shows it, both controllers lose it.
class QZVungle final : public AdNetwork, public std::enable_shared_from_this<QZVungle> {
public:
    /// `plugin` is null when the build lacks it.
    QZVungle(const AdsContext& context, const QZNativeInfo& nativeInfo, std::shared_ptr<AdPlugin> plugin);

    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return link_.plugin != nullptr; }

    void prepareInterstitial(const std::string& screen, PrepareCallback callback) override;
    AdObjectPtr getPreparedInterstitial(const std::string& screen) override;
    void displayInterstitial(const AdObjectPtr& ad, const std::string& screen) override;
    bool validateCache(const AdObjectPtr& ad) override;

    void prepareIncentivizedInterstitial(PrepareCallback callback) override;
    void showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) override;

private:
    enum class Source { None, Interstitial, IncentivizedInterstitial };

    void startPlugin(const Json& params);
    [[nodiscard]] AdObjectPtr preparedVideo();
    void prepare(PrepareCallback callback);
    /// Each video is announced once.
    void announce(const AdObjectPtr& video);
    /// Tells both controllers but the one that used it.
    void consume(Source source);
    void onAvailability(bool available);

    PluginLink link_;
    bool inited_ = false;
    AdCallbacks::Interstitial interstitial_;
    AdCallbacks::IncentivizedInterstitial videos_;
    AdObjectPtr stored_;
    bool announced_ = false;
    AdAttemptPtr<Answer> playing_;
};

}  // namespace qz
