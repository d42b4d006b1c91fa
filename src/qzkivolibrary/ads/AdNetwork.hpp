#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/ads/AdConstants.hpp"
#include "qzkivolibrary/ads/AdObject.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace engine {
class Node;
}

namespace qz {

/// How a network tells a controller what has happened. Each `init` carries those of one ad type.
struct AdCallbacks {
    struct Interstitial {
        std::function<void()> close;
        /// The object can no longer be shown.
        std::function<void(const AdObjectPtr&)> invalidate;
    };
    struct IncentivizedInterstitial {
        std::function<void(const AdObjectPtr&)> available;
        /// The video is being used, or is no longer ready.
        std::function<void(const AdObjectPtr&)> invalidate;
    };
    struct Banner {
        /// The player has opened the banner, which is about to cover the interface.
        std::function<void()> blockUI;
    };
    struct MoreGames {
        std::function<void()> close;
        std::function<void()> fail;
    };

    std::optional<Interstitial> interstitial{};
    std::optional<IncentivizedInterstitial> incentivizedInterstitial{};
    std::optional<Banner> banner{};
    std::optional<MoreGames> moreGames{};
};

/// How likely a network is to be asked first, and where it stands in line otherwise (lowest first).
struct NetworkConfiguration {
    std::optional<double> weight{};
    std::optional<double> backfillPriority{};
};

/// The contract of a network's adapter. It overrides the operations of the ad types that it serves; the
/// others throw, unless they are marked optional.
///
/// An adapter posts `kQZAdsWillStartVideo` and `kQZAdsDidStopVideo` around a video, and `kQZWillBlockUI`
/// before it covers the screen with anything but an interstitial or an opened banner.
class AdNetwork {
public:
    /// Called once, perhaps before the request returns, with an object on success.
    using PrepareCallback = std::function<void(bool success, const AdObjectPtr& ad)>;
    /// Called once.
    using Answer = std::function<void(bool)>;

    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    /// Called once for each type that the network is registered for. Answers whether it can serve.
    virtual bool init(const Json& networkParams, const AdCallbacks& callbacks) = 0;
    /// Whether its native plugin is present.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    /// Optional: from now on, keep an ad of that type prepared without being asked.
    virtual void simulateAutoCache(AdType /*type*/) {}

    virtual void prepareInterstitial(const std::string& screen, PrepareCallback callback);
    /// Optional: an object that the network holds and can show at once.
    virtual AdObjectPtr getPreparedInterstitial(const std::string& /*screen*/) { return nullptr; }
    /// `close` must follow, also when the ad fails to show.
    virtual void displayInterstitial(const AdObjectPtr& ad, const std::string& screen);
    /// Asked after a long suspension. False means that the network has forgotten the object.
    virtual bool validateCache(const AdObjectPtr& ad);

    /// Every video that becomes ready is also announced through `available`.
    virtual void prepareIncentivizedInterstitial(PrepareCallback callback);
    /// Announces the object through `invalidate` at once, and later answers whether it was watched to the
    /// end.
    virtual void showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback);

    /// Answers whether a banner is on screen.
    virtual void showBanner(engine::Vec2 position, std::optional<BannerAnchor> anchor, Answer callback);
    virtual void hideBanner();

    virtual void prepareNative(const std::string& screen, PrepareCallback callback);
    /// The node counts the impression; the caller places it.
    virtual std::shared_ptr<engine::Node> createNative(const AdObjectPtr& ad, const std::string& screen,
                                                       const Json& params);

    /// `close` or `fail` must follow.
    virtual void showMoreGames();
    virtual void enableMoreGamesCache();

    /// The name under which the registry handed it out last.
    [[nodiscard]] const std::string& name() const { return name_; }

    void addConfiguration(AdType type, const NetworkConfiguration& configuration);
    void addExtraConfiguration(AdType type, const std::string& screen,
                               const NetworkConfiguration& configuration);
    /// Each is the screen's own value, else that of the type, else 0.
    [[nodiscard]] double weight(AdType type, const std::string& screen = {}) const;
    [[nodiscard]] double backfillPriority(AdType type, const std::string& screen = {}) const;

private:
    friend class NetworkLoader;
    using Field = std::optional<double> NetworkConfiguration::*;

    [[nodiscard]] double getConfigurationField(AdType type, const std::string& screen, Field field) const;
    [[noreturn]] void refuse(AdType type) const;

    std::string name_;
    std::map<AdType, NetworkConfiguration> base_;
    std::map<std::pair<AdType, std::string>, NetworkConfiguration> perScreen_;
};

}  // namespace qz
