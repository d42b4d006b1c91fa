#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace qz {

class ImprovedTween;

/// Implemented by an object whose `vx` and `vy` can be tweened, such as a physics body.
class HasLinearVelocity {
public:
    virtual ~HasLinearVelocity() = default;
    [[nodiscard]] virtual engine::Vec2 getLinearVelocity() const = 0;
    virtual void setLinearVelocity(engine::Vec2 velocity) = 0;
};

/// Implemented by an object whose `targetX` and `targetY` can be tweened, such as a touch joint.
class HasTarget {
public:
    virtual ~HasTarget() = default;
    [[nodiscard]] virtual engine::Vec2 getTarget() const = 0;
    virtual void setTarget(engine::Vec2 target) = 0;
};

/// A path that a run follows from `startT` to `startT` plus its time.
struct ParametrizedCurve {
    double startT = 0;
    std::function<engine::Vec2(double)> curve{};
};

/// A listener called once a run, when that fraction of its time has passed.
struct FractionListener {
    double fraction = 0;
    std::function<void(double fraction)> listener{};
};

enum class LoopDirection { Forward, Bounce };

/// A property takes part when it is given and the object has it.
struct ImprovedTransitionParams {
    std::optional<double> x{};
    std::optional<double> y{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> xScale{};
    std::optional<double> yScale{};
    std::optional<double> alpha{};
    std::optional<double> rotation{};
    std::optional<double> maskX{};
    std::optional<double> maskY{};
    std::optional<double> maskScaleX{};
    std::optional<double> maskScaleY{};
    std::optional<double> maskRotation{};
    std::optional<double> vx{};
    std::optional<double> vy{};
    std::optional<double> targetX{};
    std::optional<double> targetY{};
    bool delta = false;  ///< the values are offsets, and the curves are ignored
    ParametrizedCurve parametrizedCurve{};
    ParametrizedCurve parametrizedCurveTarget{};

    double time = 500;
    double delay = 0;
    std::string transition = "linear";  ///< a name of the easing catalogue; any other is linear
    std::string transitionBounce{};     ///< for the way back; by default the mirror of `transition`
    int loopCount = 0;                  ///< further runs; a negative count never ends
    LoopDirection loopDirection = LoopDirection::Forward;

    std::function<void()> onStart{};
    std::function<void()> onComplete{};
    std::function<void()> onStop{};  ///< before `onComplete` and before `onCancel`
    std::function<void()> onCancel{};
    std::function<void()> onLoop{};
    std::vector<FractionListener> onFrac{};
};

/// Ends its tween silently when dropped. Every operation does nothing once the tween has finished.
class [[nodiscard]] ImprovedTransitionHandle : public engine::Handle {
public:
    using Handle::Handle;

    void pause() const;
    void resume() const;
    /// Runs `onStop` and `onCancel`.
    void cancel() const;
    /// Jumps to the end values and runs `onStop` and `onComplete`.
    void complete() const;
    /// Swaps start and end, and the easing with that of the way back.
    void revert() const;
    void setTimeScale(double timeScale) const;

private:
    friend class ImprovedTransitionControls;
    void setOwner(const engine::Object* owner) const;
};

/// The library's own tween engine: masks, velocities, curves, loops and listeners part of the way through.
class QZTransitionImproved {
public:
    explicit QZTransitionImproved(engine::Engine& engine);
    QZTransitionImproved(const QZTransitionImproved&) = delete;
    QZTransitionImproved& operator=(const QZTransitionImproved&) = delete;

    /// The start values are taken now, not after the delay. The tween cancels itself if the object goes.
    ImprovedTransitionHandle to(engine::Object& object, ImprovedTransitionParams params);
    /// Puts the object in the given state and tweens it back to the one it had.
    ImprovedTransitionHandle from(engine::Object& object, ImprovedTransitionParams params);

    void cancelAll();
    void pauseAll();
    void resumeAll();

private:
    void onFrame(double now);
    void forEachNewestFirst(void (ImprovedTween::*operation)());

    engine::Engine& engine_;
    std::vector<std::shared_ptr<ImprovedTween>> live_;
    engine::Handle frameListener_;
};

}  // namespace qz
