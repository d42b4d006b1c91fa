/*
 * Runs the life of a figure, split between the pickable, which holds the state, and its page,
 * which holds the skeleton and the balloon. The page plays "enter", then "idle", and puts up the
 * balloon when "enter" completes. removeAvatar() has the page play "exit", and only the end of
 * that animation takes the builder out of the grid. Both halves read tapped_: once it is set,
 * further taps are ignored and no new balloon goes up.
 */
#include "taffyton/screens/game/GameEventFigure.hpp"

#include <utility>

#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/Balloon.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"

namespace taffyton {

/// The figure itself. It plays the figure's arrival when it starts, and takes it off the park once it has
/// played its leaving.
class GameEventFigurePage final : public PickablePage {
public:
    explicit GameEventFigurePage(GameEventFigure& figure) : PickablePage(figure), figure_(figure) {
        const std::string folder(ContentEventsStylesheet::kResourcesFolder);
        qz::SkeletonConfig config{.json = folder + "people.json",
                                  .baseImageSheetFolder = folder,
                                  .animationStates = {{.animations = {"enter", "exit", "idle"},
                                                       .onComplete =
                                                           [this](qz::QZSkeleton&, qz::TrackEntry& entry) {
                                                               completed(entry.animation.name());
                                                           }}},
                                  .callbacks = {.onStart = [](qz::QZSkeleton& rig) {
                                      rig.setAnimationByName("enter");
                                      // Queued behind "enter", so the figure goes on to idle
                                      // without help from completed().
                                      rig.addAnimationByName("idle", true);
                                  }}};
        // The figures share one skeleton file; each puts its own frame of the events' sheet into
        // the "people" attachment.
        config.customAttachmentConfigs.image["people"] =
            qz::ImageStyle{figure.looks_.image, eventStyles().sheet};
        skeleton_ = add<qz::QZSkeleton>(figure.context(), std::move(config));
        gameObject_insert(*skeleton_);
    }

    [[nodiscard]] qz::QZSkeleton& skeleton() const { return *skeleton_; }

    void leave() {
        removeBalloon();
        skeleton_->setAnimationByName("exit");
    }

    void removeBalloon() {
        // Empties the pointer as it reads it, so a second call, as when a tapped figure leaves
        // later, does nothing.
        if (const auto balloon = std::exchange(balloon_, {}).lock()) balloon->finish();
    }

private:
    void onStart() override {
        setHitShape("mapevent");
        if (figure_.looks_.appear) figure_.context().audio.playSound(figure_.looks_.appear);
    }

    // Other animations, "idle" among them, pass through without effect. The balloon is left out if
    // the figure was tapped or told to go while it was still arriving.
    void completed(std::string_view animation) {
        if (animation == "enter" && balloon_.expired() && !figure_.tapped_) {
            const qz::SkeletalContext& context = figure_.context();
            balloon_ = Balloon::putUp<BuildingBalloon>(*this, context, context.audio, figure_.sounds(),
                                                       "icon_alert", 25);
        } else if (animation == "exit") {
            // Nothing may follow this: with the builder gone from the grid, the figure and this
            // page may go too.
            if (ScrollableGrid* grid = figure_.scrollPages()) grid->model().removeBuilder(figure_);
        }
    }

    GameEventFigure& figure_;
    std::shared_ptr<qz::QZSkeleton> skeleton_;
    std::weak_ptr<Balloon> balloon_;
};

GameEventFigure::GameEventFigure(const qz::SkeletalContext& context, const Sounds& sounds,
                                 TapTargets& targets, Tile tile, Looks looks, qz::Signal<> leave)
    : Pickable(context, targets, tile, Shape::square(1)),
      context_(context),
      sounds_(sounds),
      looks_(std::move(looks)),
      leave_(std::move(leave)) {
    // The made page is remembered in figurePage_, which is how the figure reaches it later. The
    // page refers back to the figure by plain reference, so it must not be used after the figure
    // is gone.
    addPage(Layer::BuildingMain, figurePage_.keeping([this](ScrollableGrid&) {
        return std::make_shared<GameEventFigurePage>(*this);
    }));
    addUiPage();
}

// Null while the figure has no page, which both callers check for.
std::shared_ptr<GameEventFigurePage> GameEventFigure::figurePage() const {
    return figurePage_.in(*this, Layer::BuildingMain);
}

void GameEventFigure::onStart() {
    listenUntilStop(leave_, [this] { removeAvatar(); });
}

void GameEventFigure::selectDeselect() {
    // Reads the old value and sets the new one in a single step, so the flag is already up if
    // onTapped() leads back here.
    if (std::exchange(tapped_, true)) return;
    onTapped();
}

void GameEventFigure::removeBalloon() {
    if (const auto page = figurePage()) page->removeBalloon();
}

void GameEventFigure::removeAvatar() {
    // Also raised for a figure that leaves untapped, so that a tap during its exit no longer opens
    // the event.
    tapped_ = true;
    if (const auto page = figurePage()) {
        page->leave();
    } else if (ScrollableGrid* grid = scrollPages()) {
        // Without a page no "exit" will ever complete, so the builder is removed right here.
        grid->model().removeBuilder(*this);
    }
}

}  // namespace taffyton
