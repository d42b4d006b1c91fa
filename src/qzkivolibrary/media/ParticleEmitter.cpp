/*
 * Drives an engine emitter through emission, drain and end with two timers. When the emission time
 * runs out, the drain waits for the longest particle life before the end is announced. Listeners
 * may restart the emitter at either step, so the flags are looked at again after each dispatch
 * that precedes a change of state.
 */
#include "qzkivolibrary/media/ParticleEmitter.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {
namespace {

constexpr std::string_view kDurationTimer = "emitterDuration";
constexpr std::string_view kLifespanTimer = "particleLifespan";

}  // namespace

ParticleEmitter::ParticleEmitter(const CoreContext& core, const engine::EmitterDefinition& definition)
    : Emitter(core.engine.display, definition, core.engine.random),
      TimerControls(core.timer, this),
      lifespanTime_((definition.particleLifespan + definition.particleLifespanVariance) * 1000) {
    // A negative duration sets no time, so emission goes on until it is stopped.
    if (definition.duration >= 0) emittingTime_ = definition.duration * 1000;
    timeEmission();
}

void ParticleEmitter::start() {
    // A start during the drain cancels the pending end; one during emission leaves the running
    // timer alone.
    if (!started_ || draining_) {
        stopTimer(kLifespanTimer);
        timeEmission();
    }
    started_ = true;
    draining_ = false;
    Emitter::start();
}

void ParticleEmitter::stop() {
    // A listener may drop the last other reference during the drain's dispatch.
    const auto alive = engine::sharedFrom(*this);
    stopAllTimers();
    if (std::exchange(started_, false)) drain();
    if (!started_) Emitter::stop();  // unless a listener has started it again
}

void ParticleEmitter::pause() {
    pauseAllTimers();
    Emitter::pause();
}

void ParticleEmitter::resume() {
    resumeAllTimers();
    if (started_) {
        Emitter::start();
    } else {
        Emitter::stop();  // lets the frozen particles fly on
    }
}

void ParticleEmitter::addOnCompleteToEmmiter(EmitterCompletion completion) {
    const auto listening = std::make_shared<engine::Handle>();
    *listening = onEmitter.listen([this, listening, completion = std::move(completion)](EmitterPhase phase) {
        if (phase != EmitterPhase::Ended) return;
        // Stops listening before the callback, so a restart made there cannot complete twice.
        listening->reset();
        if (completion.callback) completion.callback();
        if (!completion.keepAlive) removeSelf();
    });
}

void ParticleEmitter::timeEmission() {
    if (emittingTime_) startTimer(kDurationTimer, *emittingTime_, [this] { drain(); });
}

void ParticleEmitter::drain() {
    if (isRemoved()) return;
    draining_ = true;
    startTimer(kLifespanTimer, lifespanTime_, [this] { end(); });
    onEmitter.dispatchGuarded(display().faults(), EmitterPhase::Stopped);
}

void ParticleEmitter::end() {
    if (isRemoved()) return;
    onEmitter.dispatchGuarded(display().faults(), EmitterPhase::Ended);
    // A restart clears draining_, so it is still set only if no listener started the emitter.
    if (draining_) started_ = false;  // unless a listener has started it again
}

}  // namespace qz
