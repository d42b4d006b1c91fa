#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/events/LevelQueue.hpp"

namespace qz {
class TableStore;
}

namespace taffyton {

class CurrentCastle;

class DecisionConfig;

/// Queues a decision for each player level that has one in the current world, saves the queue at every
/// change, and announces its head until the player has answered it or turned it down.
class DecisionManager final : public qz::GameObject {
public:
    static constexpr std::string_view kFileName = "decisionevent.json";

    /// Reads the queue and starts.
    /// `files` keeps the queue; `castle` tells the world, whose events `table` holds.
    DecisionManager(const qz::CoreContext& core, qz::TableStore& files, const CurrentCastle& castle,
                    const DecisionConfig& table);

    /// Announces the head of the queue, if any. Also while stopped.
    void update();
    [[nodiscard]] const std::vector<int>& currentEvents() const { return queue_.levels(); }

private:
    void read();
    void onStart() override;
    void levelUp(int level);
    void cleared();
    void save();

    const qz::CoreContext& core_;
    qz::TableStore& files_;
    const CurrentCastle& castle_;
    const DecisionConfig& table_;
    LevelQueue queue_;
};

}  // namespace taffyton
