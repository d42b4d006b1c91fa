#pragma once

#include <memory>

namespace qz {
class QZSettingsFile;
class QZTagsManager;
class TableStore;
struct CoreContext;
}  // namespace qz

namespace taffyton {

class BreakManager;
class DecisionConfig;
class DecisionManager;
class FindManager;
class NewsConfig;
class NewsManager;
class Catalog;
class CurrentCastle;
class Park;
struct Tuning;

/// The park's random events: their tables, and the managers of their queues. Each is made, and a manager
/// started, when it is first asked for, and lasts as long as the game.
class EventManagers {
public:
    /// `tableToFile` holds the queues, `tableToDisk` the clocks of the finds and breaks; `park` answers which
    /// buildings a find or a break may fall on.
    EventManagers(const qz::CoreContext& core, const qz::QZTagsManager& tags, qz::TableStore& tableToFile,
                  qz::TableStore& tableToDisk, qz::QZSettingsFile& settings, const CurrentCastle& castle,
                  const Catalog& catalog, const Tuning& tuning, const Park& park);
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
    const qz::CoreContext& core_;
    const qz::QZTagsManager& tags_;
    qz::TableStore& tableToFile_;
    qz::TableStore& tableToDisk_;
    qz::QZSettingsFile& settings_;
    const CurrentCastle& castle_;
    const Catalog& catalog_;
    const Tuning& tuning_;
    const Park& park_;
    std::unique_ptr<DecisionConfig> decisionTable_;
    std::unique_ptr<NewsConfig> newsTable_;
    std::unique_ptr<NewsManager> news_;
    std::unique_ptr<DecisionManager> decisions_;
    std::unique_ptr<FindManager> finds_;
    std::unique_ptr<BreakManager> breaks_;
};

}  // namespace taffyton
