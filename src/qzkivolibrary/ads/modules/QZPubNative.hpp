#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/Geometry.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/ads/modules/NativeAdsClient.hpp"

namespace engine {
class Image;
}

namespace qz {

struct AdsContext;

/// The icon of a native ad, as `QZPubNative::createNative` hands it out.
class NativeAdView final : public engine::Group {
public:
    NativeAdView(engine::Display& display, NativeAdsClient::AdPtr ad);

    /// Opens the ad's target in the system browser.
    void open();

    std::shared_ptr<engine::Image> image;

private:
    NativeAdsClient::AdPtr ad_;
};

/// The native-ads network: an icon that opens its target, fetched for each screen as the ad document says.
///
/// Its parameters: "app_token", and "screens" by name, each with "icon_size" {"width", "height"} in content
/// units and "parameters" that go with the request as they are.
class QZPubNative final : public AdNetwork, public std::enable_shared_from_this<QZPubNative> {
public:
    QZPubNative(const AdsContext& context, std::shared_ptr<NativeAdsClient> client);

    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return true; }

    void prepareNative(const std::string& screen, PrepareCallback callback) override;
    /// Confirms the impression. The node is a `NativeAdView`.
    std::shared_ptr<engine::Node> createNative(const AdObjectPtr& ad, const std::string& screen,
                                               const Json& params) override;

private:
    [[nodiscard]] std::optional<engine::Size> iconSize(const std::string& screen) const;

    const AdsContext& context_;
    std::shared_ptr<NativeAdsClient> client_;
    std::optional<Json> config_;
};

}  // namespace qz
