#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace qz {

/// The platform's game networks.
enum class GameNetworkProvider { GameCenter, Google };

/// A network's answer. It reports a failure when it carries `isError` or an error code.
struct GameNetworkResult {
    bool isError = false;
    std::optional<int> errorCode{};

    [[nodiscard]] bool failed() const { return isError || errorCode.has_value(); }
};

struct GameNetworkLogin {
    /// The player asked for it.
    bool userInitiated = true;
};
struct GameNetworkLogout {};
struct GameNetworkUnlockAchievement {
    std::string identifier;
    double percentComplete = 100;
    bool showsCompletionBanner = true;
};
struct GameNetworkResetAchievements {};
struct GameNetworkSetHighScore {
    std::string category;
    double value = 0;
};

using GameNetworkRequest = std::variant<GameNetworkLogin, GameNetworkLogout, GameNetworkUnlockAchievement,
                                        GameNetworkResetAchievements, GameNetworkSetHighScore>;

struct GameNetworkAchievementsScreen {};
struct GameNetworkLeaderboardsScreen {
    /// The board to open on, with its time scope; the plain screen without.
    std::optional<std::string> category{};
    std::optional<std::string> timeScope{};
};

using GameNetworkScreen = std::variant<GameNetworkAchievementsScreen, GameNetworkLeaderboardsScreen>;

/// The platform's game-network library, a native plugin that the desktop lacks. Answers come later, on the
/// frame thread, and may never come.
class GameNetworkPlugin {
public:
    using Listener = std::function<void(const GameNetworkResult&)>;

    virtual ~GameNetworkPlugin() = default;

    /// Starts the provider; `listener` hears the outcome.
    virtual void init(GameNetworkProvider provider, Listener listener) = 0;
    virtual void request(const GameNetworkRequest& request, Listener onResult) = 0;
    [[nodiscard]] virtual bool isConnected() = 0;
    virtual void show(const GameNetworkScreen& screen) = 0;
};

}  // namespace qz
