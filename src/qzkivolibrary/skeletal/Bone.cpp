/*
 * Works out a bone's world pose and matrix from its local pose, taking the turn from rotationIK so
 * that the constraints' turns show in it.
 */
#include "qzkivolibrary/skeletal/Bone.hpp"

namespace qz {

void Bone::setToSetupPose() {
    local = data_->setup;
    rotationIK = local.rotation;
}

void Bone::updateWorldTransform(bool rigFlipX, bool rigFlipY) {
    double rotation = rotationIK;
    world_.scale = local.scale;
    if (parent_) {
        const BonePose& above = parent_->world_;
        // The parent's whole matrix moves the joint, so a parent's scale shifts even a child that
        // does not inherit scale.
        world_.position = parent_->transform_.apply(local.position);
        if (data_->inheritScale)
            world_.scale = {above.scale.x * local.scale.x, above.scale.y * local.scale.y};
        if (data_->inheritRotation) rotation += above.rotation;
        world_.flipX = above.flipX != local.flipX;
        world_.flipY = above.flipY != local.flipY;
    } else {
        world_.position = {rigFlipX ? -local.position.x : local.position.x,
                           rigFlipY ? -local.position.y : local.position.y};
        world_.flipX = rigFlipX != local.flipX;
        world_.flipY = rigFlipY != local.flipY;
    }

    if (rotation != world_.rotation) {
        world_.rotation = rotation;
        const double radians = engine::toRadians(rotation);
        direction_ = {std::cos(radians), std::sin(radians)};
    }
    const double mirrorX = world_.flipX ? -1 : 1;
    const double mirrorY = world_.flipY ? -1 : 1;
    // The mirror comes after the turn: at 90 degrees, unit scale and flipX, the x axis (a, b)
    // stays (0, 1) while the y axis (c, d) goes from (-1, 0) to (1, 0).
    transform_ = {.a = mirrorX * direction_.x * world_.scale.x,
                  .b = mirrorY * direction_.y * world_.scale.x,
                  .c = mirrorX * -direction_.y * world_.scale.y,
                  .d = mirrorY * direction_.x * world_.scale.y,
                  .tx = world_.position.x,
                  .ty = world_.position.y};
}

}  // namespace qz
