#include "taffyton/tutorial/TutorialStage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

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
std::optional<engine::Vec2> buildingCenter(const TutorialLookup& lookup, std::string_view type) {
    auto* park = targets::parkScreen(lookup);
    const auto building = park ? buildings::anyOfType(lookup, type) : nullptr;
    if (!building) return std::nullopt;
    ScrollableGrid& grid = park->scrollableGrid();
    return grid.content().localToContent(grid.model().getBuilderWorldPosition(*building));
}

/// Where the spotlight stands on a node, if it is there.
std::optional<engine::Vec2> targetCenter(const TutorialLookup& lookup, const step::FocusSpotlightOn& focus) {
    const auto target = focus.target.node(lookup);
    if (targets::isGone(target)) return std::nullopt;
    return (target->parent() ? target->parent()->localToContent(target->position()) : target->position()) +
           focus.offset;
}

/// Where a node that starts at `from` ends after the tween.
engine::Vec2 endOf(engine::Vec2 from, const engine::NodeValues& to) {
    return {to.x.value_or(from.x), to.y.value_or(from.y)};
}

}  // namespace

TutorialStage::TutorialStage(const GameContext& game, TutorialLookup lookup)
    : Group(game.engine.display), GameObject(game), game_(game), lookup_(lookup) {
    const qz::ScreenDimensions& screen = game.screen;
    spotlight_ = add<Spotlight>(game, engine::Size{screen.screenWidth + 2, screen.screenHeight + 2});
    spotlight_->fitScreen(screen);
}

void TutorialStage::layOut(const std::vector<TutorialSequence>& before,
                           const std::vector<TutorialSequence>& now) {
    spotlight_->fitScreen(game_.screen);
    if (now.size() != before.size()) return;  // another script than the game's
    shownCharacter_ = counterpart(shownCharacter_, before, now);
    shownTextBox_ = counterpart(shownTextBox_, before, now);
    spotlightMove_ = counterpart(spotlightMove_, before, now);
    spotlightFocus_ = counterpart(spotlightFocus_, before, now);
    spotlightBuilding_ = counterpart(spotlightBuilding_, before, now);

    if (character_ && shownCharacter_)
        character_->setPosition(endOf(shownCharacter_->position, shownCharacter_->transition.to));
    if (textBox_ && shownTextBox_) textBox_->setPosition(shownTextBox_->position);
    if (button_ && textBox_)
        button_->setPosition(textBox_->position() + engine::Vec2{0, textBox_->height() / 2});
    if (spotlightMove_) spotlight_->jumpTo(spotlightMove_->move);
    if (spotlightFocus_) {
        if (const auto center = targetCenter(lookup_, *spotlightFocus_))
            spotlight_->jumpTo({.x = center->x, .y = center->y});
    }
    if (spotlightBuilding_) {
        if (const auto center = buildingCenter(lookup_, spotlightBuilding_->type))
            spotlight_->jumpTo({.x = center->x, .y = center->y});
    }
}

void TutorialStage::moveSpotlight(const step::MoveSpotlightTo& move, std::function<void()> done) {
    if (move.move.x || move.move.y) {
        spotlightMove_ = &move;
        spotlightFocus_ = nullptr;
        spotlightBuilding_ = nullptr;
    }
    aim(move.move, move.params, std::move(done));
}

bool TutorialStage::focusSpotlight(const step::FocusSpotlightOn& focus, std::function<void()> done) {
    const auto center = targetCenter(lookup_, focus);
    if (!center) {
        qz::print("Tutorial: cannot find the {}", focus.target.name);
        return false;
    }
    SpotlightMove move = focus.move;
    move.x = center->x;
    move.y = center->y;
    spotlightFocus_ = &focus;
    spotlightMove_ = nullptr;
    spotlightBuilding_ = nullptr;
    aim(move, focus.params, std::move(done));
    return true;
}

bool TutorialStage::focusSpotlight(const step::FocusSpotlightOnBuildingOfType& focus,
                                   std::function<void()> done) {
    const auto center = buildingCenter(lookup_, focus.type);
    if (!center) return false;
    SpotlightMove move = focus.move;
    move.x = center->x;
    move.y = center->y;
    spotlightFocus_ = nullptr;
    spotlightMove_ = nullptr;
    spotlightBuilding_ = &focus;
    aim(move, focus.params, std::move(done));
    return true;
}

