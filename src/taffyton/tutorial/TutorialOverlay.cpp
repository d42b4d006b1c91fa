/*
 * Plays a scripted tutorial sequence over the game. run() takes steps from takeStep() and performs
 * them until one has to wait; the callback made by waiting(), or a tap on the awaited target, then
 * calls resume(), which enters run() again. Save steps divide the sequence into lessons, and a
 * step that fails or loses its target sends the sequence on to the next lesson instead of stopping
 * it. While a sequence runs, the overlay catches touches and the back key, and endSequence()
 * releases both and records the tutorial as finished.
 */
#include "taffyton/tutorial/TutorialOverlay.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/tutorial/TutorialScript.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

const qz::Location kProgressFile{"currenttutorial.json"};

/// How often a step that waits for something looks whether it is still there.
constexpr double kTargetCheckInterval = 250;

// Also false for a building that has no clock.
bool isClockPaused(const Building& building) {
    const auto clock = building.buildingClocks().getClock(building.clockKey());
    return clock && clock->pauseTime;
}

}  // namespace

TutorialOverlay::TutorialOverlay(const qz::CoreContext& core, qz::QZBackKeyListeners& backKey,
                                 qz::QZAudio& audio, qz::TableStore& progressFiles, const Sounds& sounds,
                                 TutorialLookup lookup, std::shared_ptr<TutorialStage> stage,
                                 std::vector<TutorialSequence> script)
    : Group(core.engine.display),
      GameObject(core),
      core_(core),
      backKey_(backKey),
      audio_(audio),
      progressFiles_(progressFiles),
      sounds_(sounds),
      lookup_(lookup),
      script_(std::move(script)) {
    const qz::ScreenDimensions& screen = core.screen;
    // Reaches 2 beyond each edge of the screen. It is not drawn; beginSequence() and endSequence()
    // switch its hit testing on and off.
    touchArea_ = add<engine::Rect>(engine::Size{screen.screenWidth + 4, screen.screenHeight + 4});
    touchArea_->setPosition({screen.centerX, screen.centerY});
    touchArea_->setVisible(false);
    stage_ = insert(std::move(stage));
    gameObject_insert(*stage_);
    followScreen_ = core.screenChanged.listen([this] {
        layOut();
        // Screens made after the overlay, such as the shop's pages, lay themselves out after it, and may make
        // what the stage shows on anew: once they all have, the stage finds it again.
        startTimer("layOut", 0, [this] { stage_->layOut(script_, script_); });
    });
}

void TutorialOverlay::layOut() {
    const qz::ScreenDimensions& screen = core_.screen;
    touchArea_->setSize({screen.screenWidth + 4, screen.screenHeight + 4});
    touchArea_->setPosition(screen.center());

    // The script is made again because it is built from the screen's dimensions.
    std::vector<TutorialSequence> script = tutorialScript(screen, sounds_);
    if (script.size() != script_.size()) {  // another script than the game's
        stage_->layOut(script_, script);
        return;
    }
    // sequence_ points into script_, so its place is kept as an index across the swap: a pointer
    // to the second sequence becomes 1 and is then looked up in the new script. index_ and
    // stepInCombo_ carry over unchanged, which requires both scripts to have the same entries in
    // the same order.
    const auto index = sequence_ ? std::optional(sequence_ - script_.data()) : std::nullopt;
    // The stage keeps steps of the script, which stay where they are as it moves; what it does as it lays
    // itself out may go on with the sequence, which must then be the new script's.
    std::swap(script_, script);
    if (index) sequence_ = &script_.at(static_cast<std::size_t>(*index));
    // After the swap `script` holds the old steps. It lives until this call returns, so the stage
    // can match its old steps to the new ones.
    stage_->layOut(script, script_);
}

void TutorialOverlay::onStart() {
    keepUntilStop(onTouch.listen([this](const engine::TouchEvent& event) { return onTouchCaught(event); }));
}

