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
      clock(std::move(config.wallClock)),
      timers(clock, faults),
      tweens(clock, faults),
      display(ScreenGeometry(config.screen, config.content), files.root(Directory::Resources), faults),
      input(display, clock) {}

Engine::~Engine() = default;

void Engine::step() {
    clock.advanceFrame();
    timers.step();
    tweens.step();
    display.onAnimate.dispatchGuarded(faults, Clock::kFrameMs);
    onEnterFrame.dispatchGuarded(faults, clock.frameTime());
    display.endFrame();
}

void Engine::stepFor(double durationMs) {
    const double end = clock.frameTime() + durationMs - Clock::kToleranceMs;
    while (clock.frameTime() < end) step();
}

void Engine::notify(ApplicationEvent event) {
    using enum ApplicationEvent;
    if (lastEvent_ == Exit || (event == Suspend && isSuspended()) || (event == Resume && !isSuspended()))
        return;
    lastEvent_ = event;
    if (event == Suspend || event == Exit) input.cancelTouches();
    onApplication.dispatchGuarded(faults, event);
}

void Engine::report(const UnhandledError& error) {
    bool handled = false;
    // What a listener of this event throws comes back here, and is only printed.
    if (!std::exchange(reporting_, true)) {
        handled = onUnhandledError.dispatchGuarded(faults, error);
        reporting_ = false;
    }
    if (!handled) fmt::print(stderr, "Unhandled error: {}\n", error.message);
}

}  // namespace engine
