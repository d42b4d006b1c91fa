#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/AdConstants.hpp"
#include "qzkivolibrary/ads/AdObject.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/web/QZMoreGames.hpp"

namespace engine {
class Node;
enum class ApplicationEvent;
}  // namespace engine

namespace qz {

class QZCredits;
class TableStore;
struct AdDocument;
struct QZAdsConfig;
struct UiContext;

/// Where a full web-view ad goes, and what it shows.
struct FullWebViewOptions {
    /// In content units, from the top-left corner.
    engine::Box frame{};
    /// Without one, the view reports that it cannot load anything.
    std::string url{};
};

struct OfferParams {
    /// What analytics calls the reward.
    std::string reward = "Unknown";
};

/// The one door to advertising. It fetches the store's ad document once, as it is made; until that has
/// arrived, and for good if it does not, there is no ad of any kind.
class QZAds final : public MoreGamesNetwork {
public:
    static constexpr BannerAnchor kTopLeft{0, 0};
    static constexpr BannerAnchor kTopCenter{0.5, 0};
    static constexpr BannerAnchor kTopRight{1, 0};
    static constexpr BannerAnchor kCenterLeft{0, 0.5};
    static constexpr BannerAnchor kCenter{0.5, 0.5};
    static constexpr BannerAnchor kCenterRight{1, 0.5};
    static constexpr BannerAnchor kBottomLeft{0, 1};
    static constexpr BannerAnchor kBottomCenter{0.5, 1};
    static constexpr BannerAnchor kBottomRight{1, 1};

    /// An app without a configuration has no advertising.
    QZAds(const UiContext& ui, TableStore& tableToDisk, const QZCredits& credits,
          const std::optional<QZAdsConfig>& config);
    ~QZAds() override;

    /// The operations that end in "IfNoCredits" do nothing while this holds.
    [[nodiscard]] bool hasNoAdsCredits() const;

    /// Both answer whether an interstitial was shown, or will be once it is prepared.
    bool showInterstitialIfNoCredits(const std::string& screen);
    bool showInterstitial(const std::string& screen);
    /// What was requested and has not shown yet no longer will.
    void ignorePendingInterstitial();
    [[nodiscard]] AdObjectPtr hasInterstitialReadyForScreen(const std::string& screen);
    /// Prints each screen's prepared interstitials to the console.
    void printInterstitialDebugInformation() const;

    [[nodiscard]] std::vector<OfferType> getIncentivizedOfferTypesAvaible() const;
    [[nodiscard]] bool hasIncentivizedOfferAvailable() const;
    /// `callback` hears once, on a later frame, whether the video was watched to the end; false also when
    /// none could play. The screen that asked may be gone by then.
    void showIncentivizedOffer(std::function<void(bool completed)> callback, OfferType type,
                               const OfferParams& params = {});

    /// A banner is hidden by an interstitial and when the app is suspended, and does not come back by itself.
    void showBannerIfNoCredits();
    void showBanner();
    void hideBanner();
    void setBannerPosition(engine::Vec2 position);
    void setBannerAnchorPoint(BannerAnchor anchor);

    /// Null when no ad is ready. `params` are the network's.
    [[nodiscard]] std::shared_ptr<engine::Node> createNativeIfNoCredits(const std::string& screen,
                                                                        const Json* params = nullptr);
    [[nodiscard]] std::shared_ptr<engine::Node> createNative(const std::string& screen,
                                                             const Json* params = nullptr);

    /// In place of any shown before. Its page goes to the system's browser, if it can.
    void showFullWebView(const FullWebViewOptions& options);
    void hideFull();
    /// Null unless one is shown.
    [[nodiscard]] engine::Node* fullWebView() const;

    [[nodiscard]] bool hasMoreGamesNetwork() const override;
    void showMoreGames() override;

private:
    struct Controllers;

    [[nodiscard]] bool wantsAds() const { return hasConfig_ && !hasNoAdsCredits(); }
    void fetchDocument();
    /// Empty when the fetch failed.
    void onDocument(const std::string& text);
    void configure(const AdDocument& document);
    void onApplication(engine::ApplicationEvent event);

    const UiContext& ui_;
    const QZCredits& credits_;
    bool hasConfig_;
    std::unique_ptr<Controllers> controllers_;
    bool showingBanner_ = false;
    double suspendedAt_;  // wall clock
    std::shared_ptr<engine::Node> fullWebView_;
    engine::Handle fetch_;
    engine::Handle application_;
};

}  // namespace qz
