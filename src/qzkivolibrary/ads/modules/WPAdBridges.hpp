#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"
#include "qzkivolibrary/services/wpwrappers/WPHost.hpp"

// On Windows Phone the ad networks' native sides are not plugins: the app's native host answers named
// events. These bridges stand in for the plugins and hold no ad logic: each call sends one event, and each
// callback listens to one.

namespace qz {

/// One network's side of the host, whose events are named "<prefix><suffix>".
class WPAdBridge final : public AdPlugin {
public:
    enum class Network { AdX, InMobi, Vmax };

    WPAdBridge(engine::RuntimeEvents& events, Network network, std::string prefix);

    /// AdX and Vmax take the banner's and the interstitial's ids, InMobi the app's id.
    void init(const std::vector<std::string>& arguments) override;
    void setAutorefresh(bool autorefresh) override;

    void registerBannerLoadedCallback(Flag callback) override;
    void registerInterstitialLoadedCallback(ScreenReport callback) override;
    void registerInterstitialClosedCallback(Report callback) override;
    void registerBlockInterface(Report callback) override;
    void registerDidClickCallback(std::function<void(const HostEvent& event)> callback);

    void cacheInterstitial(const std::string& screen) override;
    void showInterstitial(const std::string& screen) override;
    /// A false or missing answer means not ready.
    [[nodiscard]] bool hasInterstitialReady(const std::string& screen) override;
    void interstitialEnabled(bool enabled);

    /// The size's name goes as `onPhone`, where the network passes one.
    void showBanner(const BannerRequest& request) override;
    void hideBanner() override;

private:
    std::optional<Json> call(const std::string& suffix, Json fields = Json::object()) const;
    void listen(const std::string& suffix, std::function<void(const HostEvent& event)> listener);

    WPHost host_;
    Network network_;
    std::string prefix_;
    std::vector<engine::Handle> listeners_;  // never removed
};

/// Makes AdX bridges named "WPAdx-<id>", ids counted from 1, asking the host for each.
class WPAdxFactory final : public AdPluginFactory {
public:
    static constexpr const char* kBaseName = "WPAdx";

    explicit WPAdxFactory(engine::RuntimeEvents& events) : events_(events) {}

    [[nodiscard]] std::shared_ptr<AdPlugin> create() override;
    /// The name of the last instance made, empty before the first.
    [[nodiscard]] const std::string& lastName() const { return lastName_; }

private:
    engine::RuntimeEvents& events_;
    int count_ = 0;
    std::string lastName_;
};

[[nodiscard]] std::shared_ptr<WPAdBridge> makeWPInMobi(engine::RuntimeEvents& events);
[[nodiscard]] std::shared_ptr<WPAdBridge> makeWPVmax(engine::RuntimeEvents& events);

}  // namespace qz
