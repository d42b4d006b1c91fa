/*
 * Works through a queue of screens, with the one being prepared at its front until its answer has
 * been handled. Each finished job starts the next unless the worker asks for a pause.
 */
#include "qzkivolibrary/ads/CachingQueue.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"

namespace qz {

CachingQueue::CachingQueue(AdTimers& timers, Worker worker) : timers_(timers), worker_(std::move(worker)) {}

void CachingQueue::queuedCacheScreen(const std::string& screen, Answer callback) {
    const auto queued = std::ranges::find(jobs_, screen, &Job::screen);
    if (queued == jobs_.end()) {
        jobs_.push_back({screen, std::move(callback)});
    } else if (callback) {
        queued->callback = std::move(callback);
    }
    resume();
}

void CachingQueue::resume() {
    if (running_ || jobs_.empty() || worker_.mustPause()) return;
    running_ = true;
    worker_.prepare(jobs_.front().screen, [this](bool prepared) {
        // Waiting a frame keeps a worker that answers at once from recursing through the whole
        // queue.
        timers_.nextFrame([this, prepared] { finishFirst(prepared); });
    });
}

void CachingQueue::finishFirst(bool prepared) {
    // The job is gone before its callback runs, so the callback may queue the same screen again.
    const Answer callback = std::move(jobs_.front().callback);
    jobs_.pop_front();
    running_ = false;
    if (callback) callback(prepared);
    resume();
}

}  // namespace qz
