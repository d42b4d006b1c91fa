#pragma once

#include <memory>

#include "qzkivolibrary/ads/AdNetwork.hpp"

namespace qz {

struct AdsContext;

/// A debug network: a grey banner that is always there to be shown.
class QZDummyBanner final : public AdNetwork {
public:
    explicit QZDummyBanner(const AdsContext& context) : context_(context) {}

    bool init(const Json&, const AdCallbacks&) override { return true; }
    [[nodiscard]] bool isAvailable() const override { return true; }

    void showBanner(engine::Vec2 position, std::optional<BannerAnchor> anchor, Answer callback) override;
    void hideBanner() override;

private:
    const AdsContext& context_;
    std::weak_ptr<engine::Node> banner_;
};

}  // namespace qz
