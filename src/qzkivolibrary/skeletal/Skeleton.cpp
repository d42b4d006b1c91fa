/*
 * Keeps the pose of one rig instance over shared data that it never changes. The constructor sorts
 * the bones into update groups once, and `updateWorldTransform` runs those groups and the
 * constraints in turn, so it has to be called after local values change and before world
 * transforms are read. Attachment keys are looked up in the active skin and then in the default
 * one, and `show` stamps each slot it sets with the clock.
 */
#include "qzkivolibrary/skeletal/Skeleton.hpp"

#include <fmt/format.h>

#include <numeric>
#include <stdexcept>
#include <utility>

namespace qz {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("skeletonData cannot be nil");

    bones_.reserve(data_->bones.size());  // bones point at their parents, so the list must never move
    for (const BoneData& bone : data_->bones) {
        bones_.emplace_back(bone, bone.parent ? &bones_[*bone.parent] : nullptr);
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& slot : data_->slots) slots_.push_back({.data = slot, .bone = bones_[slot.bone]});
    for (const IkConstraintData& constraint : data_->ikConstraints) ikConstraints_.emplace_back(constraint);

    setSlotsToSetupPose();
    updateCache();
}

Bone* Skeleton::findBone(std::string_view name) {
    const auto index = data_->findBoneIndex(name);
    return index ? &bones_[*index] : nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    const auto index = data_->findSlotIndex(name);
    return index ? &slots_[*index] : nullptr;
}

// A constrained bone, and everything beneath it, is posed before its constraint and again after it.
void Skeleton::updateCache() {
    // With two constraints there are three groups. A bone that constraint 1 moves goes into groups
    // 1 and 2, and one that no constraint moves goes into group 0 alone. Bones are added in index
    // order, so within a group a parent is posed before its children.
    updateGroups_.assign(ikConstraints_.size() + 1, {});
    for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
        const auto constraint = firstConstraintMoving(bone);
        updateGroups_[constraint.value_or(0)].push_back(&bones_[bone]);
        if (constraint) updateGroups_[*constraint + 1].push_back(&bones_[bone]);
    }
}

std::optional<std::size_t> Skeleton::firstConstraintMoving(std::size_t bone) const {
    // Walks from the bone up to its root, so the nearest moved ancestor decides, and among its
    // constraints the lowest index. A bone between the two ends of a chain counts as moved: for a
    // chain of 2 and 5, where 5 hangs from 3 and 3 from 2, bone 3 matches. The chain must not be
    // empty, since both its ends are read.
    for (std::optional<std::size_t> at = bone; at; at = data_->bones[*at].parent) {
        for (std::size_t k = 0; k < data_->ikConstraints.size(); ++k) {
            const auto& chain = data_->ikConstraints[k].bones;
            if (data_->descendsFrom(chain.back(), *at) && data_->descendsFrom(*at, chain.front())) return k;
        }
    }
    return std::nullopt;
}

void Skeleton::updateWorldTransform() {
    // Starts again from the local rotations, so that nothing left in `rotationIK` by the last
    // update carries over.
    for (Bone& bone : bones_) bone.rotationIK = bone.local.rotation;
    for (std::size_t k = 0; k < updateGroups_.size(); ++k) {
        for (Bone* bone : updateGroups_[k]) bone->updateWorldTransform(flipX, flipY);
        if (k < ikConstraints_.size()) ikConstraints_[k].apply(bones_);
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
    for (IkConstraint& constraint : ikConstraints_) constraint.settings = constraint.data().setup;
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), std::size_t{0});
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        slots_[slot].color = data_->slots[slot].color;
        // The key is looked up through the active skin, so a reset keeps the skin that is worn.
        setAttachment(slot, data_->slots[slot].attachmentName);
    }
}

void Skeleton::setSkin(std::optional<std::string_view> name) {
    if (!name) {
        skin_ = nullptr;
        return;
    }
    const Skin* next = data_->findSkin(*name);
    // Thrown before any slot is touched, so an unknown name leaves the old skin in place.
    if (!next) throw std::invalid_argument(fmt::format("Skin not found = {}", *name));

    if (skin_) {
        for (const Skin::Entry& entry : skin_->entries) {
            const bool shown = slots_[entry.slot].attachment == &entry.attachment;
            show(entry.slot, shown ? next->getAttachment(entry.slot, entry.key) : nullptr);
        }
    }
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const auto& setupKey = data_->slots[slot].attachmentName;
        // A slot that is empty in the setup pose has no key to look up. Where the new skin lacks
        // the key, this loop leaves the slot alone.
        if (!setupKey) continue;
        if (const Attachment* attachment = next->getAttachment(slot, *setupKey)) show(slot, attachment);
    }
    skin_ = next;
}

const Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view key) const {
    return attachmentFor(slotIndex(slotName), key);
}

void Skeleton::setAttachment(std::string_view slotName, std::optional<std::string_view> key) {
    setAttachment(slotIndex(slotName), key);
}

void Skeleton::setAttachment(std::size_t slot, std::optional<std::string_view> key) {
    show(slot, key ? attachmentFor(slot, *key) : nullptr);
}

std::size_t Skeleton::slotIndex(std::string_view name) const {
    const auto index = data_->findSlotIndex(name);
    if (!index) throw std::invalid_argument(fmt::format("Slot not found = {}", name));
    return *index;
}

const Attachment* Skeleton::attachmentFor(std::size_t slot, std::string_view key) const {
    const Attachment* worn = skin_ ? skin_->getAttachment(slot, key) : nullptr;
    return worn ? worn : data_->defaultSkin.getAttachment(slot, key);
}

void Skeleton::show(std::size_t slot, const Attachment* attachment) {
    // `at` throws for an index out of range before anything is written. The time is stamped even
    // when the same attachment is set again or the slot is emptied.
    slots_.at(slot).attachment = attachment;
    slots_[slot].attachmentSetAt = time_;
}

}  // namespace qz
