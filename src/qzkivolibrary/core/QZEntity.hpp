#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace qz {

struct CoreContext;
class QZEntity;

/// The five one-word signals of a game that uses entities. An empty name is a signal the game never named.
struct EntitySignals {
    std::string pause;
    std::string resume;
    std::string restart;
    std::string gameOver;
    std::string exitGame;
};

struct EntityCallbacks {
    Callback<QZEntity&> onInit{};
    Callback<QZEntity&> onPause{};
    Callback<QZEntity&> onResume{};
    Callback<QZEntity&> onFinish{};
};

/// The older life cycle beside `GameObject`: an entity initialises once, then pauses, resumes, restarts and
/// finishes on the game's five signals. Once finished, it ignores `init` until a restart.
class QZEntity : public virtual engine::Object, public TimerControls {
public:
    QZEntity(const CoreContext& core, EntitySignals signals, EntityCallbacks callbacks = {});

    /// Starts listening to the signals. Does nothing after the first time, or once finished.
    void init();
    /// Pauses the entity's timers and tweens, whatever its state.
    void doPause();
    void resume();
    /// Ends its timers, tweens and listening. Does nothing after the first time.
    void finish();

    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] ImprovedTransitionControls& improvedTransitions() { return improvedTransitions_; }

private:
    void restart();

    QZNotification& bus_;
    EntitySignals signals_;
    EntityCallbacks callbacks_;
    ImprovedTransitionControls improvedTransitions_{this};
    std::vector<Subscription> subscriptions_;
    bool initialized_ = false;
    bool finished_ = false;
};

}  // namespace qz
