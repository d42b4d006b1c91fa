#pragma once

#include <memory>

#include "taffyton/events/FindManager.hpp"
#include "taffyton/screens/game/GameEventFigure.hpp"

namespace qz {
class QZCredits;
}  // namespace qz

namespace taffyton {

class Park;
class Producer;

/// A child who looks for a ride or stand of a kind. A tap begins the search; the park then hands every
/// answer to `processEvent`.
class GameEventFind final : public GameEventFigure {
public:
    /// The reward is paid into `credits`; the answers are looked up in `park`.
    GameEventFind(const qz::SkeletalContext& context, const Sounds& sounds, TapTargets& targets,
                  qz::QZCredits& credits, const Park& park, Tile tile, FindEventRecord record,
                  Producer& target);

    /// Pays the reward if the building is of the kind wanted and past its construction.
    void processEvent(Pickable& selected);

private:
    void onTapped() override;

    qz::QZCredits& credits_;
    const Park& park_;
    FindEventRecord record_;
    std::weak_ptr<Producer> target_;
};

}  // namespace taffyton
