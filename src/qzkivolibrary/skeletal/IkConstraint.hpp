#pragma once

#include <span>

#include "qzkivolibrary/skeletal/Bone.hpp"

namespace qz {

/// Points one bone at a target, or bends two so that the second one's tip reaches for it.
class IkConstraint {
public:
    explicit IkConstraint(const IkConstraintData& data) : settings(data.setup), data_(&data) {}

    IkSettings settings;

    [[nodiscard]] const IkConstraintData& data() const { return *data_; }

    /// Sets `rotationIK` of the constrained ones among a skeleton's `bones`, whose world transforms must be
    /// up to date beforehand and need updating again afterwards.
    void apply(std::span<Bone> bones) const;

private:
    const IkConstraintData* data_;
};

}  // namespace qz
