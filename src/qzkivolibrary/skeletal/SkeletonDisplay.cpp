/*
 * Turns a posed rig into display nodes, at most one for a slot. `updateWorldTransform` poses the
 * bones, then `bindSlots` goes through the draw order: `attach` gets a node when the slot's
 * attachment has changed, and `place` and `tint` pass on the bone's transform and the slot's
 * colour. The nodes are then stacked in that order. Each slot remembers what was last written to
 * its node, so only differences are applied and an owner's own adjustments can survive.
 */
#include "qzkivolibrary/skeletal/SkeletonDisplay.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/base/ScopeExit.hpp"
#include "engine/display/Display.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {
namespace {

using engine::Vec2;

Vec2 times(Vec2 p, Vec2 q) {
    return {p.x * q.x, p.y * q.y};
}

Vec2 onScreen(Vec2 inRig) {
    // The rig's y points up and the screen's points down.
    return {inRig.x, -inRig.y};
}

Vec2 mirroring(const BonePose& pose) {
    return {pose.flipX ? -1.0 : 1.0, pose.flipY ? -1.0 : 1.0};
}

double rotationOnScreen(const BonePose& pose, double added) {
    const double degrees = pose.rotation + added;
    // Turning y over reverses the sense of rotation, and a single flip reverses it once more. For
    // 30 degrees plus 15 the result is -45 with no flip or with both, and 45 with one.
    return pose.flipX == pose.flipY ? -degrees : degrees;
}

double awayFromZero(double factor) {
    constexpr double kSmallest = 0.0001;
    // Keeps the sign: 0 becomes 0.0001 and -0.00001 becomes -0.0001.
    if (std::abs(factor) >= kSmallest) return factor;
    return factor < 0 ? -kSmallest : kSmallest;
}

void warnOfShear(const Slot& slot, double tilt) {
    qz::print(
        "WARNING: Non-uniform bone scaling with attachments not rotated to\n"
        "         cardinal angles will not work as expected with Kivo.\n"
        "         Bone: {}, slot: {}, \n"
        "         attachment: {}, rotation: {}",
        slot.bone.data().name, slot.data.name, slot.attachment->name, tilt);
}

}  // namespace

SkeletonDisplay::SkeletonDisplay(engine::Display& display, std::shared_ptr<const SkeletonData> data)
    : Group(display), pose_(std::move(data)), images_(pose_.slots().size()) {
    stacking_.reserve(images_.size());
}

void SkeletonDisplay::updateWorldTransform() {
    // Making a node runs the owner's code, which may ask for an update in turn: that one waits for this one.
    upToDate_ = false;
    if (std::exchange(updating_, true)) return;
    // The owner's code may let go of this display during the update. Declared before `done`, this
    // reference is released after it, so the flag is cleared on a live object.
    const auto alive = engine::sharedFrom(*this);
    const engine::ScopeExit done([this] { updating_ = false; });

    // The flag is set before the work, so a request that arrives during a pass clears it again and
    // causes one more pass. Set afterwards, it would swallow that request.
    while (!std::exchange(upToDate_, true)) {
        pose_.updateWorldTransform();
        if (isRemoved()) return;
        const bool whole = bindSlots();
        stackOnTop(stacking_);
        if (whole && debug) drawBones();
    }
}

engine::Node* SkeletonDisplay::getObjectFromSlot(std::string_view slotName) const {
    const auto slot = data().findSlotIndex(slotName);
    return slot ? images_[*slot].node.get() : nullptr;
}

// Fills `stacking_`, and answers whether it came to the last slot.
bool SkeletonDisplay::bindSlots() {
    stacking_.clear();
    // Making a node for a later slot may remove one that is already listed. This runs on every way
    // out, before the caller stacks the nodes.
    const engine::ScopeExit tidy([this] { std::erase_if(stacking_, std::mem_fn(&Node::isRemoved)); });
    for (const std::size_t index : pose_.drawOrder()) {
        const Slot& slot = pose_.slots()[index];
        SlotImage& image = images_[index];
        if (!slot.attachment) {
            if (image.attachment) drop(image);
            continue;
        }
        if (slot.attachment->type != AttachmentType::Region) continue;
        if (image.attachment != slot.attachment && !attach(slot, image)) return false;
        if (!image.node) continue;
        if (image.node->isRemoved()) return false;

        place(slot, image);
        tint(slot, image);
        stacking_.push_back(image.node.get());
    }
    return true;
}

bool SkeletonDisplay::attach(const Slot& slot, SlotImage& image) {
    const Attachment& attachment = *slot.attachment;
    if (image.node && modifyImage(*image.node, attachment)) {
        image.attachment = &attachment;
        // The node stays, and so does its remembered placement, but forgetting the colour makes
        // `tint` write it in full.
        image.color.reset();
        return true;
    }

    drop(image);
    // Recorded before the node is made, so that after a failure the next pass sees no change, does
    // not try or print again, and skips the slot for want of a node.
    image.attachment = &attachment;
    image.node = createImage(attachment);
    if (!image.node) {
        qz::print("Error creating image: {}", attachment.name);
        return false;
    }
    image.node->setAnchor({0.5, 0.5});
    // A text keeps the colour it was built with, and `tint` multiplies the rig's colour into it.
    if (image.node->isText()) image.ownColor = image.node->fillColor();
    if (slot.data.additiveBlending) image.node->setBlendMode(engine::BlendMode::Add);
    insert(*image.node);
    return true;
}