// While the overlay runs, touches stop here. They are passed by hand to the awaited target alone,
// and with no target they are swallowed.
bool TutorialOverlay::onTouchCaught(const engine::TouchEvent& event) {
    if (!isRunning()) return false;
    // The copy keeps the touch's place, so a button still acts only on a touch that ends inside it.
    if (const auto target = focusedTarget(); !targets::isGone(target)) {
        engine::TouchEvent copy = event;
        copy.target = target.get();
        target->dispatchTouch(copy);
    }
    return true;
}

bool TutorialOverlay::onKeyCaught(const engine::KeyEvent& event) {
    const bool isBackKey =
        event.keyName == engine::kBackKey || (core_.platform.simulator && event.keyName == "b");
    // Acts on release, so one press asks once. Other keys and phases are left to other listeners.
    if (!isBackKey || event.phase != engine::KeyPhase::Up) return false;
    backKey_.confirmExit();
    return true;
}

// Starts a sequence from its beginning, or just after the save point named by skipToStepName. It
// sets the cursor and takes the input locks, then lets run() do the rest, beginning with the
// sequence's `init` steps in both cases.
void TutorialOverlay::beginSequence(const std::string& sequenceName,
                                    const std::optional<std::string>& skipToStepName) {
    const auto found = std::ranges::find(script_, sequenceName, &TutorialSequence::name);
    std::size_t first = 0;
    if (found != script_.end() && skipToStepName) {
        const auto& entries = found->entries;
        const auto savePoint = std::ranges::find_if(entries, [&](const TutorialEntry& entry) {
            const auto* step = std::get_if<TutorialStep>(&entry);
            const auto* save = step ? std::get_if<step::Save>(step) : nullptr;
            return save && save->stepName == *skipToStepName;
        });
        // A save point at entry 4 gives 5. A name that is not found gives the number of entries
        // plus one, which the test below takes as nothing left to play.
        first = static_cast<std::size_t>(savePoint - entries.begin()) + 1;
    }
    // Nothing is left to play, and nothing is shown or held for it.
    if (found == script_.end() || first > found->entries.size() ||
        (skipToStepName && first == found->entries.size())) {
        // An empty record has no sequence name, which is how a finished tutorial is stored.
        progressFiles_.write(qz::Json::object(), kProgressFile);
        return;
    }

    sequence_ = &*found;
    lessonBegun_ = false;
    inInit_ = true;
    index_ = 0;
    stepInCombo_ = 0;
    runningEntry_ = 0;
    backKeyLock_ = backKey_.lock();
    keyListener_ =
        core_.engine.input.onKey.listen([this](const engine::KeyEvent& event) { return onKeyCaught(event); });
    touchArea_->setHitTestable(true);
    // A fresh start is recorded without a step. On a resume the file already names the save point
    // and is left alone.
    if (!skipToStepName) writeProgress(std::nullopt);
    // The entries that come after `init`.
    firstEntry_ = first;
    resuming_ = skipToStepName.has_value();
    run();
}

// Moves the cursor and returns the next step, or null at the end. The steps of `init` come first,
// then the entries from firstEntry_; runningEntry_ remembers which entry the step came from, so
// that a failed lesson can find the save point after it.
const TutorialStep* TutorialOverlay::takeStep() {
    if (inInit_) {
        if (index_ < sequence_->init.size()) return &sequence_->init[index_++];
        inInit_ = false;
        // Set before beginLesson(), which may move index_ on to a later save point if the lesson
        // is already done.
        index_ = firstEntry_;
        stepInCombo_ = 0;
        // A resumed lesson begins after its save point, which is not run again.
        if (std::exchange(resuming_, false)) beginLesson(firstEntry_ - 1);
    }
    while (index_ < sequence_->entries.size()) {
        runningEntry_ = index_;
        const TutorialEntry& entry = sequence_->entries[index_];
        if (const auto* step = std::get_if<TutorialStep>(&entry)) {
            ++index_;
            return step;
        }
        const auto& combo = std::get<TutorialCombo>(entry);
        // index_ stays on the combo while its steps are handed out. A combo of three returns steps
        // 0, 1 and 2, and the fourth call moves to the next entry; an empty combo is passed over.
        if (stepInCombo_ < combo.size()) return &combo[stepInCombo_++];
        ++index_;
        stepInCombo_ = 0;
    }
    return nullptr;
}

