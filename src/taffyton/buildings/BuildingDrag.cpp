/*
 * Turns touches on an unseen rectangle over a selected building into moves or taps. The first
 * touch takes the input focus and records the tile the building stood on, and each move sets the
 * building's place from that tile and the whole offset so far. A touch that ends without having
 * gone far is handed to the page's tap catcher.
 */
#include "taffyton/buildings/BuildingDrag.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

// Compared with the sum of both distances: an offset of (1, 2) is still a tap, while (2, 2) is a
// drag.
constexpr double kTapTolerance = 4;

/// Nothing from -1 up to, but not including, 1.
int wholeTiles(double tiles) {
    // Negative values are shifted by one before rounding down: -1.5 becomes -0.5 and gives -1,
    // while 1.7 gives 1.
    return static_cast<int>(std::floor(tiles < 0 ? tiles + 1 : tiles));
}

}  // namespace

BuildingDrag::BuildingDrag(Building& building, const CurrentCastle& castle, engine::Group& page,
                           engine::Size size)
    : building_(building),
      castle_(castle),
      touchArea_(page.add<engine::Rect>(size)),
      listener_(
          touchArea_->onTouch.listen([this](const engine::TouchEvent& event) { return onTouch(event); })) {
    touchArea_->setVisible(false);
    // Needed because the rectangle is invisible but must still receive touches.
    touchArea_->setHitTestable(true);
}

void BuildingDrag::release() {
    touch_.reset();
    building_.core().engine.input.clearFocus(*touchArea_);
}

bool BuildingDrag::onTouch(const engine::TouchEvent& event) {
    if (!building_.selectedMode()) return false;
    // Swallows other fingers while one is dragging, and the end of a touch that was never taken up
    // here.
    if (touch_ ? touch_->id != event.id : event.isOver()) return true;

    if (!touch_ || event.phase == engine::TouchPhase::Began) {
        touch_ = Touch{event.id, building_.position()};
        building_.core().engine.input.setFocus(*touchArea_, event.id);
    }
    if (event.phase == engine::TouchPhase::Moved) {
        follow(event.point - event.start);
    } else if (event.phase == engine::TouchPhase::Ended && !touch_->movedFar) {
        // The park may remove the building, and this with it.
        qz::delegateTouchToNewTarget(event, building_.scrollPages()->tapCatcher());
    } else if (event.isOver()) {
        release();
    }
    // Reads no member, because the tap handed on above may have destroyed this object.
    return true;
}

void BuildingDrag::follow(engine::Vec2 offset) {
    // Never set back during a touch, so returning to the start does not turn a drag into a tap.
    if (std::abs(offset.x) + std::abs(offset.y) >= kTapTolerance) touch_->movedFar = true;

    const GridPoint tiles = building_.scrollPages()->model().getGridCoordinatesFromWorldPosition(offset);
    // Counted from the starting tile because the offset is the total: from row 3, an offset of 2.4
    // rows gives row 5 however many events led there.
    const Tile target{touch_->start.row + wholeTiles(tiles.row), touch_->start.col + wholeTiles(tiles.col)};
    const TileRange park = usableSquare(castle_.getCurrentGridSize());
    building_.moveTo(building_.shape().anchorsWithin(park).clamp(target));
}

}  // namespace taffyton
