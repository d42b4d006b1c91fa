/*
 * Turns announced events into figures on the park and takes a find from the tap on its figure to
 * the player's answer. A decision needs just a bare tile and a flag against doubles. A find goes
 * further: kFindSelected opens a panel and marks the find as under way, the next tap on another
 * pickable goes to the figure to be judged, and the panel closes. The find's figure and panel are
 * held weakly, since the grid's model and the screen keep them.
 */
#include "taffyton/screens/game/EventFigures.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/events/Signals.hpp"
#include "taffyton/park/FreeSpots.hpp"
#include "taffyton/park/Pickable.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/game/GameEventDecision.hpp"
#include "taffyton/screens/game/GameEventFind.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/screens/hud/GameEventHud.hpp"

namespace taffyton {

EventFigures::EventFigures(const ScreenKit& screens, const Services& services, engine::Group& screen,
                           ScrollableGrid& grid)
    : GameObject(screens.rigs), screens_(screens), services_(services), screen_(screen), grid_(grid) {}

void EventFigures::onStart() {
    listenUntilStop(kDecisionNew, [this](const DecisionRecord& record) { showDecision(record); });
    listenUntilStop(kFindNew,
                    [this](const FindEventRecord& record, Producer& target) { showFind(record, target); });
    // The decision figure is not held here, so the flag alone tells that one has been placed. It
    // falls with this signal or in dismissAll(), not when the figure leaves.
    listenUntilStop(kDecisionCleared, [this] { alreadyShowingDecisionAvatar_ = false; });
    listenUntilStop(kFindSelected, [this](Producer& target) { startFind(target); });
    listenUntilStop(kFindProcess, [this](Pickable& tapped) { answerFind(tapped); });
    listenUntilStop(kFindCleared, [this] {
        if (findUnderWay_) forgetFind();
    });
}

void EventFigures::layOut() {
    if (const auto panel = gameEventHud_.lock()) panel->setPosition(panelPosition(screens_.rigs.screen));
}

// The signals reach the figures through their own listeners, and they may still be playing their
// exit afterwards. The state here is reset without waiting for that, so a new figure can be placed
// while an old one is on its way out.
void EventFigures::dismissAll() {
    screens_.rigs.bus.notify(kFindAvatarCleared);
    screens_.rigs.bus.notify(kDecisionAvatarCleared);
    alreadyShowingDecisionAvatar_ = false;
    forgetFind();
}

void EventFigures::showDecision(const DecisionRecord& record) {
    if (alreadyShowingDecisionAvatar_) return;
    const auto tile = bareTile();
    if (!tile) return;
    // Raised only once a tile is found: with no bare tile, a later announcement can try again.
    alreadyShowingDecisionAvatar_ = true;
    place(std::make_shared<GameEventDecision>(screens_.rigs, screens_.sounds, services_.tapTargets,
                                              screens_.screenNames, services_.credits, screens_.stacks, *tile,
                                              record));
}

void EventFigures::showFind(const FindEventRecord& record, Producer& target) {
    // The weak pointer serves as the flag here: a repeated announcement is dropped as long as the
    // earlier figure lives and has not been forgotten.
    if (!findAvatar_.expired()) return;
    const auto tile = bareTile();
    if (!tile) return;
    const auto figure =
        std::make_shared<GameEventFind>(screens_.rigs, screens_.sounds, services_.tapTargets,
                                        services_.credits, services_.park, *tile, record, target);
    findAvatar_ = figure;
    place(figure);
}

void EventFigures::place(std::shared_ptr<GameEventFigure> figure) {
    grid_.model().insertBuilder(std::move(figure));
    // Asked for right after the insertion, so that a figure in view gets its page now.
    grid_.model().loadVisiblePages();
}

std::optional<Tile> EventFigures::bareTile() const {
    // Where the player sees the figure whole, with its balloon clear of the HUD above, when such a tile is
    // bare.
    constexpr double kHalfWidth = 40;
    constexpr double kClearAbove = 120;
    constexpr double kClearBelow = 50;
    // On a screen that runs from 0 to 800 across and 0 to 600 down, a tile passes with x between
    // 40 and 760 and y between 120 and 550, the limits themselves excluded.
    const auto inView = [this](Tile tile) {
        const engine::Vec2 at =
            grid_.content().localToContent(grid_.model().getWorldCoordinatesFromGridPosition(tile));
        const qz::ScreenDimensions& screen = screens_.rigs.screen;
        return at.x > screen.screenLeft + kHalfWidth && at.x < screen.screenRight - kHalfWidth &&
               at.y > screen.screenTop + kClearAbove && at.y < screen.screenBottom - kClearBelow;
    };
    // An empty result makes both callers drop the announcement without placing anything.
    return randomBareTile(grid_.model(), usableSquare(services_.castle.getCurrentGridSize()),
                          screens_.rigs.engine.random, inView);
}

void EventFigures::startFind(Producer& target) {
    if (findAvatar_.expired()) return;
    finishHud();
    // Lowered again only in forgetFind(); closing the panel through finishHud() does not touch it.
    findUnderWay_ = true;
    const auto panel = screen_.add<GameEventHud>(screens_.rigs, screens_.sounds, screens_.stacks, target);
    gameEventHud_ = panel;
    gameObject_insert(*panel);
}

void EventFigures::answerFind(Pickable& tapped) {
    const auto figure = findAvatar_.lock();
    const auto panel = gameEventHud_.lock();
    // Only a panel in place judges: one that is still sliding in cannot finish, and would stay behind with
    // every later tap on the park taken for an answer.
    if (!findUnderWay_ || !panel || !panel->isActive() || !figure || figure.get() == &tapped) return;
    // Right or wrong, one answer is all the player gets: the figure pays if it fits, and the panel
    // closes either way.
    figure->processEvent(tapped);
    finishHud();
}

void EventFigures::forgetFind() {
    findAvatar_.reset();
    findUnderWay_ = false;
    finishHud();
}

void EventFigures::finishHud() {
    // The member is emptied before finish() runs, so if finishing leads back here, the inner call
    // finds nothing to close.
    if (const auto panel = std::exchange(gameEventHud_, {}).lock()) panel->finish();
}

}  // namespace taffyton