void TutorialOverlay::run() {
    // A step may call back into the overlay while it is being performed. The guard keeps one loop
    // going, so steps are not nested or taken twice.
    if (running_ || !isRunning()) return;
    running_ = true;
    resumedWhileRunning_ = false;
    const engine::ScopeExit notRunning([this] { running_ = false; });
    const auto alive = engine::sharedFrom(*this);
    while (const TutorialStep* step = takeStep()) {
        // Stays Missing if perform() throws, so a failing step is handled like one whose target
        // cannot be found.
        Outcome outcome = Outcome::Missing;
        try {
            outcome = perform(*step);
        } catch (...) {
            // A step that fails must not leave the game under an overlay that swallows every touch.
            core_.errors.reportCaught();
        }
        // A wait that ended while its step was still running does not hold the sequence up.
        if (outcome == Outcome::Waits && !std::exchange(resumedWhileRunning_, false)) return;
        // This moves the cursor to the next lesson, and the loop carries on from there.
        if (outcome == Outcome::Missing) abandonLesson();
    }
    endSequence();
}

// Opens a wait and returns the callback that ends it. Each wait has its own ticket: if this one
// gets 8 and a later one 9, a late call with 8 does nothing. The weak pointer lets the callback
// outlive the overlay. Steps that end with a tap ignore the callback, as interactedWith() resumes
// with the current ticket.
std::function<void()> TutorialOverlay::waiting() {
    waiting_ = true;
    return [weak = engine::weakFrom(*this), ticket = ++ticket_] {
        if (const auto overlay = weak.lock()) overlay->resume(ticket);
    };
}

void TutorialOverlay::resume(unsigned ticket) {
    // A second call for the same wait is ignored too, because the first one cleared waiting_.
    if (!waiting_ || ticket != ticket_) return;
    waiting_ = false;
    stopTimer("checkTarget");
    if (running_) {
        // The wait ended inside perform(), so the loop in run() is still on the stack; the flag
        // tells it to continue rather than return.
        resumedWhileRunning_ = true;
    } else {
        run();
    }
}

// The caller opens the wait with waiting() first; this sets what ends it and starts the repeated
// check that the target is still there.
void TutorialOverlay::waitForTarget(const std::shared_ptr<engine::Node>& target, TutorialTarget awaited) {
    focusedTarget_ = target;
    awaited_ = std::move(awaited);
    checksCovered_ = 0;
    startTimer(
        "checkTarget", kTargetCheckInterval, [this] { checkTarget(); }, qz::kEndless);
}

// Looks the target up again when the old one has gone, for instance after a page was rebuilt, and
// remembers the new one. If nothing better is found it returns the old one, possibly null, so
// callers must test the result.
std::shared_ptr<engine::Node> TutorialOverlay::focusedTarget() const {
    auto target = focusedTarget_.lock();
    if (!targets::isGone(target) || !awaited_.touchArea) return target;
    auto found = awaited_.touchArea(lookup_);
    if (targets::isGone(found)) return target;
    focusedTarget_ = found;
    return found;
}

