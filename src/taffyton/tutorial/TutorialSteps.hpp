#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"
#include "taffyton/events/Speaker.hpp"
#include "taffyton/tutorial/Spotlight.hpp"

namespace qz {
class QZNotification;
}

namespace taffyton {

class Building;
class ContentStacks;
class CurrentCastle;
class Park;

/// What the script's finders and checks look in: the bus on which the shop's cells answer, the park's
/// buildings, the screen stacks, the castle, and the random numbers of a pick among buildings.
struct TutorialLookup {
    qz::QZNotification& bus;
    const Park& park;
    ContentStacks& stacks;
    const CurrentCastle& castle;
    engine::Random& random;
};

/// Whether something has come about in the park, such as what a lesson buys.
using ParkCheck = std::function<bool(const TutorialLookup&)>;

/// Something on the screen that a step shows or waits for. Each is looked up when its step runs, since the
/// screens that hold them come and go, and answers null when it is not there.
struct TutorialTarget {
    using Finder = std::function<engine::NodePtr(const TutorialLookup&)>;

    std::string name;  ///< for the log
    Finder node;       ///< what the spotlight shines on
    Finder touchArea;  ///< what the player is to tap; empty for what is only shown
    /// Whether the tap did what the lesson asks for; empty when any tap does. A tap that did not ends the
    /// lesson.
    ParkCheck tookEffect{};
    /// What the tutorial does once the tap has done so; empty for nothing.
    std::function<void(const TutorialLookup&)> afterTap{};
};

/// The building that a step works on, looked up when the step runs; null when there is none.
using BuildingFinder = std::function<std::shared_ptr<Building>(const TutorialLookup&)>;

/// Runs `then` after whatever `callback` did already, as a tween's `onComplete` that the step adds to.
inline void chain(std::function<void()>& callback, std::function<void()> then) {
    callback = [first = std::move(callback), then = std::move(then)] {
        if (first) first();
        then();
    };
}

/// Values to tween a node to.
struct TutorialTween {
    engine::NodeValues to{};
    engine::TweenParams params{};
};

namespace step {

/// A save point: tells analytics, then writes the progress.
struct Save {
    std::string stepName;
    /// Whether what the lesson buys or claims is in the park already, as after a game that ended between the
    /// purchase and the next save point. Such a lesson is over before it begins. Empty for a lesson that
    /// buys nothing.
    ParkCheck done{};
};
struct Wait {
    double delay = 0;  ///< ms
};
struct MoveSpotlightTo {
    SpotlightMove move;
    engine::TweenParams params{};
};
/// The hole's centre goes to the target's position plus `offset`.
struct FocusSpotlightOn {
    TutorialTarget target;
    engine::Vec2 offset{};
    SpotlightMove move{};
    engine::TweenParams params{};
};
struct WaitForInteractionWith {
    TutorialTarget target;
};
/// Waits for the tutorial's own reply button.
struct WaitForReply {};
/// Locks the camera; the park then acts on that building alone.
struct WaitForSelectionOfBuilding {
    std::string name;  ///< for the log
    BuildingFinder building;
};
/// `type` is a catalog id, or "central" for the castle. Does nothing when there is none.
struct FocusSpotlightOnBuildingOfType {
    std::string type;
    SpotlightMove move{};  ///< its centre is replaced by the building's
    engine::TweenParams params{};
};
/// Brings the building to the middle of the view. Does nothing when there is none.
struct FocusGridOnBuildingOfType {
    std::string type;
    engine::TweenParams params{};
};
struct ShowCharacter {
    Character type = Character::Mayor;
    Mood animation = Mood::Happy;
    engine::Vec2 position{};
    TutorialTween transition{};
};
struct HideCharacter {
    TutorialTween transition{};
};
/// Shows the text in a light box, and lets a frame pass. The box stands at `position` unless it would cover
/// what is lit or what the text speaks of; then it stands as near as it can where it covers neither.
struct ShowTextBox {
    qz::TextParams text;
    engine::Vec2 position{};
    /// What the text speaks of besides what is lit, which the box and the character leave in view.
    std::vector<TutorialTarget::Finder> about{};
    engine::NodeValues from{};  ///< the box's alpha and scale to begin with
    std::optional<TutorialTween> alphaTransition{};
    TutorialTween transition{};
};
struct HideTextBox {
    std::optional<TutorialTween> alphaTransition{};
    TutorialTween transition{};
};
/// A reply button that pops up on the middle of the text box's lower edge.
struct ShowButton {
    std::string label;
    engine::NodeValues from{};
    std::optional<TutorialTween> alphaTransition{};
    TutorialTween transition{};
};
struct HideButton {
    std::optional<TutorialTween> alphaTransition{};
    TutorialTween transition{};
};
/// Stops the building's clock, so that it stays as it is for the next lesson.
struct PauseTimerOfBuilding {
    std::string name;  ///< for the log
    BuildingFinder building;
};
struct PlaySound {
    qz::SoundPtr sound;
};
/// Closes the selection and its panel.
struct Deselect {};

}  // namespace step

using TutorialStep =
    std::variant<step::Save, step::Wait, step::MoveSpotlightTo, step::FocusSpotlightOn,
                 step::WaitForInteractionWith, step::WaitForReply, step::WaitForSelectionOfBuilding,
                 step::FocusSpotlightOnBuildingOfType, step::FocusGridOnBuildingOfType, step::ShowCharacter,
                 step::HideCharacter, step::ShowTextBox, step::HideTextBox, step::ShowButton,
                 step::HideButton, step::PauseTimerOfBuilding, step::PlaySound, step::Deselect>;

/// Steps that make one entry of a sequence: a line of text and the wait for its answer.
using TutorialCombo = std::vector<TutorialStep>;

using TutorialEntry = std::variant<TutorialStep, TutorialCombo>;

/// A sequence runs `init` at every start, resumed or not, and then its entries in order. Each save point
/// opens a lesson, which a resumed sequence begins again from its first entry.
struct TutorialSequence {
    std::string name;
    std::vector<TutorialStep> init;
    std::vector<TutorialEntry> entries;
};

}  // namespace taffyton
