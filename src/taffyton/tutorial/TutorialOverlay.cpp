#include "taffyton/tutorial/TutorialOverlay.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Fonts.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/tutorial/TutorialScript.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

const qz::Location kProgressFile{"currenttutorial.json"};

/// How often a step that waits for something looks whether it is still there.
constexpr double kTargetCheckInterval = 250;

// In the order of the enumerators.
constexpr std::array kCharacterRigs{"ContentCharacterMayor", "ContentCharacterBuilderBoy",
                                    "ContentCharacterBuilderGirl"};
constexpr std::array kMoodAnimations{"happy", "idle", "sad"};

qz::SkeletonConfig characterConfig(Character type, Mood mood) {
    const std::string folder(ContentEventsStylesheet::kResourcesFolder);
    const std::string animation = kMoodAnimations.at(static_cast<std::size_t>(mood));
    return {.json = fmt::format("{}{}.json", folder, kCharacterRigs.at(static_cast<std::size_t>(type))),
            .baseImageSheetFolder = folder,
            .animationStates = {{.animations = {"happy", "idle", "sad"}}},
            .callbacks = {.onStart = [animation](qz::QZSkeleton& rig) {
                rig.setAnimationByName(animation, /*loop=*/true);
            }}};
}

/// Runs `then` after whatever `callback` did already.
void chain(std::function<void()>& callback, std::function<void()> then) {
    callback = [first = std::move(callback), then = std::move(then)] {
        if (first) first();
        then();
    };
}

bool isGone(const std::shared_ptr<engine::Node>& node) {
    return !node || node->isRemoved();
}

bool isClockPaused(const Building& building) {
    const auto clock = building.buildingClocks().getClock(building.clockKey());
    return clock && clock->pauseTime;
}

/// The innermost screen that holds the node, or null.
const qz::Screen* screenOf(const engine::Node& node) {
    for (const engine::Node* each = &node; each != nullptr; each = each->parent()) {
        if (const auto* screen = dynamic_cast<const qz::Screen*>(each)) return screen;
    }
    return nullptr;
}

/// Calls `visit` with each pair of steps that stand at the same place in two scripts.
template <class Visit>
void forEachPair(const std::vector<TutorialSequence>& a, const std::vector<TutorialSequence>& b,
                 const Visit& visit) {
    const auto pairs = [&](const auto& x, const auto& y, const auto& each) {
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) each(x[i], y[i]);
    };
    pairs(a, b, [&](const TutorialSequence& x, const TutorialSequence& y) {
        pairs(x.init, y.init, visit);
        pairs(x.entries, y.entries, [&](const TutorialEntry& p, const TutorialEntry& q) {
            if (const auto* step = std::get_if<TutorialStep>(&p)) {
                if (const auto* other = std::get_if<TutorialStep>(&q)) visit(*step, *other);
            } else if (const auto* combo = std::get_if<TutorialCombo>(&p)) {
                if (const auto* other = std::get_if<TutorialCombo>(&q)) pairs(*combo, *other, visit);
            }
        });
    });
}

/// The step of `now` that stands where `step` stood in `before`; null when there is none.
template <class Step>
const Step* counterpart(const Step* step, const std::vector<TutorialSequence>& before,
                        const std::vector<TutorialSequence>& now) {
    const Step* found = nullptr;
    if (step == nullptr) return found;
    forEachPair(before, now, [&](const TutorialStep& was, const TutorialStep& is) {
        if (std::get_if<Step>(&was) == step) found = std::get_if<Step>(&is);
    });
    return found;
}

/// Where the spotlight stands on a building of `type`, if the park shows one.
std::optional<engine::Vec2> buildingCenter(const GameContext& game, std::string_view type) {
    auto* park = targets::parkScreen(game);
    const auto building = park ? buildings::anyOfType(game, type) : nullptr;
    if (!building) return std::nullopt;
    ScrollableGrid& grid = park->scrollableGrid();
    return grid.content().localToContent(grid.model().getBuilderWorldPosition(*building));
}

/// Where a node that starts at `from` ends after the tween.
engine::Vec2 endOf(engine::Vec2 from, const engine::NodeValues& to) {
    return {to.x.value_or(from.x), to.y.value_or(from.y)};
}

}  // namespace

