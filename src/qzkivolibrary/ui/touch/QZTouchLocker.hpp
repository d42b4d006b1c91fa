#pragma once

#include <memory>

#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"

namespace qz {

struct ScreenDimensions;

/// An invisible rectangle that swallows every touch and tap. Made visible and tinted, it serves as a fade.
class TouchLock : public engine::Rect {
public:
    /// Covers `area` of its parent's coordinates and `margin` more on every side, from a whole-unit corner.
    TouchLock(engine::Display& display, const engine::Box& area, double margin = 0);
};

namespace QZTouchLocker {

// A group has at most one managed lock, whoever laid it. It lies above the children that the group had then.

/// Covers the screen, provided that `group` sits unscaled at the origin, as screens and stacks do.
void lockGlobalTouch(engine::Group& group, const ScreenDimensions& screen, double margin = 0);
/// Covers what the group holds now.
void lockLocalTouch(engine::Group& group, double margin = 0);
void unlockTouch(engine::Group& group);
/// The group's managed lock, or null.
[[nodiscard]] TouchLock* touchLock(const engine::Group& group);

// The same rectangles, for the caller to insert and keep.

[[nodiscard]] std::shared_ptr<TouchLock> newGlobalLocker(const engine::Group& group,
                                                         const ScreenDimensions& screen, double margin = 0);
[[nodiscard]] std::shared_ptr<TouchLock> newLocalLocker(const engine::Group& group, double margin = 0);

/// After the screen has changed size: a global lock or locker covers it again, as one made now would.
void coverScreen(TouchLock& lock, const ScreenDimensions& screen, double margin = 0);
/// Likewise for the group's managed lock, if it has one.
void coverScreen(const engine::Group& group, const ScreenDimensions& screen, double margin = 0);

}  // namespace QZTouchLocker
}  // namespace qz
