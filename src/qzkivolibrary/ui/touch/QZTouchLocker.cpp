/*
 * Lays invisible rectangles over a group or the screen to keep touches from what lies beneath. The
 * lock functions add a ManagedLock as a child, and touchLock finds it again by that type alone, so
 * a plain TouchLock from newGlobalLocker or newLocalLocker is neither found nor removed by them.
 * Sizes go through grown in every case, so a lock refitted by coverScreen matches a new one.
 */
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

#include <cmath>
#include <ranges>

#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {
namespace {

/// Its type is what marks a child as the group's managed lock.
class ManagedLock final : public TouchLock {
public:
    using TouchLock::TouchLock;
};

// Rounds to the nearest whole, halves upward: 10.5 gives floor(11.00001) = 11, and -0.5 gives 0.
double snapped(double coordinate) {
    return std::floor(coordinate + 0.50001);
}

// Only the corner is snapped, before the margin comes off. An area from 10.5 that is 100 wide,
// with a margin of 5, begins at 11 - 5 = 6 and is 110 wide.
engine::Box grown(const engine::Box& area, double margin) {
    return engine::Box::at({snapped(area.xMin) - margin, snapped(area.yMin) - margin},
                           {area.width() + 2 * margin, area.height() + 2 * margin});
}

engine::Box areaOf(const engine::Group& group) {
    const engine::Box bounds = group.contentBounds();
    return engine::Box::at(group.contentToLocal({bounds.xMin, bounds.yMin}), bounds.size());
}

}  // namespace

TouchLock::TouchLock(engine::Display& display, const engine::Box& area, double margin)
    : Rect(display, grown(area, margin)) {
    setVisible(false);
    // Keeps the rectangle open to touches although it is not drawn.
    setHitTestable(true);
    onTouch.listen([](const engine::TouchEvent&) { return true; }).detach();
    onTap.listen([](const engine::TapEvent&) { return true; }).detach();
}

namespace QZTouchLocker {

void lockGlobalTouch(engine::Group& group, const ScreenDimensions& screen, double margin) {
    unlockTouch(group);
    group.add<ManagedLock>(screen.bounds(), margin);
}

void lockLocalTouch(engine::Group& group, double margin) {
    // Comes before areaOf, so that an old lock and its margin are not measured as content.
    unlockTouch(group);
    group.add<ManagedLock>(areaOf(group), margin);
}

void unlockTouch(engine::Group& group) {
    if (TouchLock* lock = touchLock(group)) lock->removeSelf();
}

TouchLock* touchLock(const engine::Group& group) {
    for (const auto& child : group.children() | std::views::reverse) {
        if (auto* lock = dynamic_cast<ManagedLock*>(child.get())) return lock;
    }
    return nullptr;
}

std::shared_ptr<TouchLock> newGlobalLocker(const engine::Group& group, const ScreenDimensions& screen,
                                           double margin) {
    return std::make_shared<TouchLock>(group.display(), screen.bounds(), margin);
}

std::shared_ptr<TouchLock> newLocalLocker(const engine::Group& group, double margin) {
    return std::make_shared<TouchLock>(group.display(), areaOf(group), margin);
}

void coverScreen(TouchLock& lock, const ScreenDimensions& screen, double margin) {
    const engine::Box area = grown(screen.bounds(), margin);
    lock.setSize(area.size());
    lock.setPosition(area.center());
}

void coverScreen(const engine::Group& group, const ScreenDimensions& screen, double margin) {
    if (TouchLock* lock = touchLock(group)) coverScreen(*lock, screen, margin);
}

}  // namespace QZTouchLocker
}  // namespace qz
