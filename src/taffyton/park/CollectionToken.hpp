#pragma once

#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/config/Credits.hpp"

namespace qz {
class QZAudio;
struct UiContext;
}  // namespace qz

namespace taffyton {

struct Sounds;

/// A coin, gem or experience icon that hops out of a building, waits for a tap or a few seconds, and then
/// offers itself to the credits display with `kSendToken`. Stopping it removes it.
class CollectionToken final : public engine::Group, public qz::GameObject {
public:
    CollectionToken(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds, Amount reward,
                    engine::Vec2 from, engine::Vec2 landing);

    [[nodiscard]] std::string_view credit() const { return reward_.credit; }
    [[nodiscard]] double value() const { return reward_.quantity; }

    /// Until it is sent or stopped.
    [[nodiscard]] bool isOnTheMap() const { return hasTimer(kSendTimer); }

    /// Set by the credits display when the flight begins.
    bool animating = false;

private:
    static constexpr std::string_view kSendTimer = "sendToHud";

    void onStart() override;
    void onStop() override;
    void send();

    qz::QZAudio& audio_;
    const Sounds& sounds_;
    Amount reward_;
    engine::Vec2 landing_;
    bool landed_ = false;
};

}  // namespace taffyton
