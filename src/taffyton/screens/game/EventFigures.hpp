#pragma once

#include <memory>
#include <optional>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/config/ParkGeometry.hpp"

namespace qz {
class QZCredits;
}

namespace taffyton {

class CurrentCastle;
class GameEventFigure;
class GameEventFind;
class GameEventHud;
struct DecisionRecord;
struct FindEventRecord;
class Pickable;
class Park;
class Producer;
class ScrollableGrid;
class TapTargets;

/// Stands at most one decision figure and one find figure in the park, however often their events are
/// announced, and runs the find once the player has taken it up.
class EventFigures final : public qz::GameObject {
public:
    /// What the figures use beside the kit.
    struct Services {
        TapTargets& tapTargets;  ///< where the figures become tappable
        qz::QZCredits& credits;  ///< which their rewards are paid into
        const Park& park;        ///< where the find's answers are looked up
        const CurrentCastle& castle;
    };

    /// The find's panel goes on top of `screen`.
    EventFigures(const ScreenKit& screens, const Services& services, engine::Group& screen,
                 ScrollableGrid& grid);

    /// Taps on the park then answer the find.
    [[nodiscard]] bool isFindUnderWay() const { return findUnderWay_; }
    /// Closes the find's panel, which ends the find.
    void finishHud();
    /// Sends both figures off and forgets them, so that the next announcements place new ones.
    void dismissAll();
    /// Places the find's panel again at the bottom of the screen.
    void layOut();

private:
    void onStart() override;
    void showDecision(const DecisionRecord& record);
    void showFind(const FindEventRecord& record, Producer& target);
    void place(std::shared_ptr<GameEventFigure> figure);
    [[nodiscard]] std::optional<Tile> bareTile() const;
    void startFind(Producer& target);
    void answerFind(Pickable& tapped);
    void forgetFind();

    const ScreenKit screens_;
    const Services services_;
    engine::Group& screen_;
    ScrollableGrid& grid_;
    bool alreadyShowingDecisionAvatar_ = false;
    std::weak_ptr<GameEventFind> findAvatar_;
    std::weak_ptr<GameEventHud> gameEventHud_;
    bool findUnderWay_ = false;
};

}  // namespace taffyton
