/*
 * Decides whether a request comes too soon and which variant a list plays next. Its memory is
 * keyed by weak pointers; a list remembers its last index and a variant the list that chose it, so
 * stopping either one clears the choice.
 */
#include "qzkivolibrary/media/SoundHistory.hpp"

#include <utility>

#include "engine/base/Random.hpp"
#include "engine/time/Clock.hpp"

namespace qz {

bool SoundHistory::accept(const SoundPtr& sound, double now) {
    if (!sound->minimumInterval) return true;
    double& last = memoryOf(sound).lastTimePlayed;
    if (now - last <= *sound->minimumInterval + engine::Clock::kToleranceMs) return false;
    last = now;
    return true;
}

SoundPtr SoundHistory::endlessChoice(const SoundPtr& list) {
    const auto last = memoryOf(list).lastIndex;
    if (!last) return nullptr;
    const SoundPtr& variant = list->variants[*last];
    return variant->isBackground && variant->loops < 0 ? variant : nullptr;
}

SoundPtr SoundHistory::chooseVariant(const SoundPtr& list) {
    std::optional<std::size_t>& last = memoryOf(list).lastIndex;
    const std::size_t count = list->variants.size();
    if (list->mode == VariantMode::SequentialLoop) {
        last = last ? (*last + 1) % count : 0;
    } else if (!last || count == 1) {
        last = random_.index(count);
    } else {
        // Drawing from one fewer and stepping over the last index avoids a repeat: with 3 variants
        // and last 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
        const std::size_t drawn = random_.index(count - 1);
        last = drawn >= *last ? drawn + 1 : drawn;
    }
    const SoundPtr& variant = list->variants[*last];
    memoryOf(variant).chosenFrom = list;
    return variant;
}

SoundPtr SoundHistory::forgetChoice(const SoundPtr& sound) {
    if (sound->isVariantList()) {
        const auto last = std::exchange(memoryOf(sound).lastIndex, std::nullopt);
        return last ? sound->variants[*last] : nullptr;
    }
    if (const SoundPtr list = memoryOf(sound).chosenFrom.lock()) memoryOf(list).lastIndex.reset();
    return sound;
}

SoundHistory::Memory& SoundHistory::memoryOf(const SoundPtr& sound) {
    if (const auto known = memories_.find(sound); known != memories_.end()) return known->second;
    // Entries of destroyed descriptors are swept only when a new one is added.
    std::erase_if(memories_, [](const auto& entry) { return entry.first.expired(); });
    return memories_[sound];
}

}  // namespace qz
