#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/Timers.hpp"
#include "qzkivolibrary/services/gamenetwork/GameNetworkPlugin.hpp"

namespace qz {

struct CoreContext;
class QZSettingsFile;

struct GameNetworkAchievement {
    std::optional<std::string> gamecenterID{};
    std::optional<std::string> gpgsID{};
};

struct GameNetworkLeaderboard {
    std::optional<std::string> gamecenterID{};
    std::optional<std::string> gpgsID{};
    /// Applied to the scores sent to Google's network.
    double multiplier = 1;
};

struct GameNetworkConfig {
    /// By the library's achievement id.
    std::map<std::string, GameNetworkAchievement, std::less<>> achievements{};
    /// By the library's board id.
    std::map<std::string, GameNetworkLeaderboard, std::less<>> leaderboards{};
};

/// An achievement as the settings store keeps it.
struct StoredAchievement {
    GameNetworkAchievement ids{};
    bool unlocked = false;
    /// The network confirmed a report of it.
    bool sent = false;
    /// The banner choice of the last unlock, used again when it is sent again.
    bool showBanner = false;
};

/// Reports achievements and scores to the game network of the build's store, and remembers which achievements
/// were unlocked and which reports the network confirmed; those it did not are sent again at the next
/// sign-in.
///
/// Without the platform's plugin, or in the simulator, every operation does nothing.
class QZGameNetwork {
public:
    static constexpr std::string_view kAchievementsKey = "kGameNetworkAchievementsKey";

    /// Merges the configured achievements into the stored ones and starts the network of the store, if any.
    QZGameNetwork(const CoreContext& core, QZSettingsFile& settings, GameNetworkConfig config);

    using Callback = std::function<void(const GameNetworkResult&)>;

    void login(Callback callback = {});
    /// `callback` hears an empty result a moment later.
    void logout(Callback callback = {});
    [[nodiscard]] bool isConnected() const;
    void unlockAchievement(std::string_view id, std::function<void()> extraCallback = {},
                           bool showBanner = false);
    /// Nothing for an id that is not stored.
    [[nodiscard]] std::optional<bool> isAchievementUnlocked(std::string_view id) const;
    [[nodiscard]] const auto& getAchievementsArray() const { return config_.achievements; }
    [[nodiscard]] const std::map<std::string, StoredAchievement, std::less<>>& stored() const {
        return stored_;
    }
    /// Game Center only.
    void resetAchievements();
    void showAchievements();
    /// Throws `std::logic_error` for a board that is not configured. A missing score is only warned about.
    void postHighScore(std::string_view boardID, std::optional<double> score);
    void showLeaderboard(std::string_view boardID);

private:
    [[nodiscard]] bool inert() const { return !plugin_; }
    void onSignIn(const GameNetworkResult& result);
    void syncAchievements();
    void write();
    /// A listener that does nothing once the network is gone.
    [[nodiscard]] GameNetworkPlugin::Listener guarded(std::function<void(const GameNetworkResult&)> listener);

    const CoreContext& core_;
    QZSettingsFile& settings_;
    GameNetworkConfig config_;
    std::shared_ptr<GameNetworkPlugin> plugin_;
    std::optional<GameNetworkProvider> network_;
    std::map<std::string, StoredAchievement, std::less<>> stored_;
    std::vector<engine::Timer> timers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qz
