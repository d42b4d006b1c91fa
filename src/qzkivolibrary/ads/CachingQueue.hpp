#pragma once

#include <deque>
#include <functional>
#include <string>

namespace qz {

class AdTimers;

/// Has screens prepared one at a time, in the order in which they were queued.
class CachingQueue {
public:
    using Answer = std::function<void(bool prepared)>;

    struct Worker {
        /// Must answer exactly once.
        std::function<void(const std::string& screen, Answer)> prepare;
        /// While this holds no further screen is begun, and the queue waits for the next `resume`.
        std::function<bool()> mustPause;
    };

    CachingQueue(AdTimers& timers, Worker worker);

    /// A screen that is waiting or being prepared keeps its place; a callback replaces its earlier one.
    void queuedCacheScreen(const std::string& screen, Answer callback = {});
    /// Does nothing while a screen is being prepared.
    void resume();

private:
    struct Job {
        std::string screen;
        Answer callback;
    };

    void finishFirst(bool prepared);

    AdTimers& timers_;
    Worker worker_;
    std::deque<Job> jobs_;
    bool running_ = false;
};

}  // namespace qz
