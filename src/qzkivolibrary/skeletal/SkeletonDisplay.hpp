#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/skeletal/Skeleton.hpp"

namespace qz {

/// A group that shows a skeleton's pose, with one node for each slot that has a region attachment. This is
/// the one place where the rig's y axis, which points up, is turned down.
///
/// A node is first given its slot's position, scale and rotation, and from then on only their changes, so
/// what the owner adds to them afterwards stays.
class SkeletonDisplay : public engine::Group {
public:
    SkeletonDisplay(engine::Display& display, std::shared_ptr<const SkeletonData> data);

    /// Draws the bones too.
    bool debug = false;

    [[nodiscard]] Skeleton& pose() { return pose_; }
    [[nodiscard]] const SkeletonData& data() const { return pose_.data(); }

    /// Poses the bones and brings the slots' nodes into line with them; until the first call there are none.
    /// It stops at a node that has been removed. A node that could not be made is not tried again while its
    /// slot keeps that attachment.
    void updateWorldTransform();

    /// The node that is now drawn for the slot, or null.
    [[nodiscard]] engine::Node* getObjectFromSlot(std::string_view slotName) const;

protected:
    /// By default the picture in the file "<attachment's name>.png". Null when there is none.
    [[nodiscard]] virtual Built<engine::Node> createImage(const Attachment& attachment);
    /// May adapt a node to its slot's next attachment, and answers whether it did. By default it does not.
    virtual bool modifyImage(engine::Node& image, const Attachment& attachment);
    /// Called before a node is removed. By default one built as a game object leaves its parent and stops.
    virtual void destroyImage(const Built<engine::Node>& image);

private:
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 scale;
        double rotation = 0;
    };

    /// A slot's node, and what was last applied to it. An attachment without a node is a failure.
    struct SlotImage {
        const Attachment* attachment = nullptr;
        Built<engine::Node> node;
        std::optional<Placement> placement;
        std::optional<engine::Color> color;
        engine::Color ownColor;       // a text's style colour, which the rig's multiplies
        engine::Vec2 ownScale{1, 1};  // the owner's share of the scale, which must outlast a scale of 0
        bool warned = false;
    };

    [[nodiscard]] bool bindSlots();
    [[nodiscard]] bool attach(const Slot& slot, SlotImage& image);
    void drop(SlotImage& image);
    static void place(const Slot& slot, SlotImage& image);
    void tint(const Slot& slot, SlotImage& image) const;
    void drawBones();

    Skeleton pose_;
    std::vector<SlotImage> images_;        // by slot
    std::vector<engine::Node*> stacking_;  // only a member so that an update allocates nothing
    std::vector<engine::NodePtr> boneMarks_;
    bool updating_ = false;
    bool upToDate_ = false;
};

}  // namespace qz
