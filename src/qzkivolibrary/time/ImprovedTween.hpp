/*
 * Declares the state machine behind one tween handle. A tween is active, paused or over, and being
 * over is final: cancel, complete and end share one flag that nothing clears. Time comes in
 * through onFrame alone, so a change of pause or time scale takes effect with the next frame.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"
#include "qzkivolibrary/time/EasingCatalogue.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"

namespace qz {

/// One tween of `QZTransitionImproved`. Its users see only the handle.
class ImprovedTween final : public engine::Registration {
public:
    enum class Direction { To, From };

    ImprovedTween(engine::Object& object, ImprovedTransitionParams params, Direction direction, double now);

    // Unlike cancel, this calls no listener.
    void end() noexcept override { canceled_ = true; }
    [[nodiscard]] bool ended() const noexcept override { return canceled_; }

    void onFrame(double now);
    void pause() { isActive_ = false; }
    void resume() { isActive_ = true; }
    void cancel();
    void complete();
    void revert();
    // Scales the delay as well as the run: at 2, a frame of 16 counts as 32.
    void setTimeScale(double timeScale) { timeScale_ = timeScale; }
    /// The owner must end the tween before it is destroyed.
    void setOwner(const engine::Object* owner) { owner_ = owner; }

private:
    struct Property {
        std::function<void(double)> set;
        double start;
        double end;
    };

    struct Fraction : FractionListener {
        bool used = false;
    };

    [[nodiscard]] auto holdObjects() const;
    [[nodiscard]] bool canApply() const { return !canceled_ && !watch_.expired(); }
    void step(double runTime);
    void loop();
    void passFractions(double upTo);
    void followCurves(double runTime);

    engine::Object& object_;
    // object_ is a plain reference, so this must be asked before the object is touched.
    engine::Watch watch_;
    const engine::Object* owner_ = nullptr;
    // Must stay above the easings, whose initialisers read it, as bounceEasing_ reads easing_.
    ImprovedTransitionParams params_;
    std::vector<Property> properties_;
    std::vector<Fraction> fractions_;
    NamedEasing easing_;
    NamedEasing bounceEasing_;
    double timeScale_ = 1;
    double prevTime_;
    double timePassed_ = 0;
    bool isActive_ = true;
    bool canceled_ = false;
};

}  // namespace qz
