/*
 * Runs posted writes one at a time, in order, on a thread of its own, and brings what they report
 * back to the frame thread. post fills the queue that run empties; tell fills the one that deliver
 * empties on each frame. settle joins the two sides: it waits until the writer is idle, then
 * delivers.
 */
#include "qzkivolibrary/storage/SaveWriter.hpp"

#include <exception>
#include <string>
#include <utility>

#include "engine/Engine.hpp"

namespace qz {

SaveWriter::SaveWriter(engine::Engine& engine, ErrorSink& errors)
    : errors_(errors),
      relayed_(*this, errors),
      thread_([this] { run(); }),
      frames_(engine.onEnterFrame.listen([this](double) {
          // While holding_ is set the writer starts nothing; a count of 3 releases it on the third
          // frame.
          if (holding_ && --framesUntilRelease_ == 0) release();
          deliver();
      })),
      application_(engine.onApplication.listen([this](engine::ApplicationEvent event) {
          using enum engine::ApplicationEvent;
          // First of the listeners, as it comes before the stores: their saves on leaving are written at
          // once.
          leaving_ = event == Suspend || event == Exit;
          if (leaving_) settle();
      })) {}

SaveWriter::~SaveWriter() {
    // Settling first also delivers the last reports, as no later frame will.
    settle();
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool SaveWriter::writesAtOnce() const {
    return isWriterThread() || leaving_;
}

void SaveWriter::post(std::function<void()> write) {
    {
        const std::scoped_lock lock(mutex_);
        writes_.push_back(std::move(write));
    }
    wake_.notify_one();
}

void SaveWriter::tell(std::function<void()> tell) {
    // Off the writer thread the call runs at once; on it, it waits for deliver.
    if (!isWriterThread()) return tell();
    const std::scoped_lock lock(mutex_);
    told_.push_back(std::move(tell));
}

void SaveWriter::release() {
    {
        const std::scoped_lock lock(mutex_);
        holding_ = false;
    }
    wake_.notify_one();
}

void SaveWriter::settle() {
    // The writer would wait here for its own write to end.
    if (isWriterThread()) return;
    // A held queue never empties, so the wait below would not return.
    if (holding_) release();
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, as run takes a write out before running it.
        settled_.wait(lock, [this] { return writes_.empty() && !writing_; });
    }
    deliver();
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || (!writes_.empty() && !holding_); });
        // Reached with an empty queue only when stopping, so writes still queued are run before
        // the thread ends.
        if (writes_.empty()) return;
        auto write = std::move(writes_.front());
        writes_.pop_front();
        writing_ = true;
        // The write runs unlocked, because tell locks the same mutex from within it and post must
        // not wait for a slow write.
        lock.unlock();
        try {
            write();
        } catch (...) {
            // What the write was to throw reaches the frame thread in its place.
            tell([this, error = std::current_exception()] {
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    errors_.reportCaught();
                }
            });
        }
        lock.lock();
        writing_ = false;
        if (writes_.empty()) settled_.notify_all();
    }
}

void SaveWriter::deliver() {
    std::deque<std::function<void()>> told;
    {
        const std::scoped_lock lock(mutex_);
        // Taken out under the lock but run without it, so that a call may itself post or settle.
        // One that throws does not stop the rest.
        told.swap(told_);
    }
    for (auto& tell : told) {
        try {
            tell();
        } catch (...) {
            errors_.reportCaught();
        }
    }
}

// The texts are copied, as the views may be gone by the time the frame thread runs the call.
void SaveWriter::RelayedErrors::onErrorHit(std::string_view description, std::string_view traceback) {
    writer_.tell([&errors = errors_, description = std::string(description),
                  traceback = std::string(traceback)] { passErrorHit(errors, description, traceback); });
}

void SaveWriter::RelayedErrors::onSafeCallError(std::string_view message, std::string_view traceback) {
    writer_.tell([&errors = errors_, message = std::string(message), traceback = std::string(traceback)] {
        passSafeCallError(errors, message, traceback);
    });
}

}  // namespace qz
