#include "engine/time/Clock.hpp"

#include <chrono>
#include <utility>

namespace engine {
namespace {

double systemTime() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(WallSource wall) : wall_(wall ? std::move(wall) : systemTime) {}

}  // namespace engine
