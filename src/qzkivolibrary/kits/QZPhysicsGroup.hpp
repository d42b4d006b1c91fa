#pragma once

#include <memory>

#include "engine/display/Group.hpp"

namespace qz {

/// A group that moves as a whole while its children carry physics bodies, which live in their parent's
/// coordinates: the group itself stays at its origin, and a change of its position moves each child it holds
/// at that moment by the difference instead. Its position reads as the one last set.
class QZPhysicsGroup final : public engine::Group {
public:
    using Group::Group;
    [[nodiscard]] static std::shared_ptr<QZPhysicsGroup> newGroup(engine::Display& display);

    [[nodiscard]] engine::Vec2 position() const override { return placed_; }
    void setPosition(engine::Vec2 position) override;

private:
    engine::Vec2 placed_{};  // where the group is said to be
};

}  // namespace qz
