#pragma once

#include <functional>
#include <vector>

#include "engine/base/Handle.hpp"

namespace qz {

class QZTimer;

/// Advertising's one-shot timers, which `QZTimer::cancelAll` does not reach.
class AdTimers {
public:
    explicit AdTimers(QZTimer& timer) : timer_(timer) {}

    engine::Handle start(double time, std::function<void()> callback);
    /// For a timer that nobody will stop. It ends with this object at the latest.
    void after(double time, std::function<void()> callback);
    void nextFrame(std::function<void()> callback);

private:
    QZTimer& timer_;
    std::vector<engine::Handle> running_;
};

}  // namespace qz
