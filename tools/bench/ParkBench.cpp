#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Allocations.hpp"
#include "FullParkSetup.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Offscreen.hpp"
#include "playtest/Driver.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/popups/RebootUniversePopup.hpp"

namespace {

using namespace taffyton;
namespace fs = std::filesystem;

/// The time that this thread has spent, in ms: unlike the wall clock, the machine's other work does not
/// stretch it.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The resident memory of the process, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The time that all the threads of the process have spent, in ms, those that rasterise included.
double processMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The cost of each frame, as this thread's time, and the most draw calls in any of them. The median is also
/// given as the time of all the process's threads (`processMedianMs`), those that draw the pixels included,
/// and the worst frame in wall time, which also counts whatever else the machine runs meanwhile.
class Frames {
public:
    void add(double ms, double wallMs, double processMs, std::size_t drawCalls) {
        times_.push_back(ms);
        processTimes_.push_back(processMs);
        worstWallMs_ = std::max(worstWallMs_, wallMs);
        mostDrawCalls_ = std::max(mostDrawCalls_, drawCalls);
    }

    void report(benchmark::State& state) {
        std::ranges::sort(times_);
        const auto at = [this](double share) {
            return times_[static_cast<std::size_t>(share * static_cast<double>(times_.size() - 1))];
        };
        state.counters["medianMs"] = at(0.5);
        std::ranges::sort(processTimes_);
        state.counters["processMedianMs"] =
            processTimes_[static_cast<std::size_t>(0.5 * static_cast<double>(processTimes_.size() - 1))];
        state.counters["p99Ms"] = at(0.99);
        state.counters["worstMs"] = times_.back();
        state.counters["worstWallMs"] = worstWallMs_;
        state.counters["mostDrawCalls"] = static_cast<double>(mostDrawCalls_);
    }

private:
    std::vector<double> times_;
    std::vector<double> processTimes_;
    double worstWallMs_ = 0;
    std::size_t mostDrawCalls_ = 0;
};

/// How many times over the triangles of `list` cover its view, blended and not: what a machine that paints
/// with its processor pays for.
struct Coverage {
    double blended = 0;
    double opaque = 0;

    Coverage& operator+=(const Coverage& other) {
        blended += other.blended;
        opaque += other.opaque;
        return *this;
    }
};

/// Counts only what lies within `clip`, in shares of the whole view.
Coverage coverageOf(const engine::DrawList& list, const engine::Box& within) {
    const engine::Box& whole = list.view();
    const engine::Box& view = within;
    using Polygon = std::vector<engine::Vec2>;
    // Clips to one side of the view at a time, then measures what is left.
    const auto clip = [](const Polygon& polygon, auto inside, auto cut) {
        Polygon kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const engine::Vec2 from = polygon[i];
            const engine::Vec2 to = polygon[(i + 1) % polygon.size()];
            if (inside(from)) kept.push_back(from);
            if (inside(from) != inside(to)) kept.push_back(cut(from, to));
        }
        return kept;
    };
    const auto along = [](engine::Vec2 from, engine::Vec2 to, double share) {
        return from + (to - from) * share;
    };
    const auto clipped = [&](Polygon polygon) {
        polygon = clip(
            polygon, [&](engine::Vec2 p) { return p.x >= view.xMin; },
            [&](engine::Vec2 a, engine::Vec2 b) { return along(a, b, (view.xMin - a.x) / (b.x - a.x)); });
        polygon = clip(
            polygon, [&](engine::Vec2 p) { return p.x <= view.xMax; },
            [&](engine::Vec2 a, engine::Vec2 b) { return along(a, b, (view.xMax - a.x) / (b.x - a.x)); });
        polygon = clip(
            polygon, [&](engine::Vec2 p) { return p.y >= view.yMin; },
            [&](engine::Vec2 a, engine::Vec2 b) { return along(a, b, (view.yMin - a.y) / (b.y - a.y)); });
        polygon = clip(
            polygon, [&](engine::Vec2 p) { return p.y <= view.yMax; },
            [&](engine::Vec2 a, engine::Vec2 b) { return along(a, b, (view.yMax - a.y) / (b.y - a.y)); });
        double area = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i)
            area += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
        return std::abs(area) / 2;
    };
    Coverage coverage;
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    for (const engine::DrawList::Batch& batch : list.batches()) {
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            Polygon triangle;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const auto& vertex = vertices[batch.firstVertex + indices[i + corner]];
                triangle.push_back({vertex.x, vertex.y});
            }
            (batch.opaque ? coverage.opaque : coverage.blended) +=
                clipped(triangle) / (whole.width() * whole.height());
        }
    }
    return coverage;
}

