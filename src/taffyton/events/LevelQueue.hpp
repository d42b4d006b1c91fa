#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace taffyton {

/// A saved queue of levels, oldest first, as the decision and news managers keep them.
class LevelQueue {
public:
    using Known = std::function<bool(int level)>;

    LevelQueue(qz::TableStore& store, std::string fileName);

    [[nodiscard]] const std::vector<int>& levels() const { return levels_; }
    [[nodiscard]] bool empty() const { return levels_.empty(); }
    [[nodiscard]] int front() const { return levels_.front(); }

    void push(int level) { levels_.push_back(level); }
    /// Does nothing to an empty queue.
    void pop();
    void clear() { levels_.clear(); }

    /// The levels of a stored list. A level that is no whole number, or that `known` refuses, is damage: it
    /// throws a JsonError, or when `lenient`, is left out.
    [[nodiscard]] static std::vector<int> levelsOf(const qz::Json& list, const Known& known, bool lenient);
    void assign(std::vector<int> levels) { levels_ = std::move(levels); }
    [[nodiscard]] qz::Json toJson() const;

    [[nodiscard]] qz::TableStore& store() const { return store_; }
    [[nodiscard]] const qz::Location& location() const { return location_; }

private:
    qz::TableStore& store_;
    qz::Location location_;
    std::vector<int> levels_;
};

}  // namespace taffyton