void SkeletonDisplay::drop(SlotImage& image) {
    // The slot's record is emptied before any other code runs, so whatever `destroyImage` sets off
    // finds no node here. The local reference keeps the node alive until it has been removed.
    const Built<engine::Node> node = std::exchange(image, {}).node;
    if (!node) return;
    destroyImage(node);
    node->removeSelf();
}

void SkeletonDisplay::place(const Slot& slot, SlotImage& image) {
    const Attachment& attachment = *image.attachment;
    const BonePose& bone = slot.bone.world();

    // A node cannot be sheared, so only a quarter turn can follow a bone that is scaled unevenly.
    const double tilt = attachment.rotation == 0 ? 0 : std::fmod(std::abs(attachment.rotation), 180);
    // A quarter turn lays the art's x along the bone's y. A rotation of -270 gives a tilt of 90,
    // so a bone scale of 2 by 1 reaches the art as 1 by 2.
    const Vec2 boneScale = tilt == 90 ? Vec2{bone.scale.y, bone.scale.x} : bone.scale;
    const Vec2 artScale{awayFromZero(attachment.scale.x), awayFromZero(attachment.scale.y)};
    const Placement now{.position = onScreen(slot.bone.worldTransform().apply(attachment.offset)),
                        .scale = times(times(artScale, mirroring(bone)), boneScale),
                        .rotation = rotationOnScreen(bone, attachment.rotation)};
    if (tilt > 0.2 && tilt <= 179.8 && tilt != 90 && now.scale.x != now.scale.y && !image.warned) {
        image.warned = true;
        warnOfShear(slot, tilt);
    }

    Node& node = *image.node;
    // The first placement is absolute. Later ones add only the rig's change: if the rig last wrote
    // x = 100, the owner moved the node to 110 and the rig now wants 120, the node goes to 130.
    if (!image.placement) {
        node.setPosition(now.position);
        node.setScale(now.scale);
        node.setRotation(now.rotation);
    } else {
        const Placement& last = *image.placement;
        if (now.position != last.position) node.setPosition(node.position() - last.position + now.position);
        if (now.rotation != last.rotation) node.setRotation(node.rotation() - last.rotation + now.rotation);
        if (now.scale != last.scale) {
            // Recovers the owner's factor: last 0.5 and a node now at 1 give 2, so a new 0.25 is
            // written as 0.5. When the last scale was 0 there is nothing to divide by, and the
            // factor found earlier stays.
            if (std::isnormal(last.scale.x)) image.ownScale.x = node.xScale() / last.scale.x;
            if (std::isnormal(last.scale.y)) image.ownScale.y = node.yScale() / last.scale.y;
            node.setScale(times(now.scale, image.ownScale));
        }
    }
    image.placement = now;
}

void SkeletonDisplay::tint(const Slot& slot, SlotImage& image) const {
    const engine::Color now = pose_.color() * slot.color;
    const auto last = std::exchange(image.color, now);
    // Colour and alpha are compared apart, so a fade does not rewrite the fill, and an alpha set
    // by the owner stays until the rig's own alpha changes.
    if (!last || last->r != now.r || last->g != now.g || last->b != now.b) {
        image.node->setFillColor(image.ownColor * engine::Color{now.r, now.g, now.b});
    }
    if (!last || last->a != now.a) image.node->setAlpha(now.a);
}

void SkeletonDisplay::drawBones() {
    // Marks are made once, in the order of the bones, so mark i belongs to bone i.
    if (boneMarks_.empty()) {
        for (const BoneData& bone : data().bones) {
            const auto mark = add<Group>();
            mark->add<engine::Line>(std::array{Vec2{}, Vec2{bone.length, 0}})->setStrokeColor({1, 0, 0});
            mark->add<engine::Circle>(3.0)->setFillColor({0, 1, 0});
            boneMarks_.push_back(mark);
        }
    }
    for (std::size_t i = 0; i < boneMarks_.size(); ++i) {
        const BonePose& bone = pose_.bones()[i].world();
        Node& mark = *boneMarks_[i];
        mark.setPosition(onScreen(bone.position));
        // Only the mirroring is applied, so a line keeps the bone's setup length however the bone
        // is scaled.
        mark.setScale(mirroring(bone));
        mark.setRotation(rotationOnScreen(bone, 0));
        mark.toFront();
    }
}

Built<engine::Node> SkeletonDisplay::createImage(const Attachment& attachment) {
    auto texture = display().textures().load(attachment.name + ".png");
    // Null makes `attach` report the attachment by name and end the pass.
    if (!texture) return nullptr;
    return engine::makeNode<engine::Image>(display(), std::move(texture));
}

bool SkeletonDisplay::modifyImage(engine::Node&, const Attachment&) {
    // False makes `attach` drop the old node and build a new one. True would mean that the node
    // already shows the new attachment.
    return false;
}

void SkeletonDisplay::destroyImage(const Built<engine::Node>& image) {
    const auto& object = image.object();
    if (!object) return;
    // The object leaves its parent first, if it has one, and is stopped in either case. A node
    // that was not built as a game object needs neither.
    if (object->gameObject_parent()) object->gameObject_removeSelf();
    object->gameObject_stop();
}

}  // namespace qz