Coverage coverageOf(const engine::DrawList& list) {
    return coverageOf(list, list.view());
}

/// What the renderer's last frame painted: the triangles within the parts that it drew again, or all of
/// them, and the kept frame's copy to the screen, which is one opaque screen, unless nothing changed.
Coverage paintedBy(engine::Offscreen& offscreen, engine::PixelSize pixels) {
    const engine::DrawList& list = offscreen.drawList();
    const auto& redrawn = offscreen.renderer().redrawn();
    Coverage painted{.opaque = redrawn && redrawn->empty() ? 0.0 : 1.0};
    if (!redrawn) return painted += coverageOf(list);
    const engine::Box& view = list.view();
    const double xUnits = view.width() / pixels.width;
    const double yUnits = view.height() / pixels.height;
    for (const engine::PixelBox& region : *redrawn) {
        painted += coverageOf(list, {view.xMin + region.left * xUnits, view.yMin + region.top * yUnits,
                                     view.xMin + region.right * xUnits, view.yMin + region.bottom * yUnits});
    }
    return painted;
}

/// Calls `paint` for each pixel whose middle lies in the triangle, within `clip`, in pixels of `pixels`.
template <class Paint>
void eachPixelOf(const std::array<engine::Vec2, 3>& corners, const engine::PixelBox& clip, Paint&& paint) {
    const auto [xMin, xMax] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
    const auto [yMin, yMax] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
    const int left = std::max(clip.left, static_cast<int>(std::floor(xMin)));
    const int right = std::min(clip.right, static_cast<int>(std::ceil(xMax)));
    const int top = std::max(clip.top, static_cast<int>(std::floor(yMin)));
    const int bottom = std::min(clip.bottom, static_cast<int>(std::ceil(yMax)));
    const double turn = cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (turn == 0) return;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const engine::Vec2 middle{x + 0.5, y + 0.5};
            bool inside = true;
            for (std::size_t i = 0; i < 3 && inside; ++i) {
                const double side = cross(corners[(i + 1) % 3] - corners[i], middle - corners[i]);
                inside = turn > 0 ? side >= 0 : side <= 0;
            }
            if (inside) paint(x, y);
        }
    }
}

/// The pixels that the renderer paints in `regions`, in screens, when it leaves out those that a sprite
/// drawn later hides: what the depth test lets through.
Coverage passingIn(const engine::DrawList& list, engine::PixelSize pixels,
                   const std::vector<engine::PixelBox>& regions) {
    const engine::Box& view = list.view();
    const auto toPixels = [&](engine::Vec2 at) {
        return engine::Vec2{(at.x - view.xMin) * pixels.width / view.width(),
                            (at.y - view.yMin) * pixels.height / view.height()};
    };
    std::vector<std::int64_t> nearest(static_cast<std::size_t>(pixels.width) * pixels.height, -1);
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
               static_cast<std::size_t>(x);
    };
    const engine::PixelBox whole{0, 0, pixels.width, pixels.height};
    for (const engine::DrawList::Hider& hider : list.hiders()) {
        for (const auto& triangle : {std::array{hider.corners[0], hider.corners[1], hider.corners[2]},
                                     std::array{hider.corners[0], hider.corners[2], hider.corners[3]}}) {
            eachPixelOf({toPixels(triangle[0]), toPixels(triangle[1]), toPixels(triangle[2])}, whole,
                        [&](int x, int y) {
                            nearest[at(x, y)] = std::max<std::int64_t>(nearest[at(x, y)], hider.order);
                        });
        }
    }
    Coverage passing;
    const double screen = static_cast<double>(pixels.width) * pixels.height;
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    const auto orders = list.orders();
    for (const engine::DrawList::Batch& batch : list.batches()) {
        double& count = batch.opaque ? passing.opaque : passing.blended;
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            std::array<engine::Vec2, 3> corners;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const auto& vertex = vertices[batch.firstVertex + indices[i + corner]];
                corners[corner] = toPixels({vertex.x, vertex.y});
            }
            const std::int64_t order = orders[batch.firstVertex + indices[i]];
            for (const engine::PixelBox& region : regions) {
                eachPixelOf(corners, region, [&](int x, int y) {
                    if (order >= nearest[at(x, y)]) count += 1 / screen;
                });
            }
        }
    }
    return passing;
}

