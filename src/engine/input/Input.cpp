#include "engine/input/Input.hpp"

#include <functional>
#include <ranges>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/time/Clock.hpp"

namespace engine {
namespace {

constexpr double kTapReach = 8;

bool passesMask(const Node& node, Vec2 point) {
    if (!node.mask()) return true;
    const auto toMask = maskCoordinates(*node.mask());
    return toMask && kWholeTexture.contains(toMask->apply(point));
}

/// Walks the nodes under a point in the order in which a touch would reach them: front to back, each group
/// after those of its children that were hit. Without a wish it keeps them all; with one it ends at the
/// first node that the wish takes, and keeps only that.
class HitWalk {
public:
    explicit HitWalk(const std::function<bool(const Node&)>* wanted = nullptr) : wanted_(wanted) {}

    /// `outer` is the point in the coordinates of the node's parent. Answers whether the node was hit.
    bool visit(const NodePtr& node, Vec2 outer) {
        if ((!node->isVisible() || node->alpha() <= 0) && !node->isHitTestable()) return false;
        const auto toLocal = node->localTransform().inverse();
        if (!toLocal) return false;
        const Vec2 point = toLocal->apply(outer);
        if (!passesMask(*node, point)) return false;

        bool hit = false;
        if (const Group* group = node->asGroup()) {
            for (const NodePtr& child : group->children() | std::views::reverse) {
                hit = visit(child, point) || hit;
                if (isDone()) return true;
            }
        } else {
            hit = node->contains(point);
        }
        if (hit && (!wanted_ || (*wanted_)(*node))) hits_.push_back(node);
        return hit;
    }

    [[nodiscard]] bool isDone() const { return wanted_ && !hits_.empty(); }
    std::vector<NodePtr>& hits() { return hits_; }

private:
    const std::function<bool(const Node&)>* wanted_;
    std::vector<NodePtr> hits_;
};

/// Offers `event` to each node in turn, then to the application, until it is handled.
template <class Kind>
void offer(Kind event, const std::vector<NodePtr>& nodes, Event<bool(const Kind&)> Node::*listeners,
           Event<bool(const Kind&)>& applicationWide, Faults& faults) {
    for (const NodePtr& node : nodes) {
        if (node->isRemoved()) continue;
        event.target = node.get();
        if (((*node).*listeners).dispatchGuarded(faults, event)) return;
    }
    event.target = nullptr;
    applicationWide.dispatchGuarded(faults, event);
}

NodePtr unlessRemoved(const std::weak_ptr<Node>& weak) {
    NodePtr node = weak.lock();
    return node && !node->isRemoved() ? node : nullptr;
}

}  // namespace

void Input::touch(TouchId id, TouchPhase phase, Vec2 point) {
    if (phase == TouchPhase::Began) {
        // The end of the finger's last touch went astray.
        if (fingers_.contains(id)) touch(id, TouchPhase::Cancelled, fingers_.at(id).last);
        fingers_[id] = {point, point};
    }
    const auto found = fingers_.find(id);
    if (found == fingers_.end()) return;
    Finger& finger = found->second;
    finger.last = point;
    finger.strayed = finger.strayed || (point - finger.start).length() > kTapReach;

    const TouchEvent event{id, phase, point, finger.start, clock_.frameTime()};
    const bool tapped = phase == TouchPhase::Ended && !finger.strayed;
    if (event.isOver()) fingers_.erase(found);
    deliver(event);
    if (event.isOver()) clearFocus(id);
    if (tapped) offer(TapEvent{point}, hitTest(point), &Node::onTap, onTap, display_.faults());
}

void Input::deliver(const TouchEvent& event) {
    // Not even a focus on all touches keeps a new one from an alert.
    const bool forOverlay = event.phase == TouchPhase::Began && display_.overlay().numChildren() > 0;
    const NodePtr focused = forOverlay ? nullptr : focusOf(event.id);
    offer(event, focused ? std::vector{focused} : hitTest(event.point), &Node::onTouch, onTouch,
          display_.faults());
}

void Input::cancelTouches() {
    for (const auto& [id, finger] : std::map(fingers_)) touch(id, TouchPhase::Cancelled, finger.last);
}

bool Input::key(const KeyEvent& event) {
    return onKeyFirst.dispatchGuarded(display_.faults(), event) ||
           onKey.dispatchGuarded(display_.faults(), event);
}

void Input::setFocus(Node& node, TouchId id) {
    focus_[id] = weakFrom(node);
}

void Input::setFocus(Node& node) {
    focusOfAll_ = weakFrom(node);
}

void Input::clearFocus(TouchId id) {
    focus_.erase(id);
}

void Input::clearFocus(const Node& node) {
    std::erase_if(focus_, [&](const auto& entry) { return entry.second.lock().get() == &node; });
    if (focusOfAll_.lock().get() == &node) focusOfAll_.reset();
}

NodePtr Input::focusOf(TouchId id) const {
    const auto found = focus_.find(id);
    NodePtr node = found != focus_.end() ? unlessRemoved(found->second) : nullptr;
    return node ? node : unlessRemoved(focusOfAll_);
}

std::vector<NodePtr> Input::hitTest(Vec2 point) const {
    HitWalk walk;
    for (const NodePtr& layer : display_.root().children() | std::views::reverse) walk.visit(layer, point);
    return std::move(walk.hits());
}

NodePtr Input::firstHit(Vec2 point, const std::function<bool(const Node&)>& wanted) const {
    HitWalk walk(&wanted);
    for (const NodePtr& layer : display_.root().children() | std::views::reverse) {
        walk.visit(layer, point);
        if (walk.isDone()) return walk.hits().front();
    }
    return nullptr;
}

}  // namespace engine
