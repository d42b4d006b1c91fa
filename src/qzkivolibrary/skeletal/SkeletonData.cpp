/*
 * Answers lookups in a rig's lists by scanning them from the front, so the cost grows with the
 * list. The `find` functions report a miss as null or an empty optional, and `animation` turns it
 * into an exception. Returned pointers lead into the rig's own vectors and last only as long as
 * those stay unchanged.
 */
#include "qzkivolibrary/skeletal/SkeletonData.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace qz {
namespace {

template <class Item, class NameOf>
const Item* findNamed(const std::vector<Item>& items, std::string_view name, NameOf nameOf) {
    const auto found = std::ranges::find(items, name, nameOf);
    return found == items.end() ? nullptr : &*found;
}

template <class Item>
std::optional<std::size_t> indexOfNamed(const std::vector<Item>& items, std::string_view name) {
    const Item* item = findNamed(items, name, &Item::name);
    if (!item) return std::nullopt;
    // The item lies inside the vector's contiguous storage, so its distance from the start is its
    // index.
    return static_cast<std::size_t>(item - items.data());
}

}  // namespace

const Attachment* Skin::getAttachment(std::size_t slot, std::string_view key) const {
    for (const Entry& entry : entries) {
        // Both must match, since different slots may use the same key.
        if (entry.slot == slot && entry.key == key) return &entry.attachment;
    }
    return nullptr;
}

std::optional<std::size_t> SkeletonData::findBoneIndex(std::string_view name) const {
    return indexOfNamed(bones, name);
}

std::optional<std::size_t> SkeletonData::findSlotIndex(std::string_view name) const {
    return indexOfNamed(slots, name);
}

std::optional<std::size_t> SkeletonData::findIkConstraintIndex(std::string_view name) const {
    return indexOfNamed(ikConstraints, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    return findNamed(skins, name, &Skin::name);
}

const RigEvent* SkeletonData::findEvent(std::string_view name) const {
    return findNamed(events, name, &RigEvent::name);
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    return findNamed(animations, name, &Animation::name);
}

const Animation& SkeletonData::animation(std::string_view name) const {
    const Animation* found = findAnimation(name);
    if (!found) throw std::invalid_argument(fmt::format("Animation not found: {}", name));
    return *found;
}

bool SkeletonData::descendsFrom(std::size_t bone, std::size_t ancestor) const {
    // Starts at the bone itself, so a bone descends from itself. With 2 under 1 under 0, asking
    // for 2 and 0 visits 2, 1, 0 and succeeds, while 0 and 2 stops at the root and fails. The walk
    // ends because a parent is always an earlier bone.
    for (std::optional<std::size_t> at = bone; at; at = bones[*at].parent) {
        if (*at == ancestor) return true;
    }
    return false;
}

}  // namespace qz
