/*
 * Puts on screen what the tutorial's steps ask for: a dark layer with a hole, a character, a text
 * box and a reply button. The steps are held by address, so after a resize layOut() can find the
 * same step in the new script and place everything from it. Each spotlight move goes through
 * aim(), which keeps the move and its callback until one of them is finished, cancelled or moved
 * on. stepAside() then settles the rest in a fixed order: the character avoids what is lit, the
 * text box avoids that and the character, and the button follows the text box.
 */
#include "taffyton/tutorial/TutorialStage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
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
// Both tables are read with `at`, so an enumerator without a row throws instead of reading past
// the end.
constexpr std::array kMoodAnimations{"happy", "idle", "sad"};

/// The key of the tween that brings the character in, or aside.
constexpr std::string_view kCharacterMove = "move";
constexpr double kStepAsideTime = 300;  // ms
/// Room below a text box for the reply button that sits on its lower edge.
constexpr double kReplyRoom = 24;
/// What a text box may shrink to where there is no room for it whole, largest first.
constexpr std::array kTextBoxScales{1.0, 0.85, 0.7, 0.55};
/// Between what the tutorial shows and the screen's edges; at the top, the credits display too.
constexpr double kEdgeMargin = 6;
constexpr double kTopMargin = 44;

// The area two boxes share, 0 when they merely touch. Both sides are tested because two negative
// ones would multiply to a positive area. Boxes spanning 0..10 by 0..10 and 6..20 by 8..12 share 4
// * 2 = 8.
double overlap(const engine::Box& a, const engine::Box& b) {
    const double width = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double height = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return width > 0 && height > 0 ? width * height : 0;
}

// A place found by clearSpot() and what it costs. `covered` adds up the overlap with each box, so
// ground under two boxes counts twice, and 0 means that nothing is hidden.
struct Spot {
    engine::Vec2 at;
    double covered = 0;  ///< of what is to stay clear
};

/// The centre for something of `size` within `area`: `wanted` when that covers none of `clear`, else the
/// candidate that covers the least of them, and of those the nearest to `wanted`. The candidates lie on a
/// grid over `area` through `wanted`; with `keepY` only across.
Spot clearSpot(engine::Vec2 wanted, engine::Size size, const std::vector<engine::Box>& clear,
               const engine::Box& area, bool keepY = false) {
    // Something larger than the area gives low > high, which std::clamp does not allow, so it is
    // centred instead: 120 wide in an area 0..100 gives low 60 and high 40, hence 50.
    const auto clamp = [](double value, double low, double high) {
        return low > high ? (low + high) / 2 : std::clamp(value, low, high);
    };
    const double left = area.xMin + size.width / 2;
    const double right = area.xMax - size.width / 2;
    const double top = area.yMin + size.height / 2;
    const double bottom = area.yMax - size.height / 2;
    // Nine grid places per axis plus the wanted one: at most 100 candidates, or 10 with `keepY`.
    constexpr int kSteps = 8;
    std::vector<double> xs{wanted.x};
    std::vector<double> ys{wanted.y};
    for (int step = 0; step <= kSteps; ++step) {
        xs.push_back(left + (right - left) * step / kSteps);
        if (!keepY) ys.push_back(top + (bottom - top) * step / kSteps);
    }
    // The wanted place, clamped into the area, is tried first and beats the infinite start value.
    // Later candidates replace it by covering less, or by covering the same from nearer by. The
    // exact comparison of `covered` works for free places because overlap() returns a plain 0 for
    // them.
    engine::Vec2 best = wanted;
    double bestCovered = std::numeric_limits<double>::infinity();
    double bestDistance = 0;
    for (const double y : ys) {
        for (const double x : xs) {
            // With `keepY` the height is taken as it is, not even clamped to the area.
            const engine::Vec2 at{clamp(x, left, right), keepY ? y : clamp(y, top, bottom)};
            double covered = 0;
            for (const engine::Box& each : clear) covered += overlap(engine::Box::around(at, size), each);
            const double distance = std::hypot(at.x - wanted.x, at.y - wanted.y);
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = at;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return {best, bestCovered};
}

// Builds the rig's paths from the character type and has the mood's animation start with the rig.
// The name is captured by value because the callback can run after this function has returned.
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
    // Walks two lists side by side and stops at the end of the shorter, so scripts of unequal
    // length are compared as far as both reach.
    const auto pairs = [&](const auto& x, const auto& y, const auto& each) {
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) each(x[i], y[i]);
    };
    // An entry is a single step or a combo of steps. Where one script has a step and the other a
    // combo, the pair is skipped.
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
    // Without this, a null `step` would equal the null that get_if gives for each step of another
    // kind, and a step that was not being shown would be found.
    if (step == nullptr) return found;
    forEachPair(before, now, [&](const TutorialStep& was, const TutorialStep& is) {
        // Steps are matched by address, not by content, so `step` must point into `before` and
        // both scripts must still be alive. The result points into `now`, and is null if the step
        // there is of another kind.
        if (std::get_if<Step>(&was) == step) found = std::get_if<Step>(&is);
    });
    return found;
}