void TutorialStage::aim(SpotlightMove move, engine::TweenParams params, std::function<void()> done) {
    chain(params.onComplete, done);
    chain(params.onCancel, std::move(done));
    spotlight_->moveTo(move, std::move(params));
}

void TutorialStage::show(const step::ShowCharacter& show) {
    removeCharacter();
    character_ = add<qz::QZSkeleton>(game_, characterConfig(show.type, show.animation));
    character_->setPosition(show.position);
    shownCharacter_ = &show;
    gameObject_insert(*character_);
    character_->transitionTo(*character_, show.transition.to, show.transition.params);
}

void TutorialStage::hide(const step::HideCharacter& hide) {
    const auto character = std::exchange(character_, nullptr);
    if (!character) return;
    engine::TweenParams params = hide.transition.params;
    chain(params.onComplete, [this, weak = engine::weakFrom(*character)] {
        if (const auto leaving = weak.lock()) {
            gameObject_remove(*leaving);
            leaving->gameObject_stop();
            leaving->removeSelf();
        }
    });
    character->transitionTo(*character, hide.transition.to, std::move(params));
}

void TutorialStage::show(const step::ShowTextBox& show) {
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
}

void TutorialStage::hide(const step::HideTextBox& hide) {
    leave(std::exchange(textBox_, nullptr), hide.alphaTransition, hide.transition);
}

void TutorialStage::show(const step::ShowButton& show,
                         std::function<void(const engine::Node& touchArea)> onReply) {
    removeButton();
    const auto contents = buttonContents(game_, eventStyles().button.greenLarge);
    contents->insert(game_.style.newText(
        {.label = show.label, .style = qz::TextStyle{kOutlinedFont, 20, colors::kWhite}}));
    const auto release = [this, onReply = std::move(onReply)](qz::QZButton& core) {
        game_.audio.playSound(game_.sounds.menu.buttonGeneric);
        core.setActive(false);
        onReply(core.touchArea());
    };
    button_ = insert(
        qz::ButtonBasic::create(game_, {.contents = [contents] { return contents; }, .onRelease = release}));
    // On the middle of the lower edge of the text box.
    if (textBox_) button_->setPosition(textBox_->position() + engine::Vec2{0, textBox_->height() / 2});
    appear(*button_, show.from, show.alphaTransition, show.transition);
}

void TutorialStage::hide(const step::HideButton& hide) {
    leave(std::exchange(button_, nullptr), hide.alphaTransition, hide.transition);
}

void TutorialStage::clearLine() {
    removeTextBox();
    removeButton();
}

void TutorialStage::clear() {
    removeCharacter();
    clearLine();
    if (spotlight_->alpha() > 0) spotlight_->moveTo({.alpha = 0}, {.time = 0});
}

void TutorialStage::removeCharacter() {
    if (const auto character = std::exchange(character_, nullptr)) {
        gameObject_remove(*character);
        character->gameObject_stop();
        character->removeSelf();
    }
}

void TutorialStage::removeTextBox() {
    if (const auto box = std::exchange(textBox_, nullptr)) box->removeSelf();
}

void TutorialStage::removeButton() {
    if (const auto button = std::exchange(button_, nullptr)) button->removeSelf();
}

void TutorialStage::appear(engine::Node& node, const engine::NodeValues& from,
                           const std::optional<TutorialTween>& alphaTransition,
                           const TutorialTween& transition) {
    if (from.alpha) node.setAlpha(*from.alpha);
    node.setScale({from.xScale.value_or(1), from.yScale.value_or(1)});
    if (alphaTransition) tween(node, *alphaTransition);
    tween(node, transition);
}

void TutorialStage::leave(const engine::NodePtr& node, const std::optional<TutorialTween>& alphaTransition,
                          const TutorialTween& transition) {
    if (!node) return;
    if (alphaTransition) tween(*node, *alphaTransition);
    tween(*node, transition, [weak = std::weak_ptr(node)] {
        if (const auto leaving = weak.lock()) leaving->removeSelf();
    });
}

void TutorialStage::tween(engine::Node& node, const TutorialTween& tween, std::function<void()> onComplete) {
    engine::TweenParams params = tween.params;
    if (onComplete) chain(params.onComplete, std::move(onComplete));
    transitionTo(node, tween.to, std::move(params));
}

}  // namespace taffyton