TutorialOverlay::TutorialOverlay(const GameContext& game, std::vector<TutorialSequence> script)
    : Group(game.engine.display), GameObject(game), game_(game), script_(std::move(script)) {
    const qz::ScreenDimensions& screen = game.screen;
    touchArea_ = add<engine::Rect>(engine::Size{screen.screenWidth + 4, screen.screenHeight + 4});
    touchArea_->setPosition({screen.centerX, screen.centerY});
    touchArea_->setVisible(false);
    spotlight_ = add<Spotlight>(game, engine::Size{screen.screenWidth + 2, screen.screenHeight + 2});
    followScreen_ = game.screenChanged.listen([this] { layOut(); });
}

void TutorialOverlay::layOut() {
    const qz::ScreenDimensions& screen = game_.screen;
    touchArea_->setSize({screen.screenWidth + 4, screen.screenHeight + 4});
    touchArea_->setPosition(screen.center());
    spotlight_->fitScreen(screen);

    std::vector<TutorialSequence> script = tutorialScript(screen, game_.sounds);
    if (script.size() != script_.size()) return;  // another script than the game's
    shownCharacter_ = counterpart(shownCharacter_, script_, script);
    shownTextBox_ = counterpart(shownTextBox_, script_, script);
    spotlightMove_ = counterpart(spotlightMove_, script_, script);
    spotlightFocus_ = counterpart(spotlightFocus_, script_, script);
    spotlightBuilding_ = counterpart(spotlightBuilding_, script_, script);
    const auto index = sequence_ ? std::optional(sequence_ - script_.data()) : std::nullopt;
    script_ = std::move(script);
    if (index) sequence_ = &script_.at(static_cast<std::size_t>(*index));

    if (character_ && shownCharacter_)
        character_->setPosition(endOf(shownCharacter_->position, shownCharacter_->transition.to));
    if (textBox_ && shownTextBox_) textBox_->setPosition(shownTextBox_->position);
    if (button_ && textBox_)
        button_->setPosition(textBox_->position() + engine::Vec2{0, textBox_->height() / 2});
    if (spotlightMove_) spotlight_->jumpTo(spotlightMove_->move);
    if (spotlightFocus_) {
        if (const auto target = spotlightFocus_->target.node(game_); !isGone(target)) {
            const engine::Vec2 center =
                (target->parent() ? target->parent()->localToContent(target->position())
                                  : target->position()) +
                spotlightFocus_->offset;
            spotlight_->jumpTo({.x = center.x, .y = center.y});
        }
    }
    if (spotlightBuilding_) {
        if (const auto center = buildingCenter(game_, spotlightBuilding_->type))
            spotlight_->jumpTo({.x = center->x, .y = center->y});
    }
}

void TutorialOverlay::onStart() {
    keepUntilStop(onTouch.listen([this](const engine::TouchEvent& event) { return onTouchCaught(event); }));
}

bool TutorialOverlay::onTouchCaught(const engine::TouchEvent& event) {
    if (!isRunning()) return false;
    // The copy keeps the touch's place, so a button still acts only on a touch that ends inside it.
    if (const auto target = focusedTarget(); !isGone(target)) {
        engine::TouchEvent copy = event;
        copy.target = target.get();
        target->dispatchTouch(copy);
    }
    return true;
}

bool TutorialOverlay::onKeyCaught(const engine::KeyEvent& event) {
    const bool isBackKey =
        event.keyName == engine::kBackKey || (game_.platform.simulator && event.keyName == "b");
    if (!isBackKey || event.phase != engine::KeyPhase::Up) return false;
    game_.backKey.confirmExit();
    return true;
}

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
        first = static_cast<std::size_t>(savePoint - entries.begin()) + 1;
    }
    // Nothing is left to play, and nothing is shown or held for it.
    if (found == script_.end() || first > found->entries.size() ||
        (skipToStepName && first == found->entries.size())) {
        game_.tableToFile.write(qz::Json::object(), kProgressFile);
        return;
    }

    sequence_ = &*found;
    lessonBegun_ = false;
    inInit_ = true;
    index_ = 0;
    stepInCombo_ = 0;
    runningEntry_ = 0;
    backKeyLock_ = game_.backKey.lock();
    keyListener_ =
        game_.engine.input.onKey.listen([this](const engine::KeyEvent& event) { return onKeyCaught(event); });
    touchArea_->setHitTestable(true);
    if (!skipToStepName) writeProgress(std::nullopt);
    // The entries that come after `init`.
    firstEntry_ = first;
    resuming_ = skipToStepName.has_value();
    run();
}

const TutorialStep* TutorialOverlay::takeStep() {
    if (inInit_) {
        if (index_ < sequence_->init.size()) return &sequence_->init[index_++];
        inInit_ = false;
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
        if (stepInCombo_ < combo.size()) return &combo[stepInCombo_++];
        ++index_;
        stepInCombo_ = 0;
    }
    return nullptr;
}

