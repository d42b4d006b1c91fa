#pragma once

#include <memory>

namespace taffyton {

class BreakManager;
class DecisionConfig;
class DecisionManager;
class FindManager;
class NewsConfig;
class NewsManager;
struct GameContext;

/// The park's random events: their tables, and the managers of their queues. Each is made, and a manager
/// started, when it is first asked for, and lasts as long as the game.
class EventManagers {
public:
    explicit EventManagers(const GameContext& game);
    EventManagers(const EventManagers&) = delete;
    EventManagers& operator=(const EventManagers&) = delete;
    ~EventManagers();

    [[nodiscard]] const DecisionConfig& decisionTable();
    [[nodiscard]] const NewsConfig& newsTable();

    [[nodiscard]] NewsManager& news();
    [[nodiscard]] DecisionManager& decisions();
    [[nodiscard]] FindManager& finds();
    /// The park must stand first.
    [[nodiscard]] BreakManager& breaks();
    /// Null until the park has loaded it.
    [[nodiscard]] BreakManager* breaksIfLoaded() const { return breaks_.get(); }

    /// Loads the news, decision and find managers, in that order.
    void load();
    /// Stops or starts them, in the same order: their queues go unheard meanwhile.
    void stopQueues();
    void startQueues();
    /// Announces the heads of the decision, news and find queues, in that order.
    void updateQueues();

private:
    const GameContext& game_;
    std::unique_ptr<DecisionConfig> decisionTable_;
    std::unique_ptr<NewsConfig> newsTable_;
    std::unique_ptr<NewsManager> news_;
    std::unique_ptr<DecisionManager> decisions_;
    std::unique_ptr<FindManager> finds_;
    std::unique_ptr<BreakManager> breaks_;
};

}  // namespace taffyton
