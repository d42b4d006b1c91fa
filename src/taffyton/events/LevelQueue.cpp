/*
 * Keeps levels in memory and converts them to and from JSON. Nothing here writes to the store, so
 * whoever changes the queue has to save `toJson()` afterwards.
 */
#include "taffyton/events/LevelQueue.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

namespace taffyton {

LevelQueue::LevelQueue(qz::TableStore& store, std::string fileName)
    : store_(store), location_{.fileName = std::move(fileName)} {}

void LevelQueue::pop() {
    if (!levels_.empty()) levels_.erase(levels_.begin());
}

std::vector<int> LevelQueue::levelsOf(const qz::Json& list, const Known& known, bool lenient) {
    std::vector<int> levels;
    for (const qz::Json& entry : list) {
        const auto level = qz::jsonAs<int>(entry);
        // With [2, 9] and a `known` that refuses 9, a lenient reading gives [2] and a strict one
        // throws.
        if (level && known(*level)) {
            levels.push_back(*level);
        } else if (!lenient) {
            throw qz::JsonError(fmt::format("no event for {}", entry.dump()));
        }
    }
    return levels;
}

qz::Json LevelQueue::toJson() const {
    return qz::Json(levels_);
}

}  // namespace taffyton