/// The same as `paintedBy`, but what passes the depth test.
Coverage passingBy(engine::Offscreen& offscreen, engine::PixelSize pixels) {
    if (offscreen.renderer().hidden() == engine::Hidden::Painted) return paintedBy(offscreen, pixels);
    const auto& redrawn = offscreen.renderer().redrawn();
    Coverage passing =
        passingIn(offscreen.drawList(), pixels,
                  redrawn ? *redrawn : std::vector{engine::PixelBox{0, 0, pixels.width, pixels.height}});
    passing.opaque += 1;
    return passing;
}

struct ParkSetup {
    bool durable = false;  ///< each save synced to the disk, as the game does
    bool full = true;      ///< else the castle at its top level with nothing built
    bool atRest = false;   ///< opened a day later, when every ride and stand waits to be collected
};

/// The largest park, with all that the shop sells at work round its middle, under a finger that keeps moving.
class FullPark {
public:
    explicit FullPark(ParkSetup setup = {})
        : driver_({.dataDirectory = folder_.path, .durable = setup.durable}) {
        if (setup.full) {
            bench::saveAFullPark(driver_);
        } else {
            // The houses, for the workers that rides take.
            bench::saveATopLevelPark(driver_);
            const BuildingConfig& house = driver_.game().catalog.workerHouse();
            for (int count = 0; count < house.maxAmount(kMaxCastleLevel); ++count)
                bench::saveBuilding(driver_, house);
        }
        driver_.restart();
        if (setup.atRest) {
            waitForPark();  // which starts the clocks of the rides and stands
            driver_.restart(24 * 3600);
        }
        waitForPark().controller().transitionContentTo({}, {.time = 0});
        driver_.wait(1000);
    }

    playtest::Driver& driver() { return driver_; }
    engine::Display& display() { return driver_.engine().display; }

    void press() { driver_.press(kFingerHome); }
    void panOneFrame() {
        angle_ += 0.02;
        driver_.move(kFingerHome + engine::Vec2{300 * std::sin(angle_), 150 * std::sin(2 * angle_)});
    }

    /// From now on, each frame draws its pixels, at 960 by 640, on whatever OpenGL the machine has.
    /// Its first frames, which upload what the park shows, are left out.
    void drawPixels() {
        offscreen_.emplace(display());
        waitFrames(2000);
        frames_ = {};
    }

