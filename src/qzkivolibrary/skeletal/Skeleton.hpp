#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Color.hpp"
#include "qzkivolibrary/skeletal/Bone.hpp"
#include "qzkivolibrary/skeletal/IkConstraint.hpp"
#include "qzkivolibrary/skeletal/SkeletonData.hpp"

namespace qz {

/// A place on a bone that shows at most one attachment.
struct Slot {
    const SlotData& data;
    const Bone& bone;
    engine::Color color{};
    const Attachment* attachment = nullptr;
    /// The skeleton's clock when the attachment was set.
    double attachmentSetAt = 0;
};

/// One posable instance of a rig; it needs no display. Nothing returns to the setup pose unless asked to.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    /// Mirror the whole rig.
    bool flipX = false;
    bool flipY = false;

    [[nodiscard]] const SkeletonData& data() const { return *data_; }
    /// Bones, slots and constraints stand in the order of the data's.
    [[nodiscard]] std::span<Bone> bones() { return bones_; }
    [[nodiscard]] std::span<const Bone> bones() const { return bones_; }
    [[nodiscard]] std::span<Slot> slots() { return slots_; }
    [[nodiscard]] std::span<const Slot> slots() const { return slots_; }
    [[nodiscard]] std::span<IkConstraint> ikConstraints() { return ikConstraints_; }

    /// Null in a rig without bones.
    [[nodiscard]] Bone* getRootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
    [[nodiscard]] Bone* findBone(std::string_view name);
    [[nodiscard]] Slot* findSlot(std::string_view name);

    /// Every slot's index, from back to front.
    [[nodiscard]] const std::vector<std::size_t>& drawOrder() const { return drawOrder_; }
    void setDrawOrder(const std::vector<std::size_t>& order) { drawOrder_ = order; }

    /// Multiplied into every slot's colour when drawn.
    [[nodiscard]] const engine::Color& color() const { return color_; }
    void setColor(const engine::Color& color) { color_ = color; }

    /// Turns the bones' local values into world transforms, and applies the IK constraints.
    void updateWorldTransform();

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    /// Null while only the default skin is worn.
    [[nodiscard]] const Skin* skin() const { return skin_; }
    /// Exchanges the active skin's attachments for those of the named one, and shows its setup attachments.
    /// With no name, no skin is active and no slot changes. Throws for an unknown name, "default" included.
    void setSkin(std::optional<std::string_view> name);

    /// Looks in the active skin, then in the default skin. Throws for an unknown slot.
    [[nodiscard]] const Attachment* getAttachment(std::string_view slotName, std::string_view key) const;
    /// No key, or one that neither skin has, empties the slot. Throws for an unknown slot.
    void setAttachment(std::string_view slotName, std::optional<std::string_view> key);
    void setAttachment(std::size_t slot, std::optional<std::string_view> key);

    /// A clock in seconds, which only `update` advances.
    [[nodiscard]] double time() const { return time_; }
    void update(double seconds) { time_ += seconds; }

private:
    void updateCache();
    [[nodiscard]] std::optional<std::size_t> firstConstraintMoving(std::size_t bone) const;
    [[nodiscard]] std::size_t slotIndex(std::string_view name) const;
    [[nodiscard]] const Attachment* attachmentFor(std::size_t slot, std::string_view key) const;
    void show(std::size_t slot, const Attachment* attachment);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<IkConstraint> ikConstraints_;
    std::vector<std::size_t> drawOrder_;
    std::vector<std::vector<Bone*>> updateGroups_;  // constraint k is applied between groups k and k + 1
    const Skin* skin_ = nullptr;
    engine::Color color_;
    double time_ = 0;
};

}  // namespace qz