void TutorialOverlay::run() {
    if (running_ || !isRunning()) return;
    running_ = true;
    resumedWhileRunning_ = false;
    const engine::ScopeExit notRunning([this] { running_ = false; });
    const auto alive = engine::sharedFrom(*this);
    while (const TutorialStep* step = takeStep()) {
        Outcome outcome = Outcome::Missing;
        try {
            outcome = perform(*step);
        } catch (...) {
            // A step that fails must not leave the game under an overlay that swallows every touch.
            game_.errors.reportCaught();
        }
        // A wait that ended while its step was still running does not hold the sequence up.
        if (outcome == Outcome::Waits && !std::exchange(resumedWhileRunning_, false)) return;
        if (outcome == Outcome::Missing) abandonLesson();
    }
    endSequence();
}

std::function<void()> TutorialOverlay::waiting() {
    waiting_ = true;
    return [weak = engine::weakFrom(*this), ticket = ++ticket_] {
        if (const auto overlay = weak.lock()) overlay->resume(ticket);
    };
}

void TutorialOverlay::resume(unsigned ticket) {
    if (!waiting_ || ticket != ticket_) return;
    waiting_ = false;
    stopTimer("checkTarget");
    if (running_) {
        resumedWhileRunning_ = true;
    } else {
        run();
    }
}

void TutorialOverlay::waitForTarget(const std::shared_ptr<engine::Node>& target, ParkCheck tookEffect) {
    focusedTarget_ = target;
    focusTookEffect_ = std::move(tookEffect);
    checksCovered_ = 0;
    startTimer(
        "checkTarget", kTargetCheckInterval, [this] { checkTarget(); }, qz::kEndless);
}

void TutorialOverlay::checkTarget() {
    const auto target = focusedTarget();
    const auto building = focusedBuilding();
    const bool buildingGone =
        waitsForBuilding_ && (!building || building->hasOutlivedPark() || !building->scrollPages());
    if (isGone(target) || buildingGone) {
        qz::print("Tutorial: what the step waits for has gone; on to the next lesson");
    } else {
        // Twice in a row, so that a screen that is only passing over it counts for nothing.
        checksCovered_ = isCovered(*target) ? checksCovered_ + 1 : 0;
        if (checksCovered_ < 2) return;
        qz::print("Tutorial: another screen covers what the step waits for; on to the next lesson");
    }
    abandonLesson();
    run();
}

bool TutorialOverlay::isCovered(const engine::Node& target) const {
    if (target.isWithin(*this)) return false;  // the reply button
    engine::Vec2 point;
    if (const auto building = focusedBuilding(); building && building->scrollPages()) {
        const ScrollableGrid& grid = *building->scrollPages();
        point = grid.content().localToContent(grid.model().getBuilderWorldPosition(*building));
    } else {
        // The part of it that can be seen: the shop button is centred on the corner of the screen.
        const engine::Box& screen = display().screen().visible;
        const engine::Box bounds = target.contentBounds();
        point = engine::Box{std::max(bounds.xMin, screen.xMin), std::max(bounds.yMin, screen.yMin),
                            std::min(bounds.xMax, screen.xMax), std::min(bounds.yMax, screen.yMax)}
                    .center();
    }
    const auto reached = game_.engine.input.firstHit(point, [this](const engine::Node& node) {
        return node.onTouch.hasListeners() && !node.isWithin(*this);
    });
    if (!reached) return false;
    const qz::Screen* over = screenOf(*reached);
    return over != nullptr && over != screenOf(target);
}

void TutorialOverlay::clearFocus() {
    focusedTarget_.reset();
    focusedBuilding_.reset();
    waitsForBuilding_ = false;
    focusTookEffect_ = nullptr;
    stopTimer("checkTarget");
    if (auto* park = targets::parkScreen(game_)) park->scrollableGrid().controller().setScrollLock(false);
}

