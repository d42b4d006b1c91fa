#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace taffyton {

/// Notices when the disk is full or refuses to be written, and again when every save that it refused has been
/// written after all. Meanwhile the game plays on from memory, and each save tries again.
class SaveTrouble {
public:
    /// `tell` hears false at the first refusal, and true once all is saved again.
    SaveTrouble(qz::TableStore& files, qz::TableStore& rows, std::function<void(bool saving)> tell);

private:
    void onWritten(const qz::Location& location, qz::WriteOutcome outcome);

    std::function<void(bool saving)> tell_;
    std::set<qz::Location> unsaved_;  // refused, and not written since
    std::vector<engine::Handle> registrations_;
};

}  // namespace taffyton
