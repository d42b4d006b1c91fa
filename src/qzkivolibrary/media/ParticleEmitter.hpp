#pragma once

#include <functional>
#include <optional>

#include "engine/display/Emitter.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace qz {

struct CoreContext;

enum class EmitterPhase {
    /// Emission has ended, and particles still fly.
    Stopped,
    /// The last of them has died.
    Ended,
};

struct EmitterCompletion {
    std::function<void()> callback{};
    /// Leaves the emitter on the display.
    bool keepAlive = false;
};

/// A particle effect as a finite event. It emits from the moment it is made.
class ParticleEmitter final : public engine::Emitter, public TimerControls {
public:
    ParticleEmitter(const CoreContext& core, const engine::EmitterDefinition& definition);

    /// Emits again. While the particles of an earlier emission are dying, its `Ended` is called off.
    void start() override;
    /// If started, reports `Stopped` now and `Ended` after the longest lifespan; otherwise calls off `Ended`.
    void stop() override;
    void pause() override;
    void resume();

    /// From a start until a stop or `Ended`.
    [[nodiscard]] bool started() const { return started_; }

    /// At the next `Ended`, calls the callback and removes the emitter.
    void addOnCompleteToEmmiter(EmitterCompletion completion = {});

    /// Silent once the emitter has been removed.
    engine::Event<void(EmitterPhase)> onEmitter;

private:
    void timeEmission();
    void drain();
    void end();

    std::optional<double> emittingTime_;
    double lifespanTime_;
    bool started_ = true;
    bool draining_ = false;
};

}  // namespace qz
