/*
 * Solves one-bone and two-bone inverse kinematics in world space and adds the turns, scaled by
 * mix, to rotationIK. Directions have the flips undone first, so that a difference between two
 * angles can be added to a rotation.
 */
#include "qzkivolibrary/skeletal/IkConstraint.hpp"

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

using engine::Vec2;

/// A world offset with the bone's flips undone: seen so, a growing rotation turns the bone anticlockwise.
Vec2 unflipped(const Bone& bone, Vec2 offset) {
    return {bone.world().flipX ? -offset.x : offset.x, bone.world().flipY ? -offset.y : offset.y};
}

bool isMirrored(const Bone& bone) {
    return bone.world().flipX != bone.world().flipY;
}

double degreesOf(Vec2 offset) {
    return engine::toDegrees(std::atan2(offset.y, offset.x));
}

/// The world offset of one unit along the bone.
Vec2 axisOf(const Bone& bone) {
    return {bone.worldTransform().a, bone.worldTransform().b};
}

void aim(Bone& bone, Vec2 target, double mix) {
    const Vec2 reach = unflipped(bone, target - bone.world().position);
    // The short way round matters once mix is below 1: from 170 to -170 degrees the difference is
    // -340, which becomes 20, so a mix of 0.5 turns the bone by 10.
    bone.rotationIK += shortestTurn(degreesOf(reach) - degreesOf(unflipped(bone, axisOf(bone)))) * mix;
}

void bend(Bone& parent, Bone& child, Vec2 target, const IkSettings& settings) {
    const Vec2 reach = unflipped(parent, target - parent.world().position);
    const Vec2 upper = unflipped(parent, child.world().position - parent.world().position);
    const Vec2 lower = unflipped(parent, axisOf(child) * child.data().length);
    const double upperLength = upper.length();
    const double lowerLength = lower.length();
    // With both joints in one place the upper bone has no direction to turn from, so only the
    // child is aimed.
    if (upperLength == 0) {
        aim(child, target, settings.mix);
        return;
    }

    // The law of cosines gives the angle at the joint; a target out of reach leaves the limb straight.
    double joint = 0;
    if (lowerLength > 0) {
        const double distance = reach.length();
        // With lengths 3 and 4 and a distance of 5, the cosine is 0 and the joint bends by 90
        // degrees. At a distance of 10 it would be 3.125, for which acos has no result; the clamp
        // makes it 1, a joint of 0.
        const double cosine = (distance * distance - upperLength * upperLength - lowerLength * lowerLength) /
                              (2 * upperLength * lowerLength);
        joint = std::acos(std::clamp(cosine, -1.0, 1.0)) * settings.bendDirection;
    }
    const Vec2 tip{upperLength + lowerLength * std::cos(joint), lowerLength * std::sin(joint)};
    // The tip is placed as if the upper bone lay along the x axis, so its angle is how far the
    // upper bone must point away from the target. In the example above the tip is (3, 4), about 53
    // degrees.
    const double upperDirection = degreesOf(reach) - degreesOf(tip);
    const double parentTurn = upperDirection - degreesOf(upper);

    double childTurn =
        upperDirection + engine::toDegrees(joint) - degreesOf(unflipped(parent, axisOf(child)));
    // A child mirrored differently from its parent turns the opposite way as its rotation grows.
    if (isMirrored(child) != isMirrored(parent)) childTurn = -childTurn;
    // An inheriting child already gets the parent's turn: if it needs 50 degrees and the parent
    // turns 30, 20 are left.
    if (child.data().inheritRotation) childTurn -= parentTurn;

    parent.rotationIK += shortestTurn(parentTurn) * settings.mix;
    child.rotationIK += shortestTurn(childTurn) * settings.mix;
}

}  // namespace

void IkConstraint::apply(std::span<Bone> bones) const {
    const Vec2 target = bones[data_->target].world().position;
    Bone& first = bones[data_->bones.front()];
    if (data_->bones.size() == 1) {
        aim(first, target, settings.mix);
    } else {
        bend(first, bones[data_->bones.back()], target, settings);
    }
}

}  // namespace qz
