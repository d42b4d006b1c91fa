/*
 * Measures a reaction with a table of states whose transitions run the actions below. Starting
 * sets a timer for the goal, and that timer feeds the goal input back into the machine; the goal
 * then sets a second timer, which feeds the stop input. Start, goal and stop are announced on the
 * bus, while pause, resume and reset are silent.
 */
#include "qzkivolibrary/core/QZReactionTimer.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {

using State = ReactionTimerState;
using Input = ReactionTimerInput;

QZReactionTimer::QZReactionTimer(const CoreContext& core, Params params)
    : TimerControls(core.timer, this), core_(core), params_(params), machine_(definition(), this) {
    onReset();
}

std::shared_ptr<QZReactionTimer> QZReactionTimer::create(const CoreContext& core, Params params) {
    return std::make_shared<QZReactionTimer>(core, params);
}

QZReactionTimer::Machine::Definition QZReactionTimer::definition() {
    const auto act = [this](void (QZReactionTimer::*action)()) {
        return [this, action] { (this->*action)(); };
    };
    // One transition shared by all five states, so a reset is taken everywhere.
    const Machine::Transition reset{Input::Reset, State::Stopped, act(&QZReactionTimer::onReset)};
    // Each running state has a paused state of its own, so resuming needs no memory of where it
    // came from. The paused states take only resume and reset, so a stop during a pause is
    // ignored.
    return {
        .initialState = State::Stopped,
        .states = {
            {State::Stopped,
             {.transitionTable = {{Input::Start, State::Started, act(&QZReactionTimer::onStart)}, reset}}},
            {State::Started,
             {.transitionTable = {{Input::Pause, State::StartedPaused, act(&QZReactionTimer::onPause)},
                                  {Input::ReachGoal, State::Goal, act(&QZReactionTimer::onGoal)},
                                  {Input::Stop, State::Stopped, act(&QZReactionTimer::onStop)},
                                  reset}}},
            {State::Goal,
             {.transitionTable = {{Input::Pause, State::GoalPaused, act(&QZReactionTimer::onPause)},
                                  {Input::Stop, State::Stopped, act(&QZReactionTimer::onStop)},
                                  reset}}},
            {State::StartedPaused,
             {.transitionTable = {{Input::ResumeStart, State::Started, act(&QZReactionTimer::onResume)},
                                  reset}}},
            {State::GoalPaused,
             {.transitionTable = {{Input::ResumeStart, State::Goal, act(&QZReactionTimer::onResume)},
                                  reset}}},
        }};
}

double QZReactionTimer::now() const {
    return core_.engine.clock.frameTime();
}

// Starting does not clear the last results: at the start and the goal, the stop and reaction times
// are those of the previous run, or zero after a reset.
void QZReactionTimer::announce(ReactionTimerPhase phase) {
    core_.bus.notify(kReactionTimer, ReactionTimerEvent{.target = *this,
                                                        .phase = phase,
                                                        .startTime = startTime_,
                                                        .stopTime = stopTime_,
                                                        .reactionTime = reactionTime_});
}

void QZReactionTimer::onStart() {
    startTime_ = now();
    pausedTime_ = 0;
    startTimer(params_.timegoal, [this] { strikeGoal(); });
    announce(ReactionTimerPhase::Start);
}

void QZReactionTimer::onGoal() {
    announce(ReactionTimerPhase::Goal);
    startTimer(params_.timeout, [this] { stop(); });
}

void QZReactionTimer::onStop() {
    stopAllTimers();
    stopTime_ = now();
    // With a start at 1000, a goal after 2000 and 500 spent paused, a stop at 3800 gives 3800 -
    // 3500 = 300. The timers must be paused for just as long as pausedTime_ counts, or the goal
    // would not fall where this sum puts it.
    reactionTime_ = stopTime_ - (startTime_ + params_.timegoal + pausedTime_);
    announce(ReactionTimerPhase::Stop);
}

void QZReactionTimer::onPause() {
    pauseStartTime_ = now();
    pauseAllTimers();
}

void QZReactionTimer::onResume() {
    // Pauses add up: 1200 to 1500 and 1800 to 2000 make 500. Without a recorded pause start,
    // nothing is added.
    pausedTime_ += now() - pauseStartTime_.value_or(now());
    pauseStartTime_.reset();
    resumeAllTimers();
}

void QZReactionTimer::onReset() {
    startTime_ = 0;
    stopTime_ = 0;
    reactionTime_ = 0;
    pausedTime_ = 0;
    pauseStartTime_.reset();
    stopAllTimers();
}

}  // namespace qz
