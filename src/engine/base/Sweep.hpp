#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Takes the ended registrations out of `list`. They are freed only once the list is whole again, because
/// what their callbacks captured may reach back into it.
template <class Entry>
void sweepEnded(std::vector<std::shared_ptr<Entry>>& list) {
    std::vector<std::shared_ptr<Entry>> ended;
    for (auto& entry : list) {
        if (entry->ended()) ended.push_back(std::move(entry));
    }
    if (!ended.empty()) std::erase(list, nullptr);
}

}  // namespace engine
