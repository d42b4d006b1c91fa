#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace taffyton {

/// A saved queue of levels, oldest first, as the decision and news managers keep them.
class LevelQueue {
public:
    using Known = std::function<bool(int level)>;

    /// Reads the file, whose levels are listed in `list`. A level that is not a whole number, or that
    /// `known` refuses, is left out, and the file is reported as damaged, so that it is kept aside at the
    /// next write.
    LevelQueue(qz::TableStore& store, std::string fileName);

    [[nodiscard]] const std::vector<int>& levels() const { return levels_; }
    [[nodiscard]] bool empty() const { return levels_.empty(); }
    [[nodiscard]] int front() const { return levels_.front(); }

    void push(int level) { levels_.push_back(level); }
    /// Does nothing to an empty queue.
    void pop();
    void clear() { levels_.clear(); }

    /// Takes the levels of a list from a stored table.
    void take(const qz::Json& list, const Known& known);
    [[nodiscard]] qz::Json toJson() const;

    [[nodiscard]] qz::TableStore& store() const { return store_; }
    [[nodiscard]] const qz::Location& location() const { return location_; }

private:
    qz::TableStore& store_;
    qz::Location location_;
    std::vector<int> levels_;
};

}  // namespace taffyton
