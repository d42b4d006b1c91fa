#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "taffyton/tutorial/Spotlight.hpp"
#include "taffyton/tutorial/TutorialSteps.hpp"

namespace qz {
class QZSkeleton;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class Building;
struct Sounds;

/// What the tutorial shows over every screen: the spotlight, the character who speaks, the text box and its
/// reply button. It plays the steps that show something; `TutorialOverlay`, which runs the sequence, decides
/// when. It keeps the steps that placed what shows, which belong to the overlay's script, so that it can
/// place them again after a resize.
class TutorialStage final : public engine::Group, public qz::GameObject {
public:
    /// `lookup` is what the steps' targets are looked up in.
    TutorialStage(const qz::SkeletalContext& rigs, const Sounds& sounds, TutorialLookup lookup);

    [[nodiscard]] Spotlight& spotlight() const { return *spotlight_; }
    /// Each is null when none shows.
    [[nodiscard]] engine::Node* textBox() const { return textBox_.get(); }
    [[nodiscard]] qz::ButtonBasic* button() const { return button_.get(); }
    /// Null also while the character leaves.
    [[nodiscard]] engine::Node* character() const;

    // The spotlight's moves call `done` once, when the move ends or another takes its place.
    void moveSpotlight(const step::MoveSpotlightTo& move, std::function<void()> done);
    /// Answers false, and moves nothing, when the target is not there.
    [[nodiscard]] bool focusSpotlight(const step::FocusSpotlightOn& focus, std::function<void()> done);
    /// Answers false, and moves nothing, when the park shows no building of the type.
    [[nodiscard]] bool focusSpotlight(const step::FocusSpotlightOnBuildingOfType& focus,
                                      std::function<void()> done);

    void show(const step::ShowCharacter& show);
    void hide(const step::HideCharacter& hide);
    void show(const step::ShowTextBox& show);
    void hide(const step::HideTextBox& hide);
    /// `onReply` is given the button's touch area when the player taps it.
    void show(const step::ShowButton& show, std::function<void(const engine::Node& touchArea)> onReply);
    void hide(const step::HideButton& hide);

    /// Takes the text box and its button away at once.
    void clearLine();
    /// Takes everything away at once, and lifts the dimming.
    void clear();

    /// After the screen has changed size: covers it again, and puts what shows where `now`, the script
    /// written for the new size, places it. `before` is the script that placed it; a script of another shape
    /// places nothing.
    void layOut(const std::vector<TutorialSequence>& before, const std::vector<TutorialSequence>& now);

private:
    void aim(SpotlightMove move, engine::TweenParams params, std::function<void()> done);
    /// The bounds of what is lit and of what the shown text speaks of, in content coordinates.
    [[nodiscard]] std::vector<engine::Box> keptInView() const;
    /// Moves the character and the text box aside from what they would cover. `glide` tweens the character
    /// there, else he is put there at once.
    void stepAside(bool glide);
    /// The character's bounds as he will stand at `at`.
    [[nodiscard]] engine::Box characterBoundsAt(engine::Vec2 at) const;
    void removeCharacter();
    void removeTextBox();
    void removeButton();
    /// Gives a text box or button its first alpha and scale, and tweens it in.
    void appear(engine::Node& node, const engine::NodeValues& from,
                const std::optional<TutorialTween>& alphaTransition, const TutorialTween& transition);
    /// Tweens a text box or button out and then removes it; nothing when there is none.
    void leave(const engine::NodePtr& node, const std::optional<TutorialTween>& alphaTransition,
               const TutorialTween& transition);
    void tween(engine::Node& node, const TutorialTween& tween, std::function<void()> onComplete = {});

    const qz::SkeletalContext& rigs_;
    const Sounds& sounds_;
    TutorialLookup lookup_;
    std::shared_ptr<Spotlight> spotlight_;
    std::shared_ptr<qz::QZSkeleton> character_;
    engine::NodePtr textBox_;
    std::shared_ptr<qz::ButtonBasic> button_;

    engine::Vec2 characterEnd_{};     // where the character stands once his entrance is over
    engine::Size textBoxSize_{};      // at full scale
    engine::Box textBoxDrawn_{};      // what it draws at full scale, about its position
    double textBoxScale_ = 1;         // that it grows to, smaller where there is no room for it whole
    engine::Vec2 buttonScale_{1, 1};  // that the reply button grows to beside a box at full scale

    // The steps that placed what shows, to place it again after a resize.
    const step::ShowCharacter* shownCharacter_ = nullptr;
    const step::ShowTextBox* shownTextBox_ = nullptr;
    const step::MoveSpotlightTo* spotlightMove_ = nullptr;
    const step::FocusSpotlightOn* spotlightFocus_ = nullptr;
    const step::FocusSpotlightOnBuildingOfType* spotlightBuilding_ = nullptr;
    std::weak_ptr<Building> spotBuilding_;  // the one of its type that the spotlight shines on

    /// A move of the spotlight that has not ended: where it goes, and what to call when it has. A resize
    /// takes the call from it and gives it to a move to the new place.
    struct Flight {
        SpotlightMove to;
        std::shared_ptr<std::function<void()>> done;
    };
    std::optional<Flight> flight_;
};

}  // namespace taffyton
