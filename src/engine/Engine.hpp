#pragma once

#include <cstdint>

#include "engine/base/Event.hpp"
#include "engine/base/Faults.hpp"
#include "engine/base/Random.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/FileSystem.hpp"
#include "engine/native/DeviceInfo.hpp"
#include "engine/native/PluginRegistry.hpp"
#include "engine/time/Clock.hpp"
#include "engine/time/Timers.hpp"
#include "engine/time/Tweens.hpp"

namespace engine {

struct EngineConfig {
    FileSystem::Config files{};
    DeviceInfo device{};
    PixelSize screen{960, 640};
    ContentConfig content{};
    std::uint64_t seed = 1;
    Clock::WallSource wallClock{};  ///< the system's when empty
};

enum class ApplicationEvent { Start, Suspend, Resume, Exit };

/// Every service of the engine, and the frame that drives them. It needs no window: a host (the desktop, a
/// test) feeds it input, steps it, and hands what `display` draws to a `Renderer`.
class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Runs one frame of 1/60 s: timers, tweens, self-moving nodes, then `onEnterFrame`.
    void step();
    /// Runs as many frames as make up `durationMs`, rounded up.
    void stepFor(double durationMs);

    /// Tells the application; one that would change nothing (a second suspend, anything after exit) is
    /// dropped. Suspending and exiting first cancel the touches that are down.
    void notify(ApplicationEvent event);
    [[nodiscard]] bool isSuspended() const { return lastEvent_ == ApplicationEvent::Suspend; }

    /// Asks the host to deliver `Exit` and end, once the present frame is over.
    void requestExit() { exitRequested_ = true; }
    [[nodiscard]] bool exitRequested() const { return exitRequested_; }

    /// With the frame time.
    Event<void(double timeMs)> onEnterFrame;
    Event<void(ApplicationEvent)> onApplication;
    /// An exception that left a callback. Written to standard error unless a listener answers true.
    Event<bool(const UnhandledError&)> onUnhandledError;

    // In start-up order.
    Faults faults;
    const DeviceInfo device;
    PluginRegistry plugins;
    FileSystem files;
    Random random;
    Clock clock;
    Timers timers;
    Tweens tweens;
    Display display;
    Input input;

private:
    void report(const UnhandledError& error);

    ApplicationEvent lastEvent_ = ApplicationEvent::Start;
    bool exitRequested_ = false;
    bool reporting_ = false;
};

}  // namespace engine
