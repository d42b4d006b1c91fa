/*
 * Gives a find event its figure, announces the find when tapped and judges the answer. A tap leads
 * to kFindSelected, on which EventFigures opens the panel while the figure stays in the park. The
 * next pickable tapped then comes in through processEvent(), which pays the reward if it fits.
 */
#include "taffyton/screens/game/GameEventFind.hpp"

#include <fmt/format.h>

#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {

GameEventFind::GameEventFind(const qz::SkeletalContext& context, const Sounds& sounds, TapTargets& targets,
                             qz::QZCredits& credits, const Park& park, Tile tile, FindEventRecord record,
                             Producer& target)
    : GameEventFigure(context, sounds, targets, tile,
                      {.image = record.character, .appear = sounds.find.appear}, kFindAvatarCleared),
      credits_(credits),
      park_(park),
      record_(std::move(record)),
      target_(engine::weakFrom(target)) {}

void GameEventFind::onTapped() {
    // Held weakly, as the building may be gone by the time of the tap; nothing is announced then.
    const auto target = target_.lock();
    if (!target) return;
    removeBalloon();
    focusOnBuilding();
    context().bus.notify(kFindSelected, *target);
}

void GameEventFind::processEvent(Pickable& selected) {
    // Null for a pickable that is no producer. The type is compared, not the building, so another
    // one of the wanted type counts as well as the target, unless it is in state Building.
    Producer* building = park_.producerOf(selected);
    if (!building || building->id() != record_.productiveType || building->state() == BuildingState::Building)
        return;
    context().audio.playSound(sounds().find.completed);
    const Amount& reward = record_.rewardData;
    credits_.addCredits(reward.credit, reward.quantity);
    if (reward.credit == kCreditHardCurrency) {
        context().analytics.sendEventHit("HC Distribution", "Find Events", fmt::to_string(reward.quantity),
                                         reward.quantity);
    }
    building->dropTokensAnimation(reward);
    // The reward is paid whatever the building is doing, but only an idle productive one has its
    // filling finished too.
    if (building->buildingType() == BuildingType::Productive && building->state() == BuildingState::Idle)
        building->finishFilling();
}

}  // namespace taffyton
