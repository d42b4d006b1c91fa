/*
 * Runs the game without a window by calling its engine directly. `start` builds a `Run`, which
 * holds the engine, the folder's lock and the game; actions on the running game then go through
 * `play`, which refuses them after an exit, settles saves if asked to, and grants the game's wish
 * to exit. The wall clock and the logged errors belong to the `Driver`, so they carry on across
 * restarts, while the `Run` is replaced.
 */
#include "playtest/Driver.hpp"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/Locations.hpp"
#include "engine/display/Offscreen.hpp"
#include "playtest/Observe.hpp"
#include "taffyton/Game.hpp"

namespace playtest {
namespace {

using engine::ApplicationEvent;
using engine::Clock;
using engine::Engine;

// One id for all phases, so that a press, its moves and its release are one finger's.
constexpr engine::TouchId kFinger = 0;

}  // namespace

/// The game from one start to its end.
struct Driver::Run {
    explicit Run(engine::EngineConfig config) : engine(std::move(config)) {}

    // Members are destroyed from the last to the first, so the engine must stay on top: the game,
    // the offscreen and the lock go before it.
    Engine engine;
    std::optional<engine::DirectoryLock> lock;   // taken once the test's preparations have laid out the files
    std::optional<engine::Offscreen> offscreen;  // GL is slow to start, and only screenshots need it
    std::optional<taffyton::Game> game;
    bool exited = false;
};

Driver::Driver(Options options) : options_(std::move(options)), clockOrigin_(options_.time) {
    start();
}

Driver::~Driver() = default;

void Driver::start() {
    auto files =
        engine::FileSystem::Config::within(options_.dataDirectory, engine::findResources("taffyton"));
    files.durable = options_.durable;
    // Derived from the frame count: 90 frames after the origin it reads 1.5 s later. A held clock
    // stops the count, not the frames.
    const auto wallClock = [this] {
        return clockOrigin_ + static_cast<double>(clockFrames_) / Clock::kFramesPerSecond;
    };
    run_ = std::make_unique<Run>(engine::EngineConfig{.files = std::move(files),
                                                      .device = options_.device,
                                                      .screen = options_.size,
                                                      .seed = options_.seed,
                                                      .wallClock = wallClock});
    const auto logError = [this](std::string_view text) {
        errors_.emplace_back(text);
        std::fputs(fmt::format("error: {}\n", text).c_str(), stderr);
    };
    engine().onErrorLogged.listen(logError).detach();
    // Set before `prepare`, which may therefore turn it on again.
    engine().http.setOnline(false);
    if (options_.prepare) options_.prepare(engine());
    run_->lock.emplace(*engine().files.documentsFolder());
    // A copy, so that the default below does not end up in `options_`; a `keepDataFolder` given by
    // the caller wins.
    taffyton::GameOptions game = options_.game;
    if (!game.keepDataFolder) game.keepDataFolder = [this] { return run_->lock->keep(); };
    run_->game.emplace(engine(), game);
    // Through `play`, so that a wish to exit during the start is granted too.
    play([](Engine& engine) { engine.notify(ApplicationEvent::Start); });
}

void Driver::play(const std::function<void(Engine&)>& action) {
    if (hasExited()) throw std::logic_error("the game has exited");
    action(engine());
    if (options_.settleSaves) settleSaves();
    // The saves are settled before the exit is delivered.
    if (engine().exitRequested()) quit();
}

void Driver::step() {
    play([this](Engine& engine) {
        // Counted first, so that the game sees the new time within this step.
        if (!clockHeld_) ++clockFrames_;
        engine.step();
    });
}

void Driver::wait(double milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

bool Driver::waitUntil(const std::function<bool()>& condition, double limitMs) {
    // The tolerance keeps a rounding error in the frame time from costing an extra frame. A limit
    // of 20 ms runs two frames, and a limit of 0 runs none.
    const double end = engine().clock.frameTime() + limitMs - Clock::kToleranceMs;
    while (!condition()) {
        if (engine().clock.frameTime() >= end) return false;
        step();
        // The step may have ended the game, and another would throw.
        if (hasExited()) return condition();
    }
    return true;
}

void Driver::touch(engine::TouchPhase phase, engine::Vec2 point) {
    play([&](Engine& engine) { engine.input.touch(kFinger, phase, point); });
    if (!hasExited()) step();
}

void Driver::tap(engine::Vec2 point) {
    press(point);
    if (!hasExited()) release(point);
}

void Driver::tapButton(std::string_view name) {
    // `button` points into this copy, which must outlive the tap's arguments.
    const State now = state();
    if (const State::Button* button = now.button(name)) return tap({button->x, button->y});
    std::string names;
    for (const State::Button& button : now.buttons) names += fmt::format(" '{}'", button.name);
    throw std::runtime_error(fmt::format("no button '{}' can be tapped; there are:{}", name, names));
}

void Driver::back() {
    // Both key phases fall in one action, and no frame is run between or after them.
    play([](Engine& engine) {
        for (const auto phase : {engine::KeyPhase::Down, engine::KeyPhase::Up}) {
            engine.input.key({std::string(engine::kBackKey), phase});
        }
    });
}

void Driver::resize(engine::PixelSize size) {
    play([size](Engine& engine) { engine.display.resize(size); });
    step();
}

void Driver::suspend() {
    play([](Engine& engine) { engine.notify(ApplicationEvent::Suspend); });
}

void Driver::resume() {
    play([](Engine& engine) { engine.notify(ApplicationEvent::Resume); });
}

void Driver::quit() {
    // Set before the notice, which goes straight to the engine because `play` would now throw. The
    // run itself is kept, so `state` still answers.
    run_->exited = true;
    engine().notify(ApplicationEvent::Exit);
}

bool Driver::hasExited() const {
    return run_->exited;
}

void Driver::restart(double secondsAway) {
    quit();
    crashAndRestart(secondsAway);
}

void Driver::crashAndRestart(double secondsAway) {
    // Destroyed before `start`, so that the old game and its lock are gone before a new engine
    // opens the same directory.
    run_.reset();
    jumpClock(secondsAway);
    start();
}

void Driver::settleSaves() {
    // There is no game yet while `prepare` runs, and then there is nothing to settle.
    if (run_->game) game().library.saveWriter.settle();
}

State Driver::state() {
    settleSaves();  // so that the errors of every save made so far are in
    State state = observe(engine(), game());
    state.errors = errors_;
    return state;
}

engine::Bitmap Driver::screenshot() {
    // Made at a run's first screenshot and kept for its later ones; a restart drops it along with
    // the display it draws.
    if (!run_->offscreen) run_->offscreen.emplace(engine().display, options_.redraw);
    return run_->offscreen->capture();
}

Engine& Driver::engine() {
    return run_->engine;
}

taffyton::Game& Driver::game() {
    return *run_->game;
}

}  // namespace playtest