// Gives the lesson up when its target or building has gone or lies under another screen, since the
// awaited tap could then not come.
void TutorialOverlay::checkTarget() {
    const auto building = focusedBuilding();
    const bool buildingGone =
        waitsForBuilding_ && (!building || building->hasOutlivedPark() || !building->scrollPages());
    const auto target = focusedTarget();
    if (targets::isGone(target) || buildingGone) {
        qz::print("Tutorial: what the step waits for has gone; on to the next lesson");
    } else {
        // Twice in a row, so that a screen that is only passing over it counts for nothing.
        checksCovered_ = isCovered(*target) ? checksCovered_ + 1 : 0;
        // The first covered check only counts. Covered, clear, covered leaves the count at 1, and
        // two in a row reach 2.
        if (checksCovered_ < 2) return;
        qz::print("Tutorial: another screen covers what the step waits for; on to the next lesson");
    }
    abandonLesson();
    // abandonLesson() has cancelled the wait, so no callback will restart the loop; it has to be
    // started here.
    run();
}

bool TutorialOverlay::isCovered(const engine::Node& target) const {
    if (target.isWithin(*this)) return false;  // the reply button
    engine::Vec2 point;
    // For a building the target is the tap catcher of the whole grid, so the point to test is the
    // building's own place on the screen.
    if (const auto building = focusedBuilding(); building && building->scrollPages()) {
        const ScrollableGrid& grid = *building->scrollPages();
        point = grid.content().localToContent(grid.model().getBuilderWorldPosition(*building));
    } else {
        // The part of it that can be seen: the shop button is centred on the corner of the screen.
        const engine::Box& screen = display().screen().visible;
        const engine::Box bounds = target.contentBounds();
        // Clips the target to the screen before taking the centre: bounds from -40 to 40 on a
        // screen that begins at 0 leave 0 to 40, so the point is 20.
        point = engine::Box{std::max(bounds.xMin, screen.xMin), std::max(bounds.yMin, screen.yMin),
                            std::min(bounds.xMax, screen.xMax), std::min(bounds.yMax, screen.yMax)}
                    .center();
    }
    // The overlay's own nodes are left out, as its touch area lies over the whole screen and would
    // be hit instead of what is below.
    const auto reached = core_.engine.input.firstHit(point, [this](const engine::Node& node) {
        return node.onTouch.hasListeners() && !node.isWithin(*this);
    });
    if (!reached) return false;
    const qz::Screen* over = qz::screenHolding(*reached);
    // A hit on the target's own screen, or on something that belongs to no screen, does not count
    // as covering.
    return over != nullptr && over != qz::screenHolding(target);
}

// Forgets the awaited target and building, stops the check and unlocks the scrolling that a wait
// for a building may have locked.
void TutorialOverlay::clearFocus() {
    focusedTarget_.reset();
    focusedBuilding_.reset();
    waitsForBuilding_ = false;
    awaited_ = {};
    stopTimer("checkTarget");
    if (auto* park = targets::parkScreen(lookup_)) park->scrollableGrid().controller().setScrollLock(false);
}

// Opens the lesson whose save step is at `entry`, which must be a single step and not a combo. It
// returns false if the park already holds the lesson's result; the cursor then stands on the next
// save point and the lesson's steps are skipped.
bool TutorialOverlay::beginLesson(std::size_t entry) {
    // What a lesson that went on after a refused purchase left open, such as a popup that says why, must
    // not stay under the next lesson.
    if (lessonBegun_) closeWhatTheLessonOpened();
    const auto* step = std::get_if<TutorialStep>(&sequence_->entries.at(entry));
    const auto& save = std::get<step::Save>(*step);
    if (save.done && save.done(lookup_)) {
        qz::print("Tutorial: the park holds what \"{}\" buys already; on to the next lesson", save.stepName);
        const std::size_t next = nextSavePoint(entry);
        // What the lesson leaves for the next one still holds: the building it stopped stays stopped.
        for (std::size_t skipped = entry + 1; skipped < next; ++skipped) {
            const auto* pause = std::get_if<TutorialStep>(&sequence_->entries[skipped]);
            if (pause && std::holds_alternative<step::PauseTimerOfBuilding>(*pause)) {
                const auto building = std::get<step::PauseTimerOfBuilding>(*pause).building(lookup_);
                // Pauses just a building that is under construction with a running clock, so one
                // that is finished or already paused is left alone.
                if (building && building->state() == BuildingState::Building && !isClockPaused(*building))
                    building->pauseClock();
            }
        }
        index_ = next;
        stepInCombo_ = 0;
        return false;
    }
    // Notes which popups are open now, so that closeWhatTheLessonOpened() can spare them and close
    // those that come later.
    screensBeforeLesson_.clear();
    for (const auto& stack : {lookup_.stacks.popups, lookup_.stacks.shopPopups}) {
        for (std::size_t index = 0; index < stack->getAmountContents(); ++index)
            screensBeforeLesson_.push_back(stack->peekContent(static_cast<int>(index)));
    }
    shopOpenBeforeLesson_ = !lookup_.stacks.shop->isEmpty();
    lessonBegun_ = true;
    return true;
}

