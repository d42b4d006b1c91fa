#pragma once

#include <cmath>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/skeletal/SkeletonData.hpp"

namespace qz {

/// The turn of at most 180 degrees either way that ends where a turn of `degrees` does.
[[nodiscard]] inline double shortestTurn(double degrees) {
    return std::remainder(degrees, 360.0);
}

/// A posable bone. It inherits scale and rotation as separate numbers, so it is never sheared.
class Bone {
public:
    Bone(const BoneData& data, const Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

    /// Relative to the parent; this is what animations change.
    BonePose local;
    /// The local rotation with the IK constraints' turns added.
    double rotationIK = 0;

    [[nodiscard]] const BoneData& data() const { return *data_; }
    [[nodiscard]] const Bone* parent() const { return parent_; }
    [[nodiscard]] const BonePose& world() const { return world_; }
    /// From the bone's own space to the rig's.
    [[nodiscard]] const engine::Transform& worldTransform() const { return transform_; }

    void setToSetupPose();
    /// The parent must be up to date. The flips are the whole rig's, which only a root takes directly.
    void updateWorldTransform(bool rigFlipX, bool rigFlipY);

private:
    const BoneData* data_;
    const Bone* parent_;
    BonePose world_;
    engine::Vec2 direction_{1,
                            0};  // cosine and sine of the world rotation, kept while the bone does not turn
    engine::Transform transform_;
};

}  // namespace qz
