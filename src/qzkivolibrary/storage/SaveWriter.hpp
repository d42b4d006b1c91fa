#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// Writes the stores' tables to the disk on a thread of its own, one after another in the order they were
/// given, so that a frame never waits for the disk. What a write has to tell (its outcome, its errors) is
/// told on the frame thread, in the same order, at the next frame or when the frame thread waits for it.
///
/// Before the app is suspended or exits, it waits for every write, and the saves made then are written at
/// once, since nothing may be left for a thread that is about to stop.
///
/// The writes given before the first frame has been drawn are held until then, so that the start, whose
/// reads would otherwise wait for them, and its first frame do not share the disk with them. Waiting for
/// the writes, suspending or exiting lets them go at once.
class SaveWriter {
public:
    /// `errors` hears of the errors of the writes, on the frame thread.
    SaveWriter(engine::Engine& engine, ErrorSink& errors);
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    /// Waits for every write.
    ~SaveWriter();

    /// Whether a save is to be written now on the calling thread: on the writer's own thread, and while the
    /// app is leaving.
    [[nodiscard]] bool writesAtOnce() const;
    /// Runs `write` on the writer's thread, after every write given before it.
    void post(std::function<void()> write);
    /// On the frame thread, runs `tell` now; on the writer's thread, once the frame thread next hears.
    void tell(std::function<void()> tell);
    /// Waits until every write given so far is done, and tells what they had to tell. Does nothing on the
    /// writer's thread.
    void settle();
    /// Whether the writes given so far are held until the first frame has been drawn: the disk then holds
    /// none of them.
    [[nodiscard]] bool isHolding() const { return holding_; }

    /// Stands for the stores' sink: the errors of a write reach `errors` in order with its outcome.
    [[nodiscard]] ErrorSink& errors() { return relayed_; }

private:
    class RelayedErrors final : public ErrorSink {
    public:
        RelayedErrors(SaveWriter& writer, ErrorSink& errors) : writer_(writer), errors_(errors) {}

    private:
        void onErrorHit(std::string_view description, std::string_view traceback) override;
        void onSafeCallError(std::string_view message, std::string_view traceback) override;

        SaveWriter& writer_;
        ErrorSink& errors_;
    };

    [[nodiscard]] bool isWriterThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    void run();
    /// Tells, on the frame thread, what the finished writes had to tell.
    void deliver();
    void release();

    ErrorSink& errors_;
    RelayedErrors relayed_;
    bool leaving_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the writer: there is work, or it is to stop
    std::condition_variable settled_;  // the frame thread: the writer is idle
    std::deque<std::function<void()>> writes_;
    std::deque<std::function<void()>> told_;
    bool writing_ = false;
    bool stopping_ = false;
    bool holding_ = true;
    int framesUntilRelease_ = 2;  // the second frame begins once the first has been drawn
    std::thread thread_;

    engine::Handle frames_;
    engine::Handle application_;
};

}  // namespace qz
