/*
 * Shared helpers for the skeleton tests: they read a rig from JSON text, name what a slot shows,
 * and match error messages and positions.
 */
#pragma once

#include <gmock/gmock.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/skeletal/Skeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletonJson.hpp"

namespace qz::test {

inline std::shared_ptr<const SkeletonData> rigFrom(std::string_view json) {
    return SkeletonJson().readSkeletonData(json);
}

/// The name of what a slot shows; empty for nothing.
inline std::string shownBy(Skeleton& skeleton, std::string_view slot) {
    // The slot itself must exist; just its attachment may be null.
    const Attachment* attachment = skeleton.findSlot(slot)->attachment;
    return attachment ? attachment->name : "";
}

// Compares the whole message, so extra text around it fails too.
inline auto failsWith(const std::string& message) {
    return ::testing::ThrowsMessage<std::exception>(::testing::StrEq(message));
}

// Allows less than 1e-6 of difference per axis, to absorb rounding in rotated positions.
MATCHER_P2(IsAt, x, y, ::testing::PrintToString(x) + ", " + ::testing::PrintToString(y)) {
    *result_listener << "which is " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 1e-6 && std::abs(arg.y - y) < 1e-6;
}

}  // namespace qz::test
