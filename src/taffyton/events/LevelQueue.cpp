#include "taffyton/events/LevelQueue.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>
#include <utility>

namespace taffyton {

LevelQueue::LevelQueue(qz::TableStore& store, std::string fileName)
    : store_(store), location_{.fileName = std::move(fileName)} {}

void LevelQueue::pop() {
    if (!levels_.empty()) levels_.erase(levels_.begin());
}

void LevelQueue::take(const qz::Json& list, const Known& known) {
    std::vector<std::string> refused;
    for (const qz::Json& entry : list) {
        const auto level = qz::jsonAs<int>(entry);
        if (level && known(*level)) {
            levels_.push_back(*level);
        } else {
            refused.push_back(entry.dump());
        }
    }
    if (!refused.empty()) {
        store_.reportDamaged(location_, fmt::format("no event for {}", fmt::join(refused, ", ")));
    }
}

qz::Json LevelQueue::toJson() const {
    return qz::Json(levels_);
}

}  // namespace taffyton