    /// Runs `step` as one frame, and its draw list: all that a frame costs but the pixels, unless it draws
    /// them.
    void frame(const std::function<void()>& step) {
        const double start = threadMs();
        const double wallStart = wallMs();
        const double processStart = processMs();
        step();
        if (offscreen_) {
            offscreen_->renderer().preload(display().textures().takeFresh());
            offscreen_->draw();
        } else {
            display().draw(list_);
        }
        const engine::DrawList& drawn = offscreen_ ? offscreen_->drawList() : list_;
        frames_.add(threadMs() - start, wallMs() - wallStart, processMs() - processStart,
                    drawn.batches().size());
        if (offscreen_ && countPixels_) {
            painted_ += paintedBy(*offscreen_, display().screen().pixels);
            passing_ += passingBy(*offscreen_, display().screen().pixels);
            const auto& redrawn = offscreen_->renderer().redrawn();
            const engine::PixelSize pixels = display().screen().pixels;
            double area = redrawn ? 0 : static_cast<double>(pixels.width) * pixels.height;
            for (const engine::PixelBox& region : redrawn.value_or(std::vector<engine::PixelBox>{}))
                area += static_cast<double>(region.area());
            redrawnShare_ += area / (static_cast<double>(pixels.width) * pixels.height);
            if (area == 0) ++framesRedrawingNothing_;
            ++paintedFrames_;
        }
    }
    /// From now on, paints the pixels that opaque sprites drawn later hide too, as the renderer did before
    /// it left them out.
    void paintHidden() { offscreen_->renderer().setHidden(engine::Hidden::Painted); }
    /// From now on, counts what each frame paints.
    void countPixels() {
        countPixels_ = true;
        painted_ = {};
        passing_ = {};
        redrawnShare_ = 0;
        framesRedrawingNothing_ = 0;
        paintedFrames_ = 0;
    }
    /// What a frame painted, on the average since `countPixels`.
    [[nodiscard]] Coverage paintedAFrame() const {
        const double frames = std::max(paintedFrames_, 1);
        return {painted_.blended / frames, painted_.opaque / frames};
    }
    /// The share of the screen that a frame drew again, on the average, and the share of the frames that drew
    /// nothing again.
    [[nodiscard]] double redrawnShare() const { return redrawnShare_ / std::max(paintedFrames_, 1); }
    [[nodiscard]] double stillShare() const {
        return static_cast<double>(framesRedrawingNothing_) / std::max(paintedFrames_, 1);
    }
    /// Of those, what the depth test lets through, on the average.
    [[nodiscard]] Coverage passingAFrame() const {
        const double frames = std::max(paintedFrames_, 1);
        return {passing_.blended / frames, passing_.opaque / frames};
    }
    void waitFrames(double milliseconds) {
        for (double waited = 0; waited < milliseconds; waited += 1000.0 / 60) {
            frame([this] { driver_.wait(1); });
        }
    }
    /// A press and a release at the button's place, each as a frame.
    void tap(std::string_view button) {
        const playtest::State::Button* found = driver_.state().button(button);
        if (!found) throw std::runtime_error(fmt::format("no button '{}'", button));
        const engine::Vec2 point{found->x, found->y};
        frame([&] { driver_.press(point); });
        frame([&] { driver_.release(point); });
    }

    Frames& frames() { return frames_; }
    /// How many GL programs the frames drawn so far have linked; none when they draw no pixels.
    [[nodiscard]] std::size_t programCount() {
        return offscreen_ ? offscreen_->renderer().programCount() : 0;
    }
    const engine::DrawList& drawList() const { return offscreen_ ? offscreen_->drawList() : list_; }
    ScrollableGrid& waitForPark() { return bench::waitForPark(driver_); }

private:
    static constexpr engine::Vec2 kFingerHome{240, 160};

    struct Folder {
        ~Folder() { fs::remove_all(path); }
        fs::path path = fs::temp_directory_path() / fmt::format("taffyton-bench-{}", getpid());
    };

    Folder folder_;
    double angle_ = 0;
    playtest::Driver driver_;
    engine::DrawList list_;
    std::optional<engine::Offscreen> offscreen_;
    Frames frames_;
    bool countPixels_ = false;
    Coverage painted_;
    Coverage passing_;
    double redrawnShare_ = 0;
    int framesRedrawingNothing_ = 0;
    int paintedFrames_ = 0;
};

/// What the park holds, as counters, so that a run shows that the park is full.
void countBuildings(FullPark& park, benchmark::State& state) {
    const Catalog& catalog = park.driver().game().catalog;
    std::map<std::string_view, double> counts;
    for (const playtest::State::Building& building : park.driver().state().buildings) {
        const BuildingConfig* kind = catalog.find(building.id);
        if (!kind) continue;
        const bool isStand = std::ranges::any_of(catalog.stands(), [&](auto& s) { return s.id == kind->id; });
        ++counts[kind == &catalog.workerHouse() ? "houses" : isStand ? "stands" : "rides"];
        if (building.state == "producing") ++counts["producing"];
    }
    for (const auto& [name, count] : counts) state.counters[std::string(name)] = count;
}

