#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/Audio.hpp"
#include "engine/base/Event.hpp"
#include "engine/base/Faults.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/RuntimeEvents.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/Input.hpp"
#include "engine/io/FileSystem.hpp"
#include "engine/native/Accelerometer.hpp"
#include "engine/native/ActivityIndicator.hpp"
#include "engine/native/Alerts.hpp"
#include "engine/native/DeviceInfo.hpp"
#include "engine/native/LocalNotifications.hpp"
#include "engine/native/PluginRegistry.hpp"
#include "engine/native/TextInput.hpp"
#include "engine/native/UrlOpener.hpp"
#include "engine/native/Vibration.hpp"
#include "engine/net/Http.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/time/Clock.hpp"
#include "engine/time/Timers.hpp"
#include "engine/time/Tweens.hpp"

namespace engine {

struct EngineConfig {
    FileSystem::Config files{};
    DeviceInfo device{};
    PixelSize screen{960, 640};
    ContentConfig content{};
    AudioOutput audio = AudioOutput::Silent;
    std::uint64_t seed = 1;
    Clock::WallSource wallClock{};        ///< the system's when empty
    Clock::ElapsedSource elapsedClock{};  ///< the system's steady clock when empty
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

    /// Runs one frame of 1/60 s: network, notifications and the accelerometer, timers, tweens, physics,
    /// self-moving nodes, `onEnterFrame`, then sound.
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

    /// Enters an error event of the application in the host's log, where unhandled errors go too.
    void logError(std::string_view text) { onErrorLogged.dispatch(text); }

    /// With the frame time.
    Event<void(double timeMs)> onEnterFrame;
    Event<void(ApplicationEvent)> onApplication;
    /// The host has opened the application, by that link if it is not empty.
    Event<void(std::string_view url)> onOpened;
    /// An exception that left a callback. Unless a listener answers true or a host keeps a log, it is written
    /// to standard error.
    Event<bool(const UnhandledError&)> onUnhandledError;
    /// For the host: every `logError` and every unhandled error. Listeners must not throw.
    Event<void(std::string_view text)> onErrorLogged;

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
    Audio audio;
    Physics physics;
    Http http;
    UrlOpener urls;
    Vibration vibration;
    Accelerometer accelerometer{faults};
    LocalNotifications notifications;
    Alerts alerts;
    ActivityIndicator activityIndicator;
    TextInput textInput;
    /// Named events that the application's modules send one another.
    RuntimeEvents runtime{faults};

private:
    void report(const UnhandledError& error);

    ApplicationEvent lastEvent_ = ApplicationEvent::Start;
    bool exitRequested_ = false;
    bool reporting_ = false;
};

}  // namespace engine
