#include "qzkivolibrary/core/QZEntity.hpp"

#include <utility>

#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {

QZEntity::QZEntity(const CoreContext& core, EntitySignals signals, EntityCallbacks callbacks)
    : TimerControls(core.timer, this),
      bus_(core.bus),
      signals_(std::move(signals)),
      callbacks_(std::move(callbacks)) {}

void QZEntity::init() {
    if (finished_ || initialized_) return;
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
    if (finished_) return;
    stopAllTimers();
    improvedTransitions_.cancelAllTransitions();
    subscriptions_.clear();
    callbacks_.onFinish(*this);
    finished_ = true;
}

void QZEntity::restart() {
    finish();
    initialized_ = false;
    finished_ = false;
    init();
}

}  // namespace qz