// The search starts after `entry`: with saves at 0, 4 and 9, entry 2 gives 4 and entry 4 gives 9.
// With no save left it returns the number of entries. A save inside a combo is not found.
std::size_t TutorialOverlay::nextSavePoint(std::size_t entry) const {
    const auto& entries = sequence_->entries;
    const auto next = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(entry) + 1, entries.end(),
                                   [](const TutorialEntry& each) {
                                       const auto* step = std::get_if<TutorialStep>(&each);
                                       return step && std::holds_alternative<step::Save>(*step);
                                   });
    return static_cast<std::size_t>(next - entries.begin());
}

void TutorialOverlay::abandonLesson() {
    // Comes first, so that a callback set off by the clean-up below carries an old ticket and
    // cannot resume the sequence.
    stopWaiting();
    endLesson();
}

void TutorialOverlay::stopWaiting() {
    ++ticket_;
    waiting_ = false;
}

void TutorialOverlay::endLesson() {
    clearFocus();
    stage_->clearLine();
    closeWhatTheLessonOpened();
    lookup_.bus.notify(kDeselectCurrent);
    // Counted from the running entry and not from index_, which takeStep() has already moved past
    // a single step.
    const std::size_t next = nextSavePoint(runningEntry_);
    firstEntry_ = next;
    stepInCombo_ = 0;
    // The next lesson begins as a resumed one does, dimmed and with the Mayor in; the last save point,
    // which ends the sequence, needs no look.
    inInit_ = next + 1 < sequence_->entries.size();
    // With 12 entries, a save at 6 replays `init` and then goes on at 6. A save at 11 is the last
    // entry and runs directly, and 12 means none is left, so takeStep() returns null and the
    // sequence ends.
    index_ = inInit_ ? 0 : next;
}

void TutorialOverlay::closeWhatTheLessonOpened() {
    const auto wasOpen = [this](const qz::ScreenPtr& screen) {
        return std::ranges::any_of(screensBeforeLesson_,
                                   [&](const auto& before) { return before.lock() == screen; });
    };
    for (const auto& stack : {lookup_.stacks.shopPopups, lookup_.stacks.popups}) {
        // Goes from the top down, so a screen that leaves does not shift the index of those still
        // to be visited.
        for (auto index = static_cast<int>(stack->getAmountContents()); index-- > 0;) {
            const auto screen = stack->peekContent(index);
            if (!screen || wasOpen(screen)) continue;
            screen->leave();
        }
    }
    // The shop closes only if the lesson found it closed; a shop that was open before stays open.
    if (!shopOpenBeforeLesson_ && !lookup_.stacks.shop->isEmpty()) lookup_.bus.notify(kShopExit, nullptr);
}

