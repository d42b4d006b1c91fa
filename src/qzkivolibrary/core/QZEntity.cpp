/*
 * Ties an entity's timers, tweens and callbacks to five signals on the bus. `init` subscribes a
 * handler to each signal, and from then on the bus drives the life cycle. Pausing, resuming and
 * finishing deal with the timers and tweens first and run their callback afterwards. Two flags
 * hold back repeated calls of `init` and `finish`.
 */
#include "qzkivolibrary/core/QZEntity.hpp"

#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {
namespace {

// The game names the five signals; one it left unnamed is the bus's own error, before anything is registered
// or deregistered.
void checkNamed(const EntitySignals& signals) {
    for (const std::string* name :
         {&signals.pause, &signals.resume, &signals.restart, &signals.gameOver, &signals.exitGame}) {
        check(!name->empty(),
              "QZNotification :: register / deregister :: Error :: second parameter must be either a signal "
              "string or a listener definition table.");
    }
}

}  // namespace

QZEntity::QZEntity(const CoreContext& core, EntitySignals signals, EntityCallbacks callbacks)
    : TimerControls(core.timer, this),
      bus_(core.bus),
      signals_(std::move(signals)),
      callbacks_(std::move(callbacks)) {}

void QZEntity::init() {
    if (finished_ || initialized_) return;
    // Checked before the first subscription, so an unnamed signal cannot leave the entity
    // listening to only some of them.
    checkNamed(signals_);
    // The subscriptions are kept together so that `finish` can drop them all at once.
    const auto on = [this](const std::string& word, void (QZEntity::*handler)()) {
        subscriptions_.push_back(
            bus_.registerListener(Signal<>{word}, *this, [this, handler] { (this->*handler)(); }));
    };
    on(signals_.pause, &QZEntity::doPause);
    on(signals_.resume, &QZEntity::resume);
    on(signals_.restart, &QZEntity::restart);
    on(signals_.gameOver, &QZEntity::finish);
    on(signals_.exitGame, &QZEntity::finish);
    callbacks_.onInit(*this);
    initialized_ = true;
}

void QZEntity::doPause() {
    pauseAllTimers();
    improvedTransitions_.pauseAllTransitions();
    callbacks_.onPause(*this);
}

void QZEntity::resume() {
    resumeAllTimers();
    improvedTransitions_.resumeAllTransitions();
    callbacks_.onResume(*this);
}

void QZEntity::finish() {
    // A restart of an entity that has already finished therefore does not run `onFinish` a second
    // time.
    if (finished_) return;
    stopAllTimers();
    improvedTransitions_.cancelAllTransitions();
    checkNamed(signals_);
    subscriptions_.clear();
    callbacks_.onFinish(*this);
    finished_ = true;
}

void QZEntity::restart() {
    finish();
    // Both flags must be cleared, since either one would make `init` return at once.
    initialized_ = false;
    finished_ = false;
    init();
}

}  // namespace qz