/// Where the spotlight stands on a building, if the park shows it.
std::optional<engine::Vec2> buildingCenter(const TutorialLookup& lookup, const Building& building) {
    auto* park = targets::parkScreen(lookup);
    if (!park || building.hasOutlivedPark()) return std::nullopt;
    ScrollableGrid& grid = park->scrollableGrid();
    // The model answers in the grid content's own coordinates, which are then converted to those
    // in which the spotlight is aimed.
    return grid.content().localToContent(grid.model().getBuilderWorldPosition(building));
}

/// Where the spotlight stands on a node, if it is there.
std::optional<engine::Vec2> targetCenter(const TutorialLookup& lookup, const step::FocusSpotlightOn& focus) {
    const auto target = focus.target.node(lookup);
    if (targets::isGone(target)) return std::nullopt;
    // A position is relative to the parent, so it is the parent that converts it; a node without
    // one is used as it stands. The offset is added after the conversion and so is not scaled with
    // the parent.
    return (target->parent() ? target->parent()->localToContent(target->position()) : target->position()) +
           focus.offset;
}

/// Where a node that starts at `from` ends after the tween.
engine::Vec2 endOf(engine::Vec2 from, const engine::NodeValues& to) {
    // An axis that the tween leaves out stays at its start: from (50, 80) with only x = 120 the
    // end is (120, 80).
    return {to.x.value_or(from.x), to.y.value_or(from.y)};
}

}  // namespace

// The spotlight is made here and stays with the stage, while the character, text box and button
// come and go with the steps.
TutorialStage::TutorialStage(const qz::SkeletalContext& rigs, const Sounds& sounds, TutorialLookup lookup)
    : Group(rigs.engine.display), GameObject(rigs), rigs_(rigs), sounds_(sounds), lookup_(lookup) {
    const qz::ScreenDimensions& screen = rigs.screen;
    spotlight_ = add<Spotlight>(rigs, engine::Size{screen.screenWidth + 2, screen.screenHeight + 2});
    spotlight_->fitScreen(screen);
}

engine::Node* TutorialStage::character() const {
    return character_.get();
}

// Carries the stage over to a script laid out anew. The step pointers are moved to `now` first,
// because all that follows reads its positions through them.
void TutorialStage::layOut(const std::vector<TutorialSequence>& before,
                           const std::vector<TutorialSequence>& now) {
    spotlight_->fitScreen(rigs_.screen);
    if (now.size() != before.size()) return;  // another script than the game's
    shownCharacter_ = counterpart(shownCharacter_, before, now);
    shownTextBox_ = counterpart(shownTextBox_, before, now);
    spotlightMove_ = counterpart(spotlightMove_, before, now);
    spotlightFocus_ = counterpart(spotlightFocus_, before, now);
    spotlightBuilding_ = counterpart(spotlightBuilding_, before, now);

    // Starts again from the end the new script gives, dropping any earlier step aside; stepAside()
    // below works that out afresh.
    if (character_ && shownCharacter_)
        characterEnd_ = endOf(shownCharacter_->position, shownCharacter_->transition.to);

    // Where the hole now belongs: on what it shines on, found at its new place.
    std::optional<engine::Vec2> center;
    // A move that sets just one of x and y does not fix a place, so the hole is not jumped for it.
    if (spotlightMove_ && spotlightMove_->move.x && spotlightMove_->move.y)
        center = engine::Vec2{*spotlightMove_->move.x, *spotlightMove_->move.y};
    if (spotlightFocus_) center = targetCenter(lookup_, *spotlightFocus_);
    if (spotlightBuilding_) {
        // If the building has gone, the centre stays empty and the hole is left where it is.
        center.reset();
        if (const auto building = spotBuilding_.lock()) center = buildingCenter(lookup_, *building);
    }
    if (center) spotlight_->jumpTo({.x = center->x, .y = center->y});
    // A move under way would end where the hole belonged before: it ends at once where it belongs now.
    if (flight_ && flight_->done && *flight_->done) {
        // Copied, because aim() replaces flight_.
        SpotlightMove to = flight_->to;
        if (center) {
            to.x = center->x;
            to.y = center->y;
        }
        // The callback is taken out of the old flight before the new move starts. Should the old
        // move then be cancelled, it finds nothing to call, and the callback runs once, at the end
        // of the new move.
        aim(to, {.time = 0}, std::exchange(*flight_->done, nullptr));
    }
    // Once the hole is in place: the character goes straight to where he stands, in place of any entrance
    // or step aside still under way.
    stepAside(/*glide=*/false);
}

