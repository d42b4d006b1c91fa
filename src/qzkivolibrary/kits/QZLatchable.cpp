/*
 * Moves a piece by physics joints: a finger pulls it with the drag joint, and on release the latch
 * joint pulls it to the chosen latch. Collision events keep a count per overlapped latch, and that
 * list supplies the candidates when the finger lifts. Travel is followed by a chain of timers,
 * during which the piece hears no touches; endTravel starts the listening again, so each path
 * through latchTo that drops the listener has to end there. Turning the controls off removes both
 * joints, and touches and collisions are then ignored.
 */
#include "qzkivolibrary/kits/QZLatchable.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <source_location>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/Traceback.hpp"

namespace qz {
namespace {

/// Alive and still on the display.
engine::NodePtr placed(const std::weak_ptr<engine::Node>& node) {
    engine::NodePtr locked = node.lock();
    return locked && !locked->isRemoved() ? locked : nullptr;
}

// Adds the two axis distances instead of taking the straight line, and serves only to rank
// latches. One offset by (30, 30) scores 60 and loses to one offset by (50, 0), which scores 50.
double distance(engine::Vec2 p, engine::Vec2 q) {
    return std::abs(p.x - q.x) + std::abs(p.y - q.y);
}

}  // namespace

Latch* latchOf(engine::Node& node) {
    return dynamic_cast<Latch*>(&node);
}

QZLatchable::QZLatchable(const CoreContext& core, LatchableConfig config)
    : Group(core.engine.display),
      GameObject(core, config.notifications),
      physics_(core.engine.physics),
      input_(core.engine.input),
      config_(std::move(config)) {
    baseRect_ = add<engine::Rect>(engine::Size{config_.width, config_.height});
    baseRect_->setPosition({config_.offsetX, config_.offsetY});
    // Invisible but still hit-testable, so the rectangle catches touches without being drawn.
    baseRect_->setVisible(false);
    baseRect_->setHitTestable(true);
}

std::shared_ptr<QZLatchable> QZLatchable::create(const CoreContext& core, LatchableConfig config) {
    auto latchable = engine::makeNode<QZLatchable>(core.engine.display, core, std::move(config));
    // Runs after construction, so a custom builder receives a complete latchable.
    latchable->buildBody();
    return latchable;
}

void QZLatchable::buildBody() {
    if (auto* builder = std::get_if<LatchableBodyBuilder>(&config_.customBuilder)) {
        // An empty builder function leaves the latchable without a body, like NoLatchableBody.
        if (*builder) (*builder)(*this);
        return;
    }
    if (std::holds_alternative<NoLatchableBody>(config_.customBuilder)) return;
    const double left = config_.offsetX - config_.width / 2;
    const double top = config_.offsetY - config_.height / 2;
    const double right = left + config_.width;
    const double bottom = top + config_.height;
    // A sensor reports overlaps without being pushed by them. The default outline is centred on
    // the offset: 100 by 60 with no offset spans (-50, -30) to (50, 30).
    engine::Fixture fixture{.isSensor = true};
    if (config_.density) fixture.density = *config_.density;
    if (config_.collisionFilter) fixture.filter = *config_.collisionFilter;
    fixture.shape = config_.shape.value_or(
        std::vector<engine::Vec2>{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    physics_.addBody(*this, engine::BodyType::Dynamic, std::span(&fixture, 1),
                     {.gravityScale = 0, .fixedRotation = true, .linearDamping = 22});
}

void QZLatchable::gameObject_start(bool active) {
    if (core().configQZ.debug) {
        print(
            "QZLatchable : WARNING : DEPRECATED - passing the 'active' flag in QZLatchable gameObject_start "
            "is "
            "deprecated. Always set the active status with setLatchControlsActive(true) or "
            "setLatchControlsActive(false) instead.");
        print("{}", traceback(std::source_location::current()));
    }
    // Must be stored before the start, because onStart reads it to choose the first state of the
    // controls.
    startActive_ = active;
    GameObject::gameObject_start();
}

void QZLatchable::onStart() {
    listenToTouches();
    collisionListener_ =
        physics_.listenCollisions(*this, [this](const engine::Collision& event) { collision(event); });
    // The flag is taken out as it is read, so a later start without one begins inactive. The
    // callback comes last and can therefore still switch the controls.
    setLatchControlsActive(std::exchange(startActive_, std::nullopt).value_or(false));
    config_.callbacks.onStart(*this);
}

void QZLatchable::onStop() {
    // The callback runs first, while the joints and the listeners are still in place.
    config_.callbacks.onStop(*this);
    setLatchControlsActive(false);
    collisionListener_.reset();
    finishTouch();
    touchListener_.reset();
}

void QZLatchable::listenToTouches() {
    // The latchable is its own listener, and is seen as one.
    touchListener_ =
        onTouch.listen([this](const engine::TouchEvent& event) { return touch(event); }, watch());
}

// Switching on creates no joint: a latchable that lost its latch joint this way is held again only
// after another latchTo.
void QZLatchable::setLatchControlsActive(bool active) {
    active_ = active;
    if (!active) deleteJoints();
}

bool QZLatchable::touch(const engine::TouchEvent& event) {
    if (!active_) return false;
    config_.onTouch(*this, event);
    // Tested a second time because the onTouch callback may have switched the controls off.
    if (!active_) return false;
    // Keeps the latchable alive to the end of the call, even if a callback further down drops the
    // last other reference.
    const auto keep = sharedFrom(*this);
    const engine::Vec2 point = toWorld(event.point);
    if (event.phase == engine::TouchPhase::Began) {
        // A new touch takes over from a finger that was already dragging. The latch joint goes
        // too, or it would pull against the drag; currentLatch_ stays, so a release away from
        // other latches can still send the piece home.
        finishTouch();
        latchJoint_.reset();
        input_.setFocus(*this, event.id);
        isFocused_ = event.id;
        dragJoint_ = physics_.newTargetJoint(*this, point, {});
        config_.jointConfigurer(dragJoint_);
    } else if (event.id == isFocused_) {
        if (event.phase == engine::TouchPhase::Moved) {
            dragJoint_.setTarget(point);
        } else {
            // Has to come before latchTo, which does nothing while a finger is focused. With no
            // latch to go to, the piece stays where it was let go.
            finishTouch();
            if (const engine::NodePtr latch = getPreferredLatch()) latchTo(latch.get());
        }
    }
    return true;
}

void QZLatchable::collision(const engine::Collision& event) {
    if (!active_) return;
    config_.onCollision(*this, event);
    engine::Node* other = event.other.get();
    if (other == nullptr || other == this) return;
    const Latch* latch = latchOf(*other);
    if (latch == nullptr || !latch->latchType) return;
    if (event.phase == engine::CollisionPhase::Began) {
        // Only accepted types are counted, but the hover callbacks run for any latch that has a
        // type. The count changes first, so the callbacks see the new value.
        if (accepts(*latch)) incrementLatchReferenceCount(*other, 1);
        config_.onHoverLatch(*this, *other, event);
    } else {
        // Needs no check for acceptance: a latch that was never counted goes from 0 to -1, which
        // leaves the list as it was.
        incrementLatchReferenceCount(*other, -1);
        config_.onUnhoverLatch(*this, *other, event);
    }
}

// Can be called at any time; without a focused finger it only clears the drag joint.
void QZLatchable::finishTouch() {
    if (isFocused_) {
        input_.clearFocus(*isFocused_);
        isFocused_.reset();
    }
    dragJoint_.reset();
}

void QZLatchable::deleteJoints() {
    finishTouch();
    latchJoint_.reset();
}

engine::NodePtr QZLatchable::getPreferredLatch() {
    const engine::NodePtr current = placed(currentLatch_);
    const engine::Vec2 base = basePoint();
    engine::NodePtr best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const LatchCount& entry : std::vector(latches_)) {
        const engine::NodePtr latch = placed(entry.latch);
        // The current latch is left out of the search and serves only as the fallback, so another
        // overlapped latch wins even when it is farther away: one at 40 is chosen over a current
        // one at 5.
        if (!latch || latch == current || latch.get() == this) continue;
        if (const Latch* part = latchOf(*latch); part && part->latchFull) continue;
        // The strict comparison lets the latch counted first win a tie.
        if (const double d = distance(latch->position(), base); d < bestDistance) {
            best = latch;
            bestDistance = d;
        }
    }
    return best ? best : current;
}

// Records the latch without moving anything; latchTo does the pulling. Null also releases the
// latch joint, while a removed latch, the latchable itself or the latch already current changes
// nothing.
void QZLatchable::setCurrentLatch(engine::Node* latch) {
    if (latch == nullptr) {
        currentLatch_.reset();
        latchJoint_.reset();
        return;
    }
    if (latch->isRemoved() || latch == this || latch == currentLatch_.lock().get()) return;
    currentLatch_ = engine::weakFrom(*latch);
    // Counts the latch even if no collision has reported it yet. The count is set to 1, not raised
    // by 1.
    setLatchReferenceCount(*latch, 1);
}

void QZLatchable::latchTo(engine::Node* latch) {
    if (isFocused_) return;
    // Comes before the test of active_, so an inactive latchable still remembers its latch but
    // does not travel.
    setCurrentLatch(latch);
    if (!active_) return;
    latchJoint_.reset();
    finishTouch();
    // A travelling latchable cannot be grabbed.
    touchListener_.reset();
    const engine::NodePtr target = latch && !latch->isRemoved() ? sharedFrom(*latch) : nullptr;
    // Holds the latch weakly, since it may be gone when the timer fires; onDidLatch then gets
    // null.
    const auto end = [this, weak = latch ? engine::weakFrom(*latch) : std::weak_ptr<engine::Node>{}] {
        endTravel(weak.lock().get());
    };
    if (!target) {
        config_.onLatch(*this, latch);
        startTimer(kLatchTravel, 0, end);
        return;
    }
    // The joint takes hold at the base point, so that point, not the origin, comes to rest on the
    // latch. With an offsetY of 10 and a latch at (200, 100), the piece settles at (200, 90).
    latchJoint_ = physics_.newTargetJoint(*this, basePoint(), {});
    config_.jointConfigurer(latchJoint_);
    latchJoint_.setTarget(target->position());
    config_.onLatch(*this, target.get());
    if ((basePoint() - target->position()).length() < kOnTheLatch) {
        startTimer(kLatchTravel, 0, end);
    } else {
        startTimer(kLatchTravel, kFirstTravelCheck,
                   [this, weak = engine::weakFrom(*target)] { checkTravel(weak, 1); });
    }
}

void QZLatchable::checkTravel(const std::weak_ptr<engine::Node>& latch, int check) {
    const engine::NodePtr target = placed(latch);
    if (!target) {
        endTravel(latch.lock().get());
        return;
    }
    // Without a velocity to read, the piece counts as standing still and the travel ends at this
    // check.
    const engine::Vec2 velocity = physics_.velocity(*this).value_or(engine::Vec2{});
    const double vx = std::abs(velocity.x);
    const double vy = std::abs(velocity.y);
    // Travel ends when the piece has almost stopped, or at the eleventh check at the latest, so a
    // blocked piece cannot stay untouchable for good.
    if (vx + vy < 1 || check >= kTravelChecks) {
        endTravel(target.get());
        return;
    }
    const double dx = std::abs(target->x() - basePoint().x);
    const double dy = std::abs(target->y() - basePoint().y);
    const bool alongX = dy <= dx;
    const double speed = alongX ? vx : vy;
    // Waits for a share of the time left along the longer axis: 200 units to go at a speed of 400
    // give 450 * 200 / 400 = 225. At or below the threshold the delay is 0, which also avoids
    // dividing by a speed of zero.
    const double delay = speed > kVelocityThreshold ? kTravelTimeScale * (alongX ? dx : dy) / speed : 0;
    startTimer(kLatchTravel, delay, [this, latch, check] { checkTravel(latch, check + 1); });
}

void QZLatchable::endTravel(engine::Node* latch) {
    // Listens again before the callback, so a callback that stops the latchable also drops this
    // new listener. The latch joint is left in place and goes on holding the piece.
    listenToTouches();
    config_.onDidLatch(*this, latch);
}

void QZLatchable::cleanLatches() {
    const engine::NodePtr current = currentLatch_.lock();
    std::erase_if(latches_, [&](const LatchCount& entry) {
        const engine::NodePtr latch = entry.latch.lock();
        if (!latch) return true;
        // The current latch stays listed even when it is full or no longer accepted.
        if (latch == current) return false;
        const Latch* part = latchOf(*latch);
        return part == nullptr || part->latchFull || !part->latchType || !accepts(*part);
    });
}

void QZLatchable::setLatchReferenceCount(engine::Node& latch, int count) {
    // Dead entries go before the search, because erasing afterwards would invalidate the iterator
    // it returns.
    std::erase_if(latches_, [](const LatchCount& entry) { return entry.latch.expired(); });
    const auto found = std::ranges::find_if(
        latches_, [&](const LatchCount& entry) { return entry.latch.lock().get() == &latch; });
    if (count <= 0) {
        if (found != latches_.end()) latches_.erase(found);
    } else if (found != latches_.end()) {
        // Changing the count in place keeps the order in which latches were first counted, which
        // decides ties in getPreferredLatch.
        found->count = count;
    } else {
        latches_.push_back({engine::weakFrom(latch), count});
    }
}

void QZLatchable::incrementLatchReferenceCount(engine::Node& latch, int increment) {
    setLatchReferenceCount(latch, latchReferenceCount(latch) + increment);
}

int QZLatchable::latchReferenceCount(const engine::Node& latch) const {
    const auto found = std::ranges::find_if(
        latches_, [&](const LatchCount& entry) { return entry.latch.lock().get() == &latch; });
    return found == latches_.end() ? 0 : found->count;
}

engine::NodePtr QZLatchable::currentLatch() const {
    return currentLatch_.lock();
}

std::vector<QZLatchable::LatchCount> QZLatchable::latches() const {
    std::vector<LatchCount> alive;
    std::ranges::copy_if(latches_, std::back_inserter(alive),
                         [](const LatchCount& entry) { return !entry.latch.expired(); });
    return alive;
}

engine::Vec2 QZLatchable::basePoint() const {
    return position() + engine::Vec2{config_.offsetX, config_.offsetY};
}

bool QZLatchable::accepts(const Latch& latch) const {
    return latch.latchType && config_.latchesTo.contains(*latch.latchType);
}

// Joint targets and latch positions are in the parent's coordinates, so a touch has to be
// converted before it can steer a joint. Without a parent the point passes unchanged.
engine::Vec2 QZLatchable::toWorld(engine::Vec2 contentPoint) const {
    return parent() ? parent()->contentToLocal(contentPoint) : contentPoint;
}

}  // namespace qz
