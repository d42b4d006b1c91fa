#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/input/Input.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/tutorial/TutorialStage.hpp"
#include "taffyton/tutorial/TutorialSteps.hpp"

namespace qz {
struct CoreContext;
class QZAudio;
class QZBackKeyListeners;
class Screen;
class TableStore;
}  // namespace qz

namespace taffyton {

class Building;
struct Sounds;

/// The layer above every screen stack that runs the tutorial's sequences; its `TutorialStage` shows them.
/// While one runs it takes every touch and hands it only to what the current step waits for, and the back key
/// only asks whether to leave.
///
/// A sequence is a list of steps and a cursor. A step that waits returns; the timer, tween or report that it
/// waits for resumes the sequence, so the steps that follow a tap run inside the handler of the button that
/// reported it. Whatever a step finds may be gone by the next, so everything found is held weakly. A screen
/// that lays itself out anew may make what a step waits for anew too: the step then waits for the new one,
/// and the lesson goes on. Only a step that cannot find its target at all, or finds it under another screen,
/// gives up its lesson: what the lesson opened is closed, and the next lesson begins as a resumed one does. A
/// lesson whose purchase the park already holds is over before it begins.
class TutorialOverlay final : public engine::Group, public qz::GameObject {
public:
    /// `progressFiles` keeps "currenttutorial.json"; `stage` shows what the steps ask for.
    TutorialOverlay(const qz::CoreContext& core, qz::QZBackKeyListeners& backKey, qz::QZAudio& audio,
                    qz::TableStore& progressFiles, const Sounds& sounds, TutorialLookup lookup,
                    std::shared_ptr<TutorialStage> stage, std::vector<TutorialSequence> script);

    /// Runs the sequence until its first wait. With `skipToStepName`, goes on after that save point. A
    /// sequence that the script lacks, or a save point that it lacks or that ends it, counts as finished.
    void beginSequence(const std::string& sequenceName,
                       const std::optional<std::string>& skipToStepName = {});

    void interactedWith(const engine::Node& target);
    void interactedWithBuilding(const engine::Object& building);

    [[nodiscard]] bool isRunning() const { return sequence_ != nullptr; }
    /// Null when no step waits for one. When what held it has made it anew, as a shop page does on a resize,
    /// it is the new one.
    [[nodiscard]] std::shared_ptr<engine::Node> focusedTarget() const;
    [[nodiscard]] std::shared_ptr<Building> focusedBuilding() const { return focusedBuilding_.lock(); }

    [[nodiscard]] Spotlight& spotlight() const { return stage_->spotlight(); }
    /// Each is null when none shows.
    [[nodiscard]] engine::Node* textBox() const { return stage_->textBox(); }
    [[nodiscard]] qz::ButtonBasic* button() const { return stage_->button(); }
    [[nodiscard]] engine::Node* character() const { return stage_->character(); }

    /// After the screen has changed size: covers it again, writes the script again for it, and has the stage
    /// put what shows where the script now places it. The sequence goes on where it was.
    void layOut();

private:
    enum class Outcome {
        Done,
        Waits,
        Missing,  ///< what the step works on is not there
    };

    void onStart() override;
    bool onTouchCaught(const engine::TouchEvent& event);
    bool onKeyCaught(const engine::KeyEvent& event);

    [[nodiscard]] const TutorialStep* takeStep();
    void run();
    /// Marks the sequence as waiting, and answers a function that goes on with it, once, unless the sequence
    /// has gone on some other way meanwhile.
    std::function<void()> waiting();
    void resume(unsigned ticket);
    /// `awaited` finds the target again when what held it has been made anew, and says what the tap must do.
    void waitForTarget(const std::shared_ptr<engine::Node>& target, TutorialTarget awaited);
    void checkTarget();
    /// Whether another screen lies over what the step waits for, where it is to be tapped.
    [[nodiscard]] bool isCovered(const engine::Node& target) const;
    void clearFocus();
    /// Closes what the lesson before opened, and notes what is open as the lesson of the save point at
    /// `entry` begins; or answers false when that lesson is done already, and goes on at the next save point.
    bool beginLesson(std::size_t entry);
    /// The index of the first save point after `entry`, or the number of entries.
    [[nodiscard]] std::size_t nextSavePoint(std::size_t entry) const;
    /// Gives up the running lesson: closes what it opened and its selection, and goes on with `init` and the
    /// next lesson.
    void abandonLesson();
    /// Whatever the step had begun to wait for no longer counts.
    void stopWaiting();
    void endLesson();
    void closeWhatTheLessonOpened();
    void endSequence();
    void resumePausedClocks();
    void writeProgress(const std::optional<std::string>& stepName) const;

    Outcome perform(const TutorialStep& step);
    Outcome perform(const step::Save& save);
    Outcome perform(const step::Wait& wait);
    Outcome perform(const step::MoveSpotlightTo& move);
    Outcome perform(const step::FocusSpotlightOn& focus);
    Outcome perform(const step::WaitForInteractionWith& wait);
    Outcome perform(const step::WaitForReply& wait);
    Outcome perform(const step::WaitForSelectionOfBuilding& wait);
    Outcome perform(const step::FocusSpotlightOnBuildingOfType& focus);
    Outcome perform(const step::FocusGridOnBuildingOfType& focus);
    Outcome perform(const step::ShowCharacter& show);
    Outcome perform(const step::HideCharacter& hide);
    Outcome perform(const step::ShowTextBox& show);
    Outcome perform(const step::HideTextBox& hide);
    Outcome perform(const step::ShowButton& show);
    Outcome perform(const step::HideButton& hide);
    Outcome perform(const step::PauseTimerOfBuilding& pause);
    Outcome perform(const step::PlaySound& play);
    Outcome perform(const step::Deselect& deselect);

    const qz::CoreContext& core_;
    qz::QZBackKeyListeners& backKey_;
    qz::QZAudio& audio_;
    qz::TableStore& progressFiles_;
    const Sounds& sounds_;
    TutorialLookup lookup_;
    std::vector<TutorialSequence> script_;
    std::shared_ptr<engine::Rect> touchArea_;
    std::shared_ptr<TutorialStage> stage_;

    // The running sequence and where it is.
    const TutorialSequence* sequence_ = nullptr;
    bool inInit_ = false;
    std::size_t index_ = 0;         // of the next step of `init`, or of the entry that holds the next step
    std::size_t stepInCombo_ = 0;   // of the next step of that entry, when it is a combo
    std::size_t runningEntry_ = 0;  // the entry of the last step taken
    std::size_t firstEntry_ = 0;    // where the entries begin after `init`
    bool resuming_ = false;         // `firstEntry_` follows the save point of a resumed lesson
    bool running_ = false;          // inside `run`
    bool waiting_ = false;
    bool resumedWhileRunning_ = false;
    unsigned ticket_ = 0;  // counts waits, so that a late or second resume does nothing

    mutable std::weak_ptr<engine::Node> focusedTarget_;  // found again as it is asked for
    std::weak_ptr<Building> focusedBuilding_;
    bool waitsForBuilding_ = false;  // set with `focusedBuilding_`, which may expire
    TutorialTarget awaited_;         // whose touch area `focusedTarget_` is
    int checksCovered_ = 0;          // in a row

    // What was open as the running lesson began.
    std::vector<std::weak_ptr<qz::Screen>> screensBeforeLesson_;
    bool shopOpenBeforeLesson_ = false;
    bool lessonBegun_ = false;  // in this run of the sequence

    engine::Handle keyListener_;
    engine::Handle backKeyLock_;

    engine::Handle followScreen_;
};

}  // namespace taffyton
