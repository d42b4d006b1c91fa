#pragma once

#include <functional>

#include "qzkivolibrary/core/Signal.hpp"

namespace taffyton {

class BuildingCell;
class ShopPage;

/// Closes the whole shop. The callback, which may be empty, runs once it has faded out.
inline const qz::Signal<void(std::function<void()> onClosed)> kShopExit{"Shop", "exit"};
/// Answered by the page that is open.
inline const qz::Signal<ShopPage*()> kShopQuery{"Shop", "query"};
/// Followed by a building's id, and answered by its cell while that is on a table page in view.
inline const qz::Signal<BuildingCell*()> kShopCellQuery{"ShopCell", "query"};
/// The theme in use is about to change.
inline const qz::Signal<> kUnselectThemeCells{"Shop", "decoration", "cell", "unselect"};

}  // namespace taffyton