bool TutorialOverlay::beginLesson(std::size_t entry) {
    // What a lesson that went on after a refused purchase left open, such as a popup that says why, must
    // not stay under the next lesson.
    if (lessonBegun_) closeWhatTheLessonOpened();
    const auto* step = std::get_if<TutorialStep>(&sequence_->entries.at(entry));
    const auto& save = std::get<step::Save>(*step);
    if (save.done && save.done(game_)) {
        qz::print("Tutorial: the park holds what \"{}\" buys already; on to the next lesson", save.stepName);
        const std::size_t next = nextSavePoint(entry);
        // What the lesson leaves for the next one still holds: the building it stopped stays stopped.
        for (std::size_t skipped = entry + 1; skipped < next; ++skipped) {
            const auto* pause = std::get_if<TutorialStep>(&sequence_->entries[skipped]);
            if (pause && std::holds_alternative<step::PauseTimerOfBuilding>(*pause)) {
                const auto building = std::get<step::PauseTimerOfBuilding>(*pause).building(game_);
                if (building && building->state() == BuildingState::Building && !isClockPaused(*building))
                    building->pauseClock();
            }
        }
        index_ = next;
        stepInCombo_ = 0;
        return false;
    }
    screensBeforeLesson_.clear();
    for (const auto& stack : {game_.stacks.popups, game_.stacks.shopPopups}) {
        for (std::size_t index = 0; index < stack->getAmountContents(); ++index)
            screensBeforeLesson_.push_back(stack->peekContent(static_cast<int>(index)));
    }
    shopOpenBeforeLesson_ = !game_.stacks.shop->isEmpty();
    lessonBegun_ = true;
    return true;
}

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
    // Whatever the step had begun to wait for no longer counts.
    ++ticket_;
    waiting_ = false;
    endLesson();
}

void TutorialOverlay::endLesson() {
    clearFocus();
    removeTextBox();
    removeButton();
    closeWhatTheLessonOpened();
    game_.bus.notify(kDeselectCurrent);
    const std::size_t next = nextSavePoint(runningEntry_);
    firstEntry_ = next;
    stepInCombo_ = 0;
    // The next lesson begins as a resumed one does, dimmed and with the Mayor in; the last save point,
    // which ends the sequence, needs no look.
    inInit_ = next + 1 < sequence_->entries.size();
    index_ = inInit_ ? 0 : next;
}

void TutorialOverlay::closeWhatTheLessonOpened() {
    const auto wasOpen = [this](const qz::ScreenPtr& screen) {
        return std::ranges::any_of(screensBeforeLesson_,
                                   [&](const auto& before) { return before.lock() == screen; });
    };
    for (const auto& stack : {game_.stacks.shopPopups, game_.stacks.popups}) {
        for (auto index = static_cast<int>(stack->getAmountContents()); index-- > 0;) {
            const auto screen = stack->peekContent(index);
            if (!screen || wasOpen(screen)) continue;
            if (auto* content = dynamic_cast<ContentBase*>(screen.get())) {
                content->finish();
            } else {
                stack->popOrStopContent(*screen);
            }
        }
    }
    if (!shopOpenBeforeLesson_ && !game_.stacks.shop->isEmpty()) game_.bus.notify(kShopExit, nullptr);
}

void TutorialOverlay::endSequence() {
    clearFocus();
    // A sequence that ends early leaves nothing of its look behind.
    removeCharacter();
    removeTextBox();
    removeButton();
    if (spotlight_->alpha() > 0) spotlight_->moveTo({.alpha = 0}, {.time = 0});
    resumePausedClocks();
    touchArea_->setHitTestable(false);
    sequence_ = nullptr;
    waiting_ = false;
    keyListener_ = {};
    backKeyLock_ = {};
    game_.tableToFile.write(qz::Json::object(), kProgressFile);
}

void TutorialOverlay::resumePausedClocks() {
    // A lesson that was given up may leave a building that the tutorial stopped: it must not stay stopped.
    const auto resumeClockOf = [this](const TutorialStep& step) {
        const auto* pause = std::get_if<step::PauseTimerOfBuilding>(&step);
        const auto building = pause ? pause->building(game_) : nullptr;
        if (!building) return;
        if (isClockPaused(*building)) building->resumeClock();
    };
    for (const TutorialEntry& entry : sequence_->entries) {
        if (const auto* step = std::get_if<TutorialStep>(&entry)) resumeClockOf(*step);
    }
}

void TutorialOverlay::writeProgress(const std::optional<std::string>& stepName) const {
    qz::Json progress{{"sequenceName", sequence_->name}};
    if (stepName) progress["stepName"] = *stepName;
    game_.tableToFile.write(progress, kProgressFile);
}

void TutorialOverlay::interactedWith(const engine::Node& target) {
    const auto focused = focusedTarget();
    if (!focused || focused.get() != &target || waitsForBuilding_) return;
    if (focusTookEffect_ && !focusTookEffect_(game_)) {
        // A shop cell that bought nothing: the lesson's purchase cannot happen now.
        qz::print("Tutorial: the tap did not do what the lesson asks for; on to the next lesson");
        abandonLesson();
        run();
        return;
    }
    focusedTarget_.reset();
    resume(ticket_);
}

