#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/display/Touch.hpp"
#include "engine/native/DeviceInfo.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/Renderer.hpp"
#include "playtest/State.hpp"
#include "taffyton/config/GameOptions.hpp"

namespace engine {
class Engine;
}
namespace taffyton {
class Game;
}

namespace playtest {

struct Options {
    /// The documents directory itself.
    std::filesystem::path dataDirectory;
    std::uint64_t seed = 1;
    /// Where the wall clock starts; by default at noon UTC on 1 June 2025.
    double time = 1'748'779'200;
    engine::PixelSize size{960, 640};
    engine::DeviceInfo device{};
    taffyton::GameOptions game{};
    /// Whether saves wait for the disk, as they do for a player.
    bool durable = false;
    /// How screenshots are drawn: the same pixels either way.
    engine::Redraw redraw = engine::Redraw::Partial;
    /// Whether each action (each command of the playtest program) waits for the saves that it made to be
    /// written, so that the disk can be looked at between actions. The saves are written on the writer's
    /// thread all the same, while the action's frames run. A player's game never waits.
    bool settleSaves = true;
    /// Runs on each new engine before the game starts on it: the place for plugins, faults and
    /// `http.setOnline`.
    std::function<void(engine::Engine&)> prepare{};
};

/// Plays the real game with no window, through the same touches as a player. The same options, data and calls
/// give the same results, and nothing leaves the process. Once the game has exited, whatever would play on
/// throws; `state` and `screenshot` still answer.
class Driver {
public:
    /// Starts the game. Throws when the resources or the data directory cannot be had.
    explicit Driver(Options options);
    /// Delivers no exit: see `quit`.
    ~Driver();

    /// Runs frames of 1/60 s, rounding up. The wall clock moves with them unless it is held.
    void wait(double milliseconds);
    /// Runs frames until `condition` holds, for `limitMs` at most, and answers whether it does.
    bool waitUntil(const std::function<bool()>& condition, double limitMs = 30'000);
    void holdClock() { clockHeld_ = true; }
    void runClock() { clockHeld_ = false; }
    void jumpClock(double seconds) { clockOrigin_ += seconds; }

    /// Each is one touch phase, then one frame.
    void press(engine::Vec2 point) { touch(engine::TouchPhase::Began, point); }
    void move(engine::Vec2 point) { touch(engine::TouchPhase::Moved, point); }
    void release(engine::Vec2 point) { touch(engine::TouchPhase::Ended, point); }
    void tap(engine::Vec2 point);
    /// Throws, naming the buttons that there are, when a tap would reach none of that name.
    void tapButton(std::string_view name);
    void back();
    /// As a window of that size would: the game lays itself out again. Then one frame.
    void resize(engine::PixelSize size);
    void suspend();
    void resume();

    /// Delivers the application's exit.
    void quit();
    /// Whether `quit` was called, or the game has ended by its own wish.
    [[nodiscard]] bool hasExited() const;
    /// Quits, and starts anew on the same data directory that much later on the wall clock.
    void restart(double secondsAway = 0);
    /// Likewise without the exit, as after a crash or a power cut.
    void crashAndRestart(double secondsAway = 0);
    /// Waits for the saves made so far to be written, and for their errors to be told.
    void settleSaves();

    [[nodiscard]] State state();
    [[nodiscard]] engine::Bitmap screenshot();

    /// Both are replaced by a restart.
    [[nodiscard]] engine::Engine& engine();
    [[nodiscard]] taffyton::Game& game();

private:
    struct Run;

    void start();
    void step();
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    /// Lets `action` act on the running game, then grants any wish of the game's to exit.
    void play(const std::function<void(engine::Engine&)>& action);

    Options options_;
    double clockOrigin_;
    std::int64_t clockFrames_ = 0;  // counted, so that no rounding builds up
    bool clockHeld_ = false;
    std::vector<std::string> errors_;
    std::unique_ptr<Run> run_;
};

}  // namespace playtest