// Undoes what beginSequence() set up and gives touches and keys back to the game.
void TutorialOverlay::endSequence() {
    clearFocus();
    // A sequence that ends early leaves nothing of its look behind.
    stage_->clear();
    // Has to run while sequence_ is still set, since it reads the sequence's entries.
    resumePausedClocks();
    touchArea_->setHitTestable(false);
    sequence_ = nullptr;
    waiting_ = false;
    keyListener_ = {};
    backKeyLock_ = {};
    progressFiles_.write(qz::Json::object(), kProgressFile);
}

void TutorialOverlay::resumePausedClocks() {
    // A lesson that was given up may leave a building that the tutorial stopped: it must not stay stopped.
    const auto resumeClockOf = [this](const TutorialStep& step) {
        const auto* pause = std::get_if<step::PauseTimerOfBuilding>(&step);
        const auto building = pause ? pause->building(lookup_) : nullptr;
        if (!building) return;
        if (isClockPaused(*building)) building->resumeClock();
    };
    // Covers the whole sequence, including lessons that were skipped; the check for a paused clock
    // leaves the other buildings alone. Like beginLesson(), it looks at single steps, so a pause
    // step must stand outside a combo to be found.
    for (const TutorialEntry& entry : sequence_->entries) {
        if (const auto* step = std::get_if<TutorialStep>(&entry)) resumeClockOf(*step);
    }
}

// Without a step name the next start plays the sequence from its beginning; with one it resumes
// after that save point.
void TutorialOverlay::writeProgress(const std::optional<std::string>& stepName) const {
    qz::Json progress{{"sequenceName", sequence_->name}};
    if (stepName) progress["stepName"] = *stepName;
    progressFiles_.write(progress, kProgressFile);
}

void TutorialOverlay::interactedWith(const engine::Node& target) {
    const auto focused = focusedTarget();
    // While a building is awaited, a tap on the grid is not enough: interactedWithBuilding() must
    // first confirm that it was the right one.
    if (!focused || focused.get() != &target || waitsForBuilding_) return;
    if (awaited_.tookEffect && !awaited_.tookEffect(lookup_)) {
        // A shop cell that bought nothing: the lesson's purchase cannot happen now.
        qz::print("Tutorial: the tap did not do what the lesson asks for; on to the next lesson");
        abandonLesson();
        run();
        return;
    }
    // The target is cleared before afterTap and resume() run, because resume() may start the next
    // step at once, and that step can set a target of its own.
    focusedTarget_.reset();
    const TutorialTarget tapped = std::exchange(awaited_, {});
    if (tapped.afterTap) tapped.afterTap(lookup_);
    resume(ticket_);
}

void TutorialOverlay::interactedWithBuilding(const engine::Object& building) {
    const auto focused = focusedBuilding();
    if (!focused || focused.get() != &building) return;
    focusedBuilding_.reset();
    // Must be cleared before the call to interactedWith(), which ignores taps as long as it is
    // set.
    waitsForBuilding_ = false;
    if (auto* park = targets::parkScreen(lookup_)) park->scrollableGrid().controller().setScrollLock(false);
    if (const auto target = focusedTarget()) interactedWith(*target);
}

// The steps.

