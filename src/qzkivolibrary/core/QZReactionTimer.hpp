#pragma once

#include <memory>
#include <optional>

#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/core/StateMachine.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace qz {

struct CoreContext;
class QZReactionTimer;

enum class ReactionTimerState { Stopped, Started, Goal, StartedPaused, GoalPaused };
enum class ReactionTimerInput { Start, ReachGoal, Pause, ResumeStart, Stop, Reset };
enum class ReactionTimerPhase { Start, Goal, Stop };

/// What a reaction timer announces, with its times as they are at that moment.
struct ReactionTimerEvent {
    QZReactionTimer& target;
    ReactionTimerPhase phase;
    double startTime = 0;
    double stopTime = 0;
    double reactionTime = 0;
};

/// Sent on the library's bus at the start, the goal and the stop of every reaction timer.
inline const Signal<void(const ReactionTimerEvent&)> kReactionTimer{"reactionTimer"};

struct ReactionTimerParams {
    double timegoal = 0;    ///< ms from the start to the goal
    double timeout = 5000;  ///< ms from the goal to the stop that comes by itself
};

/// Measures a reaction: it waits `timegoal`, announces the goal, and the reaction time runs from the goal to
/// `stop`, less the time spent paused. A stop before the goal gives a negative time; without a stop it stops
/// itself `timeout` after the goal. Times are frame times in milliseconds.
class QZReactionTimer final : public virtual engine::Object, public TimerControls {
public:
    using Params = ReactionTimerParams;

    QZReactionTimer(const CoreContext& core, Params params);
    [[nodiscard]] static std::shared_ptr<QZReactionTimer> create(const CoreContext& core, Params params = {});

    // Each feeds one input; one that the state does not take is ignored.
    void start() { machine_.transitionWithInput(ReactionTimerInput::Start); }
    /// Reaches the goal at once. The goal timer, when it fires later, is ignored.
    void strikeGoal() { machine_.transitionWithInput(ReactionTimerInput::ReachGoal); }
    void stop() { machine_.transitionWithInput(ReactionTimerInput::Stop); }
    void pause() { machine_.transitionWithInput(ReactionTimerInput::Pause); }
    void resume() { machine_.transitionWithInput(ReactionTimerInput::ResumeStart); }
    void reset() { machine_.transitionWithInput(ReactionTimerInput::Reset); }

    /// During an announcement this is still the state being left.
    [[nodiscard]] ReactionTimerState state() const { return machine_.state(); }
    [[nodiscard]] const Params& params() const { return params_; }
    [[nodiscard]] double startTime() const { return startTime_; }
    [[nodiscard]] double stopTime() const { return stopTime_; }
    [[nodiscard]] double reactionTime() const { return reactionTime_; }
    [[nodiscard]] double pausedTime() const { return pausedTime_; }

private:
    using Machine = StateMachine<ReactionTimerState, ReactionTimerInput>;

    [[nodiscard]] Machine::Definition definition();
    [[nodiscard]] double now() const;
    void announce(ReactionTimerPhase phase);
    void onStart();
    void onGoal();
    void onStop();
    void onPause();
    void onResume();
    void onReset();

    const CoreContext& core_;
    Params params_;
    double startTime_ = 0;
    double stopTime_ = 0;
    double reactionTime_ = 0;
    double pausedTime_ = 0;
    std::optional<double> pauseStartTime_;
    Machine machine_;
};

}  // namespace qz
