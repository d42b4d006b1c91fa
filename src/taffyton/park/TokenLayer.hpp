#pragma once

#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/config/Credits.hpp"

namespace qz {
class QZAudio;
struct UiContext;
}  // namespace qz

namespace taffyton {

class CollectionToken;
struct Sounds;

/// The page on which collection tokens lie until the credits display takes them. It stands at the world's
/// origin, and answers `kShowCollectionToken` and `kClearTokens`.
class TokenLayer final : public engine::Group, public qz::GameObject {
public:
    TokenLayer(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds);

private:
    void onStart() override;
    void drop(engine::Vec2 from, Amount reward);
    void clear();
    /// Whether it is still on this layer, where the credits display has not taken it.
    [[nodiscard]] bool isLying(const std::weak_ptr<CollectionToken>& token) const;

    const qz::UiContext& ui_;
    qz::QZAudio& audio_;
    const Sounds& sounds_;
    double side_;                                         // 1 or -1: where the last token hopped to
    std::vector<std::weak_ptr<CollectionToken>> tokens_;  // in the order dropped; some have been taken
};

}  // namespace taffyton