// The boxes that neither character nor text box should cover: the lit node, the lit building and
// what the text box talks about. The character is not among them; stepAside() adds him once his
// own place is settled.
std::vector<engine::Box> TutorialStage::keptInView() const {
    std::vector<engine::Box> boxes;
    const auto add = [&](const engine::NodePtr& node) {
        const auto bounds = targets::isGone(node) ? std::nullopt : targets::pictureBounds(*node);
        if (bounds) boxes.push_back(*bounds);
    };
    // spotlightFocus_ and spotlightBuilding_ are not set together: each focusSpotlight() clears
    // the other's pointer.
    if (spotlightFocus_) add(spotlightFocus_->target.node(lookup_));
    if (const auto building = spotBuilding_.lock();
        spotlightBuilding_ && building && !building->hasOutlivedPark())
        add(building->getMainGroupIfExists());
    if (textBox_ && shownTextBox_) {
        for (const auto& about : shownTextBox_->about) add(about(lookup_));
    }
    return boxes;
}

// The character's present picture, shifted to where it would be with him at `at`. A picture
// spanning 100..160 with him at 130 becomes 170..230 for 200. Needs a character that is already in
// a parent.
engine::Box TutorialStage::characterBoundsAt(engine::Vec2 at) const {
    const engine::Box now = targets::pictureBounds(*character_).value_or(character_->contentBounds());
    const engine::Vec2 by = at - character_->parent()->localToContent(character_->position());
    return {now.xMin + by.x, now.yMin + by.y, now.xMax + by.x, now.yMax + by.y};
}

