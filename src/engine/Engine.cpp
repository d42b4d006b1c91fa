/*
 * Wires the services together and moves them on by one fixed frame at a time. The clock goes first
 * in `step`, so what follows in the frame reads the new time. Errors given to `faults` come back
 * through `report`, which logs them, asks the listeners and, if nobody takes them, prints them.
 */
#include "engine/Engine.hpp"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace engine {

Engine::Engine(EngineConfig config)
    : faults([this](const UnhandledError& error) { report(error); }),
      device(std::move(config.device)),
      files(std::move(config.files)),
      random(config.seed),
      clock(std::move(config.wallClock), std::move(config.elapsedClock)),
      timers(clock, faults),
      tweens(clock, faults),
      display(config.screen, std::move(config.content), files.root(Directory::Resources), faults),
      input(display, clock),
      audio(files, faults, config.audio),
      physics(faults),
      http(files, faults),
      notifications(faults),
      alerts(display, input, timers),
      activityIndicator(display, input),
      textInput(display) {
    display.debugShapes = [this] { return physics.shapeOutlines(); };
}

Engine::~Engine() = default;

void Engine::step() {
    clock.advanceFrame();
    http.advance();
    // Only these two rest during a suspension; timers, tweens and the others go on for as long as
    // the host keeps stepping.
    if (!isSuspended()) {
        notifications.advance(clock.wallTime());
        accelerometer.advance(Clock::kFrameMs);
    }
    timers.step();
    tweens.step();
    faults.guard([this] { physics.advance(Clock::kFrameMs); });
    display.onAnimate.dispatchGuarded(faults, Clock::kFrameMs);
    onEnterFrame.dispatchGuarded(faults, clock.frameTime());
    audio.advance(Clock::kFrameMs);
    display.endFrame();
}

void Engine::stepFor(double durationMs) {
    // The tolerance absorbs rounding in the summed frame times, which could otherwise add a frame.
    // At 60 frames a second, 20 ms takes two frames.
    const double end = clock.frameTime() + durationMs - Clock::kToleranceMs;
    while (clock.frameTime() < end) step();
}

void Engine::notify(ApplicationEvent event) {
    using enum ApplicationEvent;
    if (lastEvent_ == Exit || (event == Suspend && isSuspended()) || (event == Resume && !isSuspended()))
        return;
    // Set before the dispatch, so that listeners already see the new state.
    lastEvent_ = event;
    if (event == Suspend || event == Exit) input.cancelTouches();
    onApplication.dispatchGuarded(faults, event);
    // Asks for the state again instead of using `event`, since a listener may have called `notify`
    // itself.
    audio.setSuspended(isSuspended());
}

void Engine::report(const UnhandledError& error) {
    logError(error.message);
    bool handled = false;
    // What a listener of this event throws comes back here, and is only printed.
    if (!std::exchange(reporting_, true)) {
        handled = onUnhandledError.dispatchGuarded(faults, error);
        reporting_ = false;
    }
    if (!handled && !onErrorLogged.hasListeners()) fmt::print(stderr, "Unhandled error: {}\n", error.message);
}

}  // namespace engine