TutorialOverlay::Outcome TutorialOverlay::perform(const TutorialStep& step) {
    // Picks the overload for the step's type. A new step type needs its own overload: without one,
    // the step would convert back to a TutorialStep and this function would call itself without
    // end.
    return std::visit([this](const auto& each) { return perform(each); }, step);
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Save& save) {
    // If the lesson is already done, beginLesson() has moved the cursor, and this save point is
    // neither reported nor written.
    if (!beginLesson(runningEntry_)) return Outcome::Done;
    core_.analytics.sendEventHit("Game Progression", "Reached Tutorial Step",
                                 fmt::format("{} - {}", sequence_->name, save.stepName));
    writeProgress(save.stepName);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Wait& wait) {
    startTimer(wait.delay, waiting());
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::MoveSpotlightTo& move) {
    stage_->moveSpotlight(move, waiting());
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusSpotlightOn& focus) {
    // The wait is opened before it is known whether the stage finds its target. On Missing, run()
    // abandons the lesson and thereby cancels that wait.
    return stage_->focusSpotlight(focus, waiting()) ? Outcome::Waits : Outcome::Missing;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForInteractionWith& wait) {
    const auto target = wait.target.touchArea(lookup_);
    if (targets::isGone(target)) {
        qz::print("Tutorial: cannot find the {} to wait for", wait.target.name);
        return Outcome::Missing;
    }
    // Called for its effect alone: it marks the sequence as waiting and issues the ticket that
    // interactedWith() will use.
    waiting();
    waitForTarget(target, wait.target);
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForReply& /*wait*/) {
    if (button() == nullptr) return Outcome::Missing;
    waiting();
    // The target has a name but no way to look it up, so a reply button that goes away is not
    // searched for again and the lesson is given up.
    waitForTarget(engine::sharedFrom(button()->qzbutton.touchArea()), {.name = "reply"});
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForSelectionOfBuilding& wait) {
    auto* park = targets::parkScreen(lookup_);
    const auto building = park ? wait.building(lookup_) : nullptr;
    if (!building || !building->scrollPages()) {
        qz::print("Tutorial: cannot find the {} to wait for", wait.name);
        return Outcome::Missing;
    }
    // Keeps the park from being scrolled away from the building. interactedWithBuilding() unlocks
    // it after the right tap, and clearFocus() when the lesson is given up.
    park->scrollableGrid().controller().setScrollLock(true);
    waiting();
    waitForTarget(engine::sharedFrom(park->scrollableGrid().tapCatcher()), targets::parkTaps());
    focusedBuilding_ = building;
    waitsForBuilding_ = true;
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusSpotlightOnBuildingOfType& focus) {
    if (stage_->focusSpotlight(focus, waiting())) return Outcome::Waits;
    // Unlike the focus on a fixed target, a building that is not found does not cost the lesson:
    // the open wait is cancelled and the next step runs.
    stopWaiting();
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusGridOnBuildingOfType& focus) {
    auto* park = targets::parkScreen(lookup_);
    const auto building = park ? buildings::anyOfType(lookup_, focus.type) : nullptr;
    if (!building) return Outcome::Done;
    ScrollableGrid& grid = park->scrollableGrid();
    engine::TweenParams params = focus.params;
    const auto resume = waiting();
    // Completion and cancellation share one ticket, so whichever comes first resumes the sequence
    // and the other is ignored.
    chain(params.onComplete, resume);
    // Another move in its place must not leave the sequence waiting.
    chain(params.onCancel, resume);
    grid.controller().transitionContentTo(grid.model().getBuilderWorldPosition(*building), std::move(params));
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowCharacter& show) {
    stage_->show(show);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideCharacter& hide) {
    stage_->hide(hide);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowTextBox& show) {
    stage_->show(show);
    // Hands control back until a timer of zero length fires, so the next step does not run in the
    // same pass as the one that shows the text.
    startTimer(0, waiting());
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideTextBox& hide) {
    stage_->hide(hide);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowButton& show) {
    // The button reports its tap through interactedWith(), the same way as targets in the game,
    // which ends the wait of a WaitForReply step.
    stage_->show(show, [this](const engine::Node& touchArea) { interactedWith(touchArea); });
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideButton& hide) {
    stage_->hide(hide);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::PauseTimerOfBuilding& pause) {
    const auto building = pause.building(lookup_);
    if (!building) {
        qz::print("Tutorial: cannot find the {} to stop", pause.name);
        // The lesson counts on this building, so without it the rest of the lesson is skipped.
        return Outcome::Missing;
    }
    building->pauseClock();
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::PlaySound& play) {
    audio_.playSound(play.sound);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Deselect& /*deselect*/) {
    lookup_.bus.notify(kDeselectCurrent);
    return Outcome::Done;
}

}  // namespace taffyton