/// All that a frame costs but the pixels, in a park that nobody touches.
void stillFullPark(benchmark::State& state) {
    FullPark park;
    const std::size_t before = bench::allocations();
    for ([[maybe_unused]] auto frame : state) park.frame([&] { park.driver().wait(1); });
    state.counters["allocations"] = {static_cast<double>(bench::allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    park.frames().report(state);
    countBuildings(park, state);
}
BENCHMARK(stillFullPark)->Unit(benchmark::kMillisecond)->Iterations(2000);

/// All that a frame costs but the pixels: the touch, the step and the draw list.
void panningAFullPark(benchmark::State& state) {
    FullPark park;
    park.press();
    const std::size_t before = bench::allocations();
    for ([[maybe_unused]] auto frame : state) park.frame([&] { park.panOneFrame(); });
    state.counters["allocations"] = {static_cast<double>(bench::allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    park.frames().report(state);
}
BENCHMARK(panningAFullPark)->Unit(benchmark::kMillisecond)->Iterations(2000);

/// The same with the pixels. This thread's time leaves out the threads that rasterise, where the machine's
/// OpenGL has them. The screens are those that the triangles of the last frame cover, the first way of
/// counting them; the painted ones count, on the average of the frames, only what the renderer drew again
/// and the copy of the kept frame to the screen.
void drawingAFullPark(benchmark::State& state) {
    FullPark park;
    park.drawPixels();
    park.press();
    park.countPixels();
    for ([[maybe_unused]] auto frame : state) park.frame([&] { park.panOneFrame(); });
    park.frames().report(state);
    // Which pictures are opaque is known once they are uploaded.
    const Coverage coverage = coverageOf(park.drawList());
    state.counters["blendedScreens"] = coverage.blended;
    state.counters["opaqueScreens"] = coverage.opaque;
    state.counters["paintedBlendedScreens"] = park.paintedAFrame().blended;
    state.counters["paintedOpaqueScreens"] = park.paintedAFrame().opaque;
    state.counters["passingBlendedScreens"] = park.passingAFrame().blended;
    state.counters["passingOpaqueScreens"] = park.passingAFrame().opaque;
}
BENCHMARK(drawingAFullPark)->Unit(benchmark::kMillisecond)->Iterations(320)->UseRealTime();

/// The full park while nothing scrolls, its rides at work, with the pixels; argument 1 paints the hidden
/// pixels too.
void drawingAStillFullPark(benchmark::State& state) {
    FullPark park;
    park.drawPixels();
    if (state.range(0)) park.paintHidden();
    park.countPixels();
    for ([[maybe_unused]] auto frame : state) park.frame([&] { park.driver().wait(1); });
    park.frames().report(state);
    const Coverage coverage = coverageOf(park.drawList());
    state.counters["blendedScreens"] = coverage.blended;
    state.counters["opaqueScreens"] = coverage.opaque;
    state.counters["paintedBlendedScreens"] = park.paintedAFrame().blended;
    state.counters["paintedOpaqueScreens"] = park.paintedAFrame().opaque;
    state.counters["passingBlendedScreens"] = park.passingAFrame().blended;
    state.counters["passingOpaqueScreens"] = park.passingAFrame().opaque;
    state.counters["hiders"] = static_cast<double>(park.drawList().hiders().size());
    state.counters["redrawnShare"] = park.redrawnShare();
    state.counters["framesRedrawingNothing"] = park.stillShare();
    countBuildings(park, state);
}
BENCHMARK(drawingAStillFullPark)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(320)
    ->UseRealTime();

/// The full park a day after its rides were started, with the pixels: every ride and stand waits to be
/// collected, and once the stands and houses have taken their turn only the houses' smoke moves.
void drawingAFullParkAtRest(benchmark::State& state) {
    FullPark park({.atRest = true});
    park.drawPixels();
    park.waitFrames(4000);
    park.frames() = {};
    park.countPixels();
    for ([[maybe_unused]] auto frame : state) park.frame([&] { park.driver().wait(1); });
    park.frames().report(state);
    state.counters["paintedBlendedScreens"] = park.paintedAFrame().blended;
    state.counters["paintedOpaqueScreens"] = park.paintedAFrame().opaque;
    state.counters["redrawnShare"] = park.redrawnShare();
    state.counters["framesRedrawingNothing"] = park.stillShare();
    countBuildings(park, state);
}
BENCHMARK(drawingAFullParkAtRest)->Unit(benchmark::kMillisecond)->Iterations(320)->UseRealTime();

/// What a scripted player pays for each look at the game: the whole of the playtest's state, buttons, texts
/// and a tap point for every building included, in the largest park and with the shop open over it.
void readingTheState(benchmark::State& state) {
    FullPark park;
    if (state.range(0)) {
        park.tap("bt_shop_notpressed");
        park.waitFrames(700);
    }
    const std::size_t before = bench::allocations();
    for ([[maybe_unused]] auto read : state) benchmark::DoNotOptimize(park.driver().state());
    state.counters["allocations"] = {static_cast<double>(bench::allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    countBuildings(park, state);
}
BENCHMARK(readingTheState)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

/// The worst frames of the moments that build or tear down much at once. Each iteration is one of them,
/// with the frames that it takes to settle; the counters are those of their frames. The argument 1 draws
/// the pixels too.
///
/// Here the screen that the button of `name` opens, and its closing by the back key; `whileOpen` looks at
/// it in between.
void openingAndClosing(benchmark::State& state, std::string_view button,
                       const std::function<void(FullPark&)>& whileOpen = {}) {
    FullPark park;
    if (state.range(0)) park.drawPixels();
    const std::size_t programs = park.programCount();
    for ([[maybe_unused]] auto iteration : state) {
        park.tap(button);
        park.waitFrames(700);
        if (whileOpen) whileOpen(park);
        park.frame([&] { park.driver().back(); });
        park.waitFrames(700);
    }
    park.frames().report(state);
    // Programs linked while the screen opened and closed, each of which stalls its frame.
    state.counters["programsLinked"] = static_cast<double>(park.programCount() - programs);
}

void openingTheShop(benchmark::State& state) {
    openingAndClosing(state, "bt_shop_notpressed", [&](FullPark& park) {
        if (!state.range(0)) return;
        const Coverage coverage = coverageOf(park.drawList());
        state.counters["openBlendedScreens"] = coverage.blended;
        state.counters["openOpaqueScreens"] = coverage.opaque;
    });
}
BENCHMARK(openingTheShop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void openingAPopup(benchmark::State& state) {
    openingAndClosing(state, "bt_options_notpressed");
}
BENCHMARK(openingAPopup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void collectingARide(benchmark::State& state) {
    FullPark park;
    if (state.range(0)) park.drawPixels();
    playtest::Driver& driver = park.driver();
    ScrollableGrid& grid = park.waitForPark();
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        driver.jumpClock(86'400);
        driver.wait(1100);
        std::optional<playtest::State::Building> full;
        for (const auto& building : driver.state().buildings) {
            if (building.state == "waitingCollection" && building.id != "central") full = building;
        }
        if (!full) throw std::runtime_error("no ride waits to be collected");
        grid.controller().transitionContentTo(
            grid.model().getWorldCoordinatesFromGridPosition({full->row, full->col}), {.time = 0});
        driver.wait(1);
        const std::vector<playtest::State::Building> now = driver.state().buildings;
        const auto moved = std::ranges::find(now, full->uniqueId, &playtest::State::Building::uniqueId);
        state.ResumeTiming();
        const engine::Vec2 point{moved->x, moved->y};
        park.frame([&] { driver.press(point); });
        park.frame([&] { driver.release(point); });
        park.waitFrames(1500);
    }
    park.frames().report(state);
}
BENCHMARK(collectingARide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void rebootingTheUniverse(benchmark::State& state) {
    FullPark park;
    if (state.range(0)) park.drawPixels();
    Game& game = park.driver().game();
    game.library.settings.write(kCentralBuildingIndex, 2);
    for ([[maybe_unused]] auto iteration : state) {
        game.navigator.showStartOver();
        park.waitFrames(700);
        park.tap("Let's Go!");
        park.waitFrames(700);
        park.tap("bt_restartcandy_notpressed");
        park.waitFrames(8200);
    }
    park.frames().report(state);
}
BENCHMARK(rebootingTheUniverse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Buying a building as the shop does: its choice places the building with its build buttons, and the
/// accept button buys it, builds it and saves the park. Each iteration buys the next kind that the shop
/// sells, on a park that has room and coins for each.
void buyingABuilding(benchmark::State& state) {
    FullPark park({.full = false});
    if (state.range(0)) park.drawPixels();
    Game& game = park.driver().game();
    const std::span<const BuildingConfig> kinds = game.catalog.shopBuildings();
    std::size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const BuildingConfig& kind = kinds[next++ % kinds.size()];
        // Enough of everything, the last building built, so that its worker is free again, and nothing over
        // the park.
        game.library.credits.setCredits(kCreditSoftCurrency, 1e9);
        game.library.credits.setCredits(kCreditHardCurrency, 1e6);
        park.driver().jumpClock(86'400);
        park.driver().wait(1100);
        game.stacks.popups->popAllContents();  // a level reached, say
        park.driver().wait(700);
        const int uniqueId = game.savedBuildings.len() + 1;
        park.frame([&] {
            park.driver().wait(1);
            game.park.place(kind, false);
        });
        park.waitFrames(600);
        const auto all = game.park.all();
        const auto placed = std::ranges::find(all, uniqueId, &Building::uniqueId);
        const auto page = placed != all.end() ? (*placed)->getMainGroupIfExists() : nullptr;
        if (!page || !page->buildButtons()) {
            throw std::runtime_error(fmt::format("'{}' was not placed for buying", kind.id));
        }
        park.waitForPark().controller().transitionContentTo(page->position(), {.time = 0});
        park.waitFrames(300);
        const engine::Vec2 accept = page->buildButtons()->acceptButton().localToContent();
        park.frame([&] { park.driver().press(accept); });
        park.frame([&] { park.driver().release(accept); });
        park.waitFrames(1500);
        if (game.savedBuildings.len() != uniqueId) {
            throw std::runtime_error(
                fmt::format("'{}' was not bought: {} shows", kind.id, park.driver().state().screens.back()));
        }
    }
    park.frames().report(state);
}
BENCHMARK(buyingABuilding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A save in play: the park's layout changes (a building is painted) and the game rewrites it, synced, as
/// the game does; the frames after it take the writer's outcome.
void savingThePark(benchmark::State& state) {
    FullPark park({.durable = true});
    if (state.range(0)) park.drawPixels();
    Game& game = park.driver().game();
    const std::vector<playtest::State::Building> buildings = park.driver().state().buildings;
    const auto painted = std::ranges::find_if(buildings, [](const auto& b) { return b.id != "central"; });
    if (painted == buildings.end()) throw std::runtime_error("the park has no building to paint");
    const int uniqueId = painted->uniqueId;
    for ([[maybe_unused]] auto iteration : state) {
        park.frame([&] {
            park.driver().wait(1);
            game.savedBuildings.update(uniqueId, [](SavedBuilding& record) { record.colorIndex ^= 1; });
        });
        park.waitFrames(300);
    }
    park.frames().report(state);
}
BENCHMARK(savingThePark)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

/// Resident memory over many openings and closings of the shop and a popup: it must stay flat. The counters
/// are the memory after a warm-up, at each 2,000th of the openings after it, and the most that it reached
/// at any thousandth. The argument 1 draws the pixels too, of the frame that each opening and each closing
/// settles on, so that the pictures are decoded, sent to GL and let go each time.
void openingAndClosingScreens(benchmark::State& state) {
    FullPark park;
    if (state.range(0)) park.drawPixels();
    playtest::Driver& driver = park.driver();
    int count = 0;
    const auto settle = [&] {
        driver.wait(700);
        if (state.range(0)) park.frame([&] { driver.wait(1); });
    };
    const auto openAndClose = [&] {
        driver.tapButton(count++ % 2 ? "bt_options_notpressed" : "bt_shop_notpressed");
        settle();
        driver.back();
        settle();
    };
    for (int warmUp = 0; warmUp < 20; ++warmUp) openAndClose();
    count = 0;
    const double before = residentMiB();
    double most = before;
    for ([[maybe_unused]] auto iteration : state) {
        openAndClose();
        if (count % 1000 == 0) most = std::max(most, residentMiB());
        if (count % 2000 == 0) state.counters[fmt::format("residentAt{}MiB", count)] = residentMiB();
    }
    state.counters["residentBeforeMiB"] = before;
    state.counters["residentMostMiB"] = most;
}
BENCHMARK(openingAndClosingScreens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10'000);

}  // namespace
