#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"
#include "engine/physics/Physics.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/GameObjectCallbacks.hpp"

namespace engine {
class Input;
class Rect;
}  // namespace engine

namespace qz {

class QZLatchable;

/// What makes a display object a target that latchables snap onto. The game keeps both fields; the object
/// needs a physics body for latchables to notice it.
class Latch {
public:
    virtual ~Latch() = default;

    std::optional<std::string> latchType;  ///< none: not a target
    bool latchFull = false;                ///< accepts no more latchables
};

/// The latch part of a node, if it has one.
[[nodiscard]] Latch* latchOf(engine::Node& node);

/// The body that a latchable is made with.
struct DefaultLatchableBody {};
/// None at all.
struct NoLatchableBody {};
using LatchableBodyBuilder = std::function<void(QZLatchable&)>;

struct LatchableConfig {
    GameObjectCallbacks<QZLatchable> callbacks{};
    GameObjectNotifications notifications{};
    /// Applied to every drag joint and latch joint.
    std::function<void(engine::TargetJoint&)> jointConfigurer = [](engine::TargetJoint& joint) {
        joint.configure({.maxForce = 1000000, .frequency = 10000, .dampingRatio = 1});
    };
    std::set<std::string> latchesTo{};
    double width = 0;  ///< of the base rectangle
    double height = 0;
    double offsetX = 0;  ///< of the base rectangle's centre from the latchable's origin
    double offsetY = 0;
    std::variant<DefaultLatchableBody, NoLatchableBody, LatchableBodyBuilder> customBuilder{};
    // Of the default body.
    std::optional<double> density{};
    std::optional<std::vector<engine::Vec2>> shape{};  ///< the base rectangle's corners without it
    std::optional<engine::CollisionFilter> collisionFilter{};

    Callback<QZLatchable&, const engine::Collision&> onCollision{};
    Callback<QZLatchable&, engine::Node&, const engine::Collision&> onHoverLatch{};
    Callback<QZLatchable&, engine::Node&, const engine::Collision&> onUnhoverLatch{};
    Callback<QZLatchable&, const engine::TouchEvent&> onTouch{};
    /// The latch may be gone, or nothing.
    Callback<QZLatchable&, engine::Node*> onLatch{};
    Callback<QZLatchable&, engine::Node*> onDidLatch{};
};

/// A game piece that the player drags with a finger, pulled along by the physics, and that on release
/// travels by itself to the nearest accepting latch it overlaps, or back to its own, and stays there. Its
/// sensor body counts the latches that it overlaps. It can itself be a latch for others.
///
/// Positions are those of the physics world, the latchable's parent's coordinates: its base point is its
/// position plus the base rectangle's offset, and a latch's point is its position.
class QZLatchable final : public engine::Group, public GameObject, public Latch {
public:
    static constexpr double kTravelTimeScale = 450;
    static constexpr double kVelocityThreshold = 100;  ///< content units a second
    static constexpr std::string_view kLatchTravel = "kLatchTravel";
    static constexpr double kFirstTravelCheck = 30;
    static constexpr int kTravelChecks = 11;
    /// Positions come back from the physics world in its own precision, so a latchable that rests on its
    /// latch is only nearly there: closer than this it has no travel to make.
    static constexpr double kOnTheLatch = 0.01;

    struct LatchCount {
        std::weak_ptr<engine::Node> latch;
        int count = 0;
    };

    QZLatchable(const CoreContext& core, LatchableConfig config);
    /// Not started, with its body built.
    [[nodiscard]] static std::shared_ptr<QZLatchable> create(const CoreContext& core, LatchableConfig config);

    using GameObject::gameObject_start;
    /// Deprecated: start, then `setLatchControlsActive`.
    void gameObject_start(bool active);
    /// Only a flag says whether the controls start active: a number or a pointer would turn into one.
    template <class NotAFlag>
    requires(!std::same_as<NotAFlag, bool>) void gameObject_start(NotAFlag) = delete;

    void setLatchControlsActive(bool active);
    [[nodiscard]] bool latchControlsActive() const { return active_; }

    void latchTo(engine::Node* latch);
    void setCurrentLatch(engine::Node* latch);
    [[nodiscard]] engine::NodePtr getPreferredLatch();
    void cleanLatches();
    void finishTouch();
    /// Finishes the touch and lets go of the latch.
    void deleteJoints();
    /// A count of 0 or less takes the latch out.
    void setLatchReferenceCount(engine::Node& latch, int count);
    void incrementLatchReferenceCount(engine::Node& latch, int increment);

    /// What the latchable answers while started.
    bool touch(const engine::TouchEvent& event);
    void collision(const engine::Collision& collision);

    [[nodiscard]] LatchableConfig& config() { return config_; }
    [[nodiscard]] engine::NodePtr currentLatch() const;
    /// The latches still alive, in the order first counted.
    [[nodiscard]] std::vector<LatchCount> latches() const;
    [[nodiscard]] int latchReferenceCount(const engine::Node& latch) const;
    [[nodiscard]] engine::Vec2 basePoint() const;
    [[nodiscard]] const engine::Rect& baseRect() const { return *baseRect_; }
    [[nodiscard]] const engine::TargetJoint& dragJoint() const { return dragJoint_; }
    [[nodiscard]] const engine::TargetJoint& latchJoint() const { return latchJoint_; }
    [[nodiscard]] std::optional<engine::TouchId> isFocused() const { return isFocused_; }

protected:
    void onStart() override;
    void onPause() override { config_.callbacks.onPause(*this); }
    void onResume() override { config_.callbacks.onResume(*this); }
    void onStop() override;

private:
    void buildBody();
    void listenToTouches();
    [[nodiscard]] bool accepts(const Latch& latch) const;
    void checkTravel(const std::weak_ptr<engine::Node>& latch, int check);
    void endTravel(engine::Node* latch);
    [[nodiscard]] engine::Vec2 toWorld(engine::Vec2 contentPoint) const;

    engine::Physics& physics_;
    engine::Input& input_;
    LatchableConfig config_;
    std::shared_ptr<engine::Rect> baseRect_;
    bool active_ = false;
    std::weak_ptr<engine::Node> currentLatch_;
    std::vector<LatchCount> latches_;
    engine::TargetJoint dragJoint_;
    engine::TargetJoint latchJoint_;
    std::optional<engine::TouchId> isFocused_;
    std::optional<bool> startActive_;
    engine::Handle touchListener_;
    engine::Handle collisionListener_;
};

}  // namespace qz
