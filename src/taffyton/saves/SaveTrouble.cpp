/*
 * Gathers the locations whose writes either store refused, and calls back only when that set stops
 * being empty (false) or becomes empty again (true).
 */
#include "taffyton/saves/SaveTrouble.hpp"

#include <utility>

namespace taffyton {

SaveTrouble::SaveTrouble(qz::TableStore& files, qz::TableStore& rows, std::function<void(bool)> tell)
    : tell_(std::move(tell)) {
    for (qz::TableStore* store : {&files, &rows}) {
        registrations_.push_back(
            store->written.listen([this](const qz::Location& location, qz::WriteOutcome outcome) {
                onWritten(location, outcome);
            }));
    }
}

void SaveTrouble::onWritten(const qz::Location& location, qz::WriteOutcome outcome) {
    const bool wasSaving = unsaved_.empty();
    if (outcome == qz::WriteOutcome::Refused) {
        unsaved_.insert(location);
    } else if (outcome == qz::WriteOutcome::Saved) {
        unsaved_.erase(location);
    }
    // If A and then B are refused, only A's refusal is told; true follows once both have been
    // saved.
    if (wasSaving != unsaved_.empty()) tell_(unsaved_.empty());
}

}  // namespace taffyton