// Finds places for character, text box and button, in that order, since each depends on the one
// before. Called when a text box appears, gliding, and after a resize, at once.
void TutorialStage::stepAside(bool glide) {
    const qz::ScreenDimensions& screen = rigs_.screen;
    std::vector<engine::Box> clear = keptInView();
    if (character_) {
        const engine::Box bounds = characterBoundsAt(characterEnd_);
        // As tall as the character himself, since he may move sideways but not up or down.
        const engine::Box across{screen.screenLeft + kEdgeMargin, bounds.yMin,
                                 screen.screenRight - kEdgeMargin, bounds.yMax};
        const engine::Vec2 middle =
            clearSpot(bounds.center(), bounds.size(), clear, across, /*keepY=*/true).at;
        const double by = middle.x - bounds.center().x;
        characterEnd_.x += by;
        if (!glide) {
            // The tween of no length carries the key of his entrance so as to take its place, and
            // the position is then set directly.
            character_->transitionTo(*character_, {.x = characterEnd_.x, .y = characterEnd_.y}, {.time = 0},
                                     kCharacterMove);
            character_->setPosition(characterEnd_);
        } else if (by != 0) {
            character_->transitionTo(*character_, {.x = characterEnd_.x, .y = characterEnd_.y},
                                     {.time = kStepAsideTime, .transition = engine::easing::inOutSine},
                                     kCharacterMove);
        }
        // Taken where he will end, not where he is now, so the text box does not settle in his
        // path's end.
        clear.push_back(characterBoundsAt(characterEnd_));
    }
    if (textBox_ && shownTextBox_) {
        const engine::Box area{screen.screenLeft + kEdgeMargin, screen.screenTop + kTopMargin,
                               screen.screenRight - kEdgeMargin, screen.screenBottom - kEdgeMargin};
        // The box's centre is its position; the reply button hangs below it. Smaller where it must be.
        std::optional<Spot> best;
        // Goes from the largest scale down and stops at the first that covers nothing. If none
        // does, the one covering least wins, and of equals the larger, because the comparison is
        // strict.
        for (const double scale : kTextBoxScales) {
            // What the box draws, about its position, and the button's room below.
            const engine::Box& drawn = textBoxDrawn_;
            // From the box's position to the centre of box and button room together. A box drawn
            // from -30 to 30 at scale 1 needs 84 in height, and its middle lies 12 below the
            // position.
            const engine::Vec2 off =
                engine::Vec2{drawn.center().x, (drawn.yMin + drawn.yMax + kReplyRoom) / 2} * scale;
            const engine::Size footprint{drawn.width() * scale, drawn.height() * scale + kReplyRoom};
            Spot spot = clearSpot(shownTextBox_->position + off, footprint, clear, area);
            // Back from the centre of the footprint to the position of the box.
            spot.at -= off;
            if (!best || spot.covered < best->covered) {
                best = spot;
                textBoxScale_ = scale;
            }
            if (spot.covered == 0) break;
        }
        textBox_->setPosition(best->at);
        // Once it has grown in; it grows to this scale.
        if (textBox_->xScale() > 0.5) textBox_->setScale({textBoxScale_, textBoxScale_});
    }
    if (button_ && textBox_) {
        // Half the scaled height down is the lower edge: a box 60 high at scale 0.7 puts the
        // button 21 below its centre.
        button_->setPosition(textBox_->position() + engine::Vec2{0, textBoxSize_.height * textBoxScale_ / 2});
        // Once it has grown in, as the box: as small as the box is now.
        if (button_->xScale() > 0.5 * buttonScale_.x)
            button_->setScale({buttonScale_.x * textBoxScale_, buttonScale_.y * textBoxScale_});
    }
}

// Only a move that sets x or y changes what the hole belongs to. One that changes something else,
// such as alpha, leaves the earlier target in place for the next layOut(). The step is kept by
// address and must outlive its use here.
void TutorialStage::moveSpotlight(const step::MoveSpotlightTo& move, std::function<void()> done) {
    if (move.move.x || move.move.y) {
        spotlightMove_ = &move;
        spotlightFocus_ = nullptr;
        spotlightBuilding_ = nullptr;
    }
    aim(move.move, move.params, std::move(done));
}

// Aims at a node found at this moment. On false nothing has changed and `done` will not be called,
// so the caller has to carry on by itself.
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

// As for a node, with false leaving the stage as it was and `done` uncalled. The building is
// remembered as well as the step, so that a resize returns to this one and not to another of its
// type.
bool TutorialStage::focusSpotlight(const step::FocusSpotlightOnBuildingOfType& focus,
                                   std::function<void()> done) {
    const auto building = targets::parkScreen(lookup_) ? buildings::anyOfType(lookup_, focus.type) : nullptr;
    const auto center = building ? buildingCenter(lookup_, *building) : std::nullopt;
    if (!center) return false;
    spotBuilding_ = building;
    SpotlightMove move = focus.move;
    move.x = center->x;
    move.y = center->y;
    spotlightFocus_ = nullptr;
    spotlightMove_ = nullptr;
    spotlightBuilding_ = &focus;
    aim(move, focus.params, std::move(done));
    return true;
}

// Starts a spotlight move and sees to it that `done` runs once, whether the move completes or is
// cancelled. Both ends share one pending callback, which is emptied before it is called, so a
// second end, or one reached from within the call, does nothing.
void TutorialStage::aim(SpotlightMove move, engine::TweenParams params, std::function<void()> done) {
    // Taken by the first of the two, or by a resize that moves the spotlight on.
    auto pending = std::make_shared<std::function<void()>>(std::move(done));
    const auto end = [pending] {
        if (auto call = std::exchange(*pending, nullptr)) call();
    };
    chain(params.onComplete, end);
    chain(params.onCancel, end);
    // Recorded before the move starts, so that a callback run from within moveTo() already finds
    // the new flight.
    flight_ = Flight{.to = move, .done = pending};
    spotlight_->moveTo(move, std::move(params));
}

