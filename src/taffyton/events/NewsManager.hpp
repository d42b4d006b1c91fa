#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/events/LevelQueue.hpp"

namespace qz {
class TableStore;
}

namespace taffyton {

class CurrentCastle;

class NewsConfig;
struct NewsRecord;

/// Queues the Mayor's news for each castle upgrade that has some, and the closing news once the castle is
/// complete. The head is announced only when asked, and the closing news after all the others.
class NewsManager final : public qz::GameObject {
public:
    static constexpr std::string_view kFileName = "newsevent.json";

    /// Reads the queue and starts.
    /// `files` keeps the queue; `castle` tells the world, whose events `table` holds.
    NewsManager(const qz::CoreContext& core, qz::TableStore& files, const CurrentCastle& castle,
                const NewsConfig& table);

    /// Announces the head of the queue, else the closing news if the castle is complete. Also while stopped.
    void update();
    [[nodiscard]] const std::vector<int>& currentEvents() const { return queue_.levels(); }
    [[nodiscard]] bool isFinal() const { return final_; }

private:
    void onStart() override;
    void castleUpgraded(int level);
    void cleared(const NewsRecord& shown);
    void read();
    void save();

    const qz::CoreContext& core_;
    qz::TableStore& files_;
    const CurrentCastle& castle_;
    const NewsConfig& table_;
    LevelQueue queue_;
    bool final_ = false;
};

}  // namespace taffyton
