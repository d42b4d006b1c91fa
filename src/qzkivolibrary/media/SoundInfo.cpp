/*
 * Flattens variant lists into their variants and keeps the first of each repeated pointer, so a
 * group holds distinct descriptors in the order given; null entries are not allowed.
 */
#include "qzkivolibrary/media/SoundInfo.hpp"

#include <algorithm>

namespace qz {

SoundGroup makeSoundGroup(const std::vector<SoundPtr>& sounds) {
    std::vector<SoundPtr> members;
    for (const SoundPtr& sound : sounds) {
        for (const SoundPtr& member : sound->isVariantList() ? sound->variants : std::vector{sound}) {
            if (std::ranges::find(members, member) == members.end()) members.push_back(member);
        }
    }
    return std::make_shared<const std::vector<SoundPtr>>(std::move(members));
}

}  // namespace qz
