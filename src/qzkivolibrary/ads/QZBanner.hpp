#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/AdDocument.hpp"

namespace qz {

struct AdsContext;

/// Shows one banner at a time, replaces it at a fixed period, and falls back on other networks when one
/// fails. At most one request is open; of those made meanwhile the latest waits its turn.
class QZBanner {
public:
    explicit QZBanner(const AdsContext& context) : context_(context) {}

    /// From now on every request goes to the debug network.
    void enableDebugMode();
    void setConfiguration(const BannerSettings& settings) { settings_ = settings; }
    void addNetwork(const NetworkEntry& entry);

    /// Without a name the network is drawn by weight.
    void showBanner(const std::optional<std::string>& networkName = {});
    void hideBanner();

    /// Both count from the next request on.
    void setBannerPosition(engine::Vec2 position) { position_ = position; }
    void setAnchorPoint(BannerAnchor anchor) { anchor_ = anchor; }

private:
    struct Request {
        bool canceled = false;  // hidden before it was answered
        engine::Handle timeOut;
    };
    /// Expires when the request is no longer open.
    using RequestRef = std::weak_ptr<Request>;

    void onAnswer(const RequestRef& request, bool success);
    void onSuccess(const RequestRef& request);
    void onFailure(const RequestRef& request);
    /// Hides, and hands over the request that was waiting.
    std::optional<std::string> hideKeepingQueued();
    void backfill();

    const AdsContext& context_;
    BannerSettings settings_;
    bool debugMode_ = false;
    engine::Vec2 position_;
    std::optional<BannerAnchor> anchor_;

    std::shared_ptr<Request> open_;
    std::optional<std::string> queued_;  // an empty name when no network could be drawn
    std::string current_;                // the network asked last
    AdNetwork* active_ = nullptr;        // from a request until the next hide
    std::set<std::string> triedBackfill_;
    engine::Handle cycle_;
};

}  // namespace qz