void TutorialOverlay::interactedWithBuilding(const engine::Object& building) {
    const auto focused = focusedBuilding();
    if (!focused || focused.get() != &building) return;
    focusedBuilding_.reset();
    waitsForBuilding_ = false;
    if (auto* park = targets::parkScreen(game_)) park->scrollableGrid().controller().setScrollLock(false);
    if (const auto target = focusedTarget()) interactedWith(*target);
}

// The steps.

TutorialOverlay::Outcome TutorialOverlay::perform(const TutorialStep& step) {
    return std::visit([this](const auto& each) { return perform(each); }, step);
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Save& save) {
    if (!beginLesson(runningEntry_)) return Outcome::Done;
    game_.analytics.sendEventHit("Game Progression", "Reached Tutorial Step",
                                 fmt::format("{} - {}", sequence_->name, save.stepName));
    writeProgress(save.stepName);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Wait& wait) {
    startTimer(wait.delay, waiting());
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::MoveSpotlightTo& move) {
    if (move.move.x || move.move.y) {
        spotlightMove_ = &move;
        spotlightFocus_ = nullptr;
        spotlightBuilding_ = nullptr;
    }
    return moveSpotlight(move.move, move.params);
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusSpotlightOn& focus) {
    const auto target = focus.target.node(game_);
    if (isGone(target)) {
        qz::print("Tutorial: cannot find the {}", focus.target.name);
        return Outcome::Missing;
    }
    const engine::Vec2 center =
        (target->parent() ? target->parent()->localToContent(target->position()) : target->position()) +
        focus.offset;
    SpotlightMove move = focus.move;
    move.x = center.x;
    move.y = center.y;
    spotlightFocus_ = &focus;
    spotlightMove_ = nullptr;
    spotlightBuilding_ = nullptr;
    return moveSpotlight(move, focus.params);
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForInteractionWith& wait) {
    const auto target = wait.target.touchArea(game_);
    if (isGone(target)) {
        qz::print("Tutorial: cannot find the {} to wait for", wait.target.name);
        return Outcome::Missing;
    }
    waiting();
    waitForTarget(target, wait.target.tookEffect);
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForReply& /*wait*/) {
    if (!button_) return Outcome::Missing;
    waiting();
    waitForTarget(engine::sharedFrom(button_->qzbutton.touchArea()));
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::WaitForSelectionOfBuilding& wait) {
    auto* park = targets::parkScreen(game_);
    const auto building = park ? wait.building(game_) : nullptr;
    if (!building || !building->scrollPages()) {
        qz::print("Tutorial: cannot find the {} to wait for", wait.name);
        return Outcome::Missing;
    }
    park->scrollableGrid().controller().setScrollLock(true);
    waiting();
    waitForTarget(engine::sharedFrom(park->scrollableGrid().tapCatcher()));
    focusedBuilding_ = building;
    waitsForBuilding_ = true;
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusSpotlightOnBuildingOfType& focus) {
    const auto center = buildingCenter(game_, focus.type);
    if (!center) return Outcome::Done;
    SpotlightMove move = focus.move;
    move.x = center->x;
    move.y = center->y;
    spotlightFocus_ = nullptr;
    spotlightMove_ = nullptr;
    spotlightBuilding_ = &focus;
    return moveSpotlight(move, focus.params);
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::FocusGridOnBuildingOfType& focus) {
    auto* park = targets::parkScreen(game_);
    const auto building = park ? buildings::anyOfType(game_, focus.type) : nullptr;
    if (!building) return Outcome::Done;
    ScrollableGrid& grid = park->scrollableGrid();
    engine::TweenParams params = focus.params;
    const auto resume = waiting();
    chain(params.onComplete, resume);
    // Another move in its place must not leave the sequence waiting.
    chain(params.onCancel, resume);
    grid.controller().transitionContentTo(grid.model().getBuilderWorldPosition(*building), std::move(params));
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowCharacter& show) {
    removeCharacter();
    character_ = add<qz::QZSkeleton>(game_, characterConfig(show.type, show.animation));
    character_->setPosition(show.position);
    shownCharacter_ = &show;
    gameObject_insert(*character_);
    character_->transitionTo(*character_, show.transition.to, show.transition.params);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideCharacter& hide) {
    const auto character = std::exchange(character_, nullptr);
    if (!character) return Outcome::Done;
    engine::TweenParams params = hide.transition.params;
    chain(params.onComplete, [this, weak = engine::weakFrom(*character)] {
        if (const auto leaving = weak.lock()) {
            gameObject_remove(*leaving);
            leaving->gameObject_stop();
            leaving->removeSelf();
        }
    });
    character->transitionTo(*character, hide.transition.to, std::move(params));
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowTextBox& show) {
    removeTextBox();
    const auto text = game_.style.newText(show.text);
    const auto box = engine::makeNode<engine::Group>(display());
    box->insert(game_.style.newBox({.style = baseStyles().white,
                                    .x = 0,
                                    .y = 0,
                                    .width = text->width() + 20,
                                    .height = text->height() + 10}));
    box->insert(text)->setPosition({});
    box->setPosition(show.position);
    shownTextBox_ = &show;
    textBox_ = insert(box);
    appear(*box, show.from, show.alphaTransition, show.transition);
    startTimer(0, waiting());
    return Outcome::Waits;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideTextBox& hide) {
    leave(std::exchange(textBox_, nullptr), hide.alphaTransition, hide.transition);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::ShowButton& show) {
    removeButton();
    const auto contents = buttonContents(game_, eventStyles().button.greenLarge);
    contents->insert(game_.style.newText(
        {.label = show.label, .style = qz::TextStyle{kOutlinedFont, 20, colors::kWhite}}));
    const auto release = [this](qz::QZButton& core) {
        game_.audio.playSound(game_.sounds.menu.buttonGeneric);
        core.setActive(false);
        interactedWith(core.touchArea());
    };
    button_ = insert(
        qz::ButtonBasic::create(game_, {.contents = [contents] { return contents; }, .onRelease = release}));
    // On the middle of the lower edge of the text box.
    if (textBox_) button_->setPosition(textBox_->position() + engine::Vec2{0, textBox_->height() / 2});
    appear(*button_, show.from, show.alphaTransition, show.transition);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::HideButton& hide) {
    leave(std::exchange(button_, nullptr), hide.alphaTransition, hide.transition);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::PauseTimerOfBuilding& pause) {
    const auto building = pause.building(game_);
    if (!building) {
        qz::print("Tutorial: cannot find the {} to stop", pause.name);
        return Outcome::Missing;
    }
    building->pauseClock();
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::PlaySound& play) {
    game_.audio.playSound(play.sound);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::perform(const step::Deselect& /*deselect*/) {
    game_.bus.notify(kDeselectCurrent);
    return Outcome::Done;
}

TutorialOverlay::Outcome TutorialOverlay::moveSpotlight(SpotlightMove move, engine::TweenParams params) {
    const auto resume = waiting();
    chain(params.onComplete, resume);
    chain(params.onCancel, resume);
    spotlight_->moveTo(move, std::move(params));
    return Outcome::Waits;
}

void TutorialOverlay::removeCharacter() {
    if (const auto character = std::exchange(character_, nullptr)) {
        gameObject_remove(*character);
        character->gameObject_stop();
        character->removeSelf();
    }
}

void TutorialOverlay::removeTextBox() {
    if (const auto box = std::exchange(textBox_, nullptr)) box->removeSelf();
}

void TutorialOverlay::removeButton() {
    if (const auto button = std::exchange(button_, nullptr)) button->removeSelf();
}

void TutorialOverlay::appear(engine::Node& node, const engine::NodeValues& from,
                             const std::optional<TutorialTween>& alphaTransition,
                             const TutorialTween& transition) {
    if (from.alpha) node.setAlpha(*from.alpha);
    node.setScale({from.xScale.value_or(1), from.yScale.value_or(1)});
    if (alphaTransition) tween(node, *alphaTransition);
    tween(node, transition);
}

void TutorialOverlay::leave(const engine::NodePtr& node, const std::optional<TutorialTween>& alphaTransition,
                            const TutorialTween& transition) {
    if (!node) return;
    if (alphaTransition) tween(*node, *alphaTransition);
    tween(*node, transition, [weak = std::weak_ptr(node)] {
        if (const auto leaving = weak.lock()) leaving->removeSelf();
    });
}

void TutorialOverlay::tween(engine::Node& node, const TutorialTween& tween,
                            std::function<void()> onComplete) {
    engine::TweenParams params = tween.params;
    if (onComplete) chain(params.onComplete, std::move(onComplete));
    transitionTo(node, tween.to, std::move(params));
}

}  // namespace taffyton
