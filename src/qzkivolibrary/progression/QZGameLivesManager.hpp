#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "engine/base/RuntimeEvents.hpp"

namespace qz {

class QZGameLivesManager;

struct LivesEvent {
    /// "changed" or "ended".
    std::string_view phase;
    const QZGameLivesManager* target = nullptr;
    double lives = 0;
    double initialLives = 0;
    /// With "changed": whether the lives went up.
    std::optional<bool> increased{};
};

inline const engine::RuntimeEvent<LivesEvent> kLivesEvent{"lives"};
inline constexpr std::string_view kLivesEventPhaseChanged = "changed";
inline constexpr std::string_view kLivesEventPhaseEnded = "ended";

struct LivesConfig {
    double lives = 1;
    double maxLives = std::numeric_limits<double>::infinity();
    /// Landing on it ends the lives.
    double minLives = 0;
};

/// A lives counter between two bounds. Each change is told as the runtime event "lives", and so is every
/// landing on the minimum, before the call returns.
class QZGameLivesManager {
public:
    /// Clamps the initial lives at once, with its events; the unclamped value stays the initial one.
    QZGameLivesManager(engine::RuntimeEvents& events, LivesConfig config = {});

    [[nodiscard]] double lives() const { return lives_; }
    [[nodiscard]] double initialLives() const { return config_.lives; }
    [[nodiscard]] double maxLives() const { return config_.maxLives; }
    [[nodiscard]] double minLives() const { return config_.minLives; }

    /// Lowered to the maximum, then raised to the minimum, which wins should they cross.
    void setLives(double value);
    void increaseLives(double value = 1) { setLives(lives_ + value); }
    void decreaseLives(double value = 1) { setLives(lives_ - value); }
    void resetLives() { setLives(config_.lives); }

private:
    engine::RuntimeEvents& events_;
    LivesConfig config_;
    double lives_;
};

}  // namespace qz
