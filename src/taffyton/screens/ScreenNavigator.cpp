#include "taffyton/screens/ScreenNavigator.hpp"

#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"

namespace taffyton {

// TODO: push each popup once it exists.
void ScreenNavigator::showNotEnoughCurrency(std::string_view /*credit*/) {}

void ScreenNavigator::showNotEnoughWorkers() {}

void ScreenNavigator::showCastleUpgraded(int /*level*/) {}

void ScreenNavigator::showMaxLevelReached() {}

void ScreenNavigator::showLevelUp(int /*level*/) {}

// TODO(shop): open the hub.
void ScreenNavigator::showShopBuildings() {}

}  // namespace taffyton
