/*
 * Supplies the system's clocks where no source is given, and takes the elapsed clock's first
 * reading as the zero of `elapsedTime`.
 */
#include "engine/time/Clock.hpp"

#include <chrono>
#include <utility>

namespace engine {
namespace {

double systemTime() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double steadyTime() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// `elapsedAtStart_` is declared after `elapsed_`, so the source is ready when called here.
Clock::Clock(WallSource wall, ElapsedSource elapsed)
    : wall_(wall ? std::move(wall) : systemTime),
      elapsed_(elapsed ? std::move(elapsed) : steadyTime),
      elapsedAtStart_(elapsed_()) {}

}  // namespace engine