// Replaces any character at once and brings the new one in. His end is computed before his bounds,
// which are measured for that end.
void TutorialStage::show(const step::ShowCharacter& show) {
    removeCharacter();
    character_ = add<qz::QZSkeleton>(rigs_, characterConfig(show.type, show.animation));
    character_->setPosition(show.position);
    shownCharacter_ = &show;
    gameObject_insert(*character_);
    characterEnd_ = endOf(show.position, show.transition.to);
    // He comes in where he leaves in view what is lit.
    const engine::Box bounds = characterBoundsAt(characterEnd_);
    const qz::ScreenDimensions& screen = rigs_.screen;
    const engine::Box across{screen.screenLeft + kEdgeMargin, bounds.yMin, screen.screenRight - kEdgeMargin,
                             bounds.yMax};
    const double by =
        clearSpot(bounds.center(), bounds.size(), keptInView(), across, true).at.x - bounds.center().x;
    characterEnd_.x += by;
    // The start shifts by as much as the end, so the entrance keeps its length and direction: -100
    // to 80 with a shift of 30 becomes -70 to 110.
    character_->setX(character_->x() + by);
    engine::NodeValues to = show.transition.to;
    // Set even where the script's tween leaves x out, so that the tween ends where characterEnd_
    // says.
    to.x = characterEnd_.x;
    character_->transitionTo(*character_, to, show.transition.params, kCharacterMove);
}

void TutorialStage::hide(const step::HideCharacter& hide) {
    // Forgotten before he has left: a new character can be shown meanwhile, and stepAside() no
    // longer moves this one.
    const auto character = std::exchange(character_, nullptr);
    if (!character) return;
    engine::TweenParams params = hide.transition.params;
    // Held weakly, so that the callback neither keeps him alive nor touches him if he has gone
    // before the tween completes.
    chain(params.onComplete, [this, weak = engine::weakFrom(*character)] {
        if (const auto leaving = weak.lock()) {
            gameObject_remove(*leaving);
            leaving->gameObject_stop();
            leaving->removeSelf();
        }
    });
    character->transitionTo(*character, hide.transition.to, std::move(params));
}

// Builds the box around its text, finds room for it and lets it grow in. The place must be found
// before the growth starts, because that is also when textBoxScale_ is chosen.
void TutorialStage::show(const step::ShowTextBox& show) {
    removeTextBox();
    // The box hugs the longest line, however wide the text may wrap.
    qz::TextParams params = show.text;
    if (params.width > 0) {
        qz::TextParams unwrapped = params;
        unwrapped.width = 0;
        // Rounded up, so that the limit does not fall below the measured width and break the line.
        // With a wrapping width of 240, text 131.4 wide gets 132, and text 400 wide keeps 240.
        params.width = std::min(params.width, std::ceil(rigs_.style.newText(unwrapped)->width()));
    }
    const auto text = rigs_.style.newText(params);
    const auto box = engine::makeNode<engine::Group>(display());
    // The text is centred on the box, so the extra 20 and 10 leave 10 at each side and 5 above and
    // below.
    box->insert(rigs_.style.newBox({.style = baseStyles().white,
                                    .x = 0,
                                    .y = 0,
                                    .width = text->width() + 20,
                                    .height = text->height() + 10}));
    box->insert(text)->setPosition({});
    box->setPosition(show.position);
    shownTextBox_ = &show;
    textBoxSize_ = {text->width() + 20, text->height() + 10};
    textBox_ = insert(box);
    // Measured at full size, before appear() sets the starting scale, and kept relative to the
    // position, so that stepAside() can try it at other places and scales.
    const engine::Box drawn = targets::pictureBounds(*box).value_or(box->contentBounds());
    textBoxDrawn_ = {drawn.xMin - show.position.x, drawn.yMin - show.position.y, drawn.xMax - show.position.x,
                     drawn.yMax - show.position.y};
    stepAside(/*glide=*/true);
    TutorialTween grow = show.transition;
    // The script's scale is multiplied by the chosen one: growing to 1 ends at 0.7 where the box
    // had to shrink to 0.7.
    if (grow.to.xScale) grow.to.xScale = *grow.to.xScale * textBoxScale_;
    if (grow.to.yScale) grow.to.yScale = *grow.to.yScale * textBoxScale_;
    appear(*box, show.from, show.alphaTransition, grow);
}

void TutorialStage::hide(const step::HideTextBox& hide) {
    leave(std::exchange(textBox_, nullptr), hide.alphaTransition, hide.transition);
}

// Puts up the reply button. If there is a text box it must be shown first, since the button takes
// its place and scale from it.
void TutorialStage::show(const step::ShowButton& show,
                         std::function<void(const engine::Node& touchArea)> onReply) {
    removeButton();
    const auto contents = buttonContents(rigs_, eventStyles().button.greenLarge);
    contents->insert(rigs_.style.newText(
        {.label = show.label, .style = qz::TextStyle{kOutlinedFont, 20, colors::kWhite}}));
    const auto release = [this, onReply = std::move(onReply)](qz::QZButton& core) {
        rigs_.audio.playSound(sounds_.menu.buttonGeneric);
        // Switched off before the reply is passed on, so that the button is already inactive in
        // whatever the reply sets going. The reply comes last because it may lead to this button's
        // removal.
        core.setActive(false);
        onReply(core.touchArea());
    };
    button_ = insert(
        qz::ButtonBasic::create(rigs_, {.contents = [contents] { return contents; }, .onRelease = release}));
    // On the middle of the lower edge of the text box.
    if (textBox_)
        button_->setPosition(textBox_->position() + engine::Vec2{0, textBoxSize_.height * textBoxScale_ / 2});
    // As small as the box, where that had to shrink, so that it keeps off the words.
    TutorialTween grow = show.transition;
    // The scale the script asks for, before any shrinking with the box: the tween's end, else the
    // start, else 1. stepAside() multiplies it anew each time, so shrinking does not add up. With
    // 0.8 here and a box at 0.7 the button ends at 0.56.
    buttonScale_ = {grow.to.xScale.value_or(show.from.xScale.value_or(1)),
                    grow.to.yScale.value_or(show.from.yScale.value_or(1))};
    if (textBox_ && grow.to.xScale) grow.to.xScale = *grow.to.xScale * textBoxScale_;
    if (textBox_ && grow.to.yScale) grow.to.yScale = *grow.to.yScale * textBoxScale_;
    appear(*button_, show.from, show.alphaTransition, grow);
}

void TutorialStage::hide(const step::HideButton& hide) {
    leave(std::exchange(button_, nullptr), hide.alphaTransition, hide.transition);
}

// Takes text box and button away at once, without their leaving tweens.
void TutorialStage::clearLine() {
    removeTextBox();
    removeButton();
}

// Empties the stage at once. A spotlight that is already invisible is not given another move.
void TutorialStage::clear() {
    removeCharacter();
    clearLine();
    if (spotlight_->alpha() > 0) spotlight_->moveTo({.alpha = 0}, {.time = 0});
}

// Does at once what hide() does at the end of its tween. A character already on his way out is no
// longer in character_ and is not reached from here.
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

// Sets the starting values before the tweens begin. A scale left out of `from` starts at 1, while
// a missing alpha keeps the node's own.
void TutorialStage::appear(engine::Node& node, const engine::NodeValues& from,
                           const std::optional<TutorialTween>& alphaTransition,
                           const TutorialTween& transition) {
    if (from.alpha) node.setAlpha(*from.alpha);
    node.setScale({from.xScale.value_or(1), from.yScale.value_or(1)});
    if (alphaTransition) tween(node, *alphaTransition);
    tween(node, transition);
}

// Plays the leaving tweens and then removes the node; null does nothing. The removal waits for
// `transition` alone, so an alpha tween that lasts longer is cut short. The callers have already
// let go of the node, so a successor can appear while it leaves.
void TutorialStage::leave(const engine::NodePtr& node, const std::optional<TutorialTween>& alphaTransition,
                          const TutorialTween& transition) {
    if (!node) return;
    if (alphaTransition) tween(*node, *alphaTransition);
    tween(*node, transition, [weak = std::weak_ptr(node)] {
        if (const auto leaving = weak.lock()) leaving->removeSelf();
    });
}

void TutorialStage::tween(engine::Node& node, const TutorialTween& tween, std::function<void()> onComplete) {
    // Works on a copy, so the added callback does not stay in the script's step, which may be
    // played again.
    engine::TweenParams params = tween.params;
    if (onComplete) chain(params.onComplete, std::move(onComplete));
    transitionTo(node, tween.to, std::move(params));
}

}  // namespace taffyton
