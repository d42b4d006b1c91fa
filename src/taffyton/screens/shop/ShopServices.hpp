#pragma once

#include <cstddef>
#include <memory>

namespace qz {
class DragController;
class QZAds;
class QZMoreGames;
}  // namespace qz

namespace taffyton {

class Catalog;
class CurrentCastle;
class ExperienceManager;
class NewItemAlert;
class Park;
class ShopCell;
class TutorialHooks;
struct ShopEntry;
struct Theme;

/// Makes the cells of the shop's tables, each time its page comes into view. A cell hands drags over to
/// `pager`.
class ShopCells {
public:
    virtual ~ShopCells() = default;

    [[nodiscard]] virtual std::shared_ptr<ShopCell> newBuildingCell(
        const ShopEntry& entry, const qz::DragController& pager) const = 0;
    [[nodiscard]] virtual std::shared_ptr<ShopCell> newThemeCell(const Theme& theme,
                                                                 const qz::DragController& pager) const = 0;
};

/// What the shop's hub and pages use beside the kit. The hub hands it on to each page that it opens.
struct ShopServices {
    qz::QZAds& ads;  ///< the hub's interstitial; the menu's more games
    qz::QZMoreGames& moreGames;
    const Catalog& catalog;
    const CurrentCastle& castle;
    const ExperienceManager& experience;
    const Park& park;                      ///< what is built already, against the limits
    const NewItemAlert& newBuildingAlert;  ///< for the Rides card, which also has the worker house
    const NewItemAlert& newStandAlert;
    TutorialHooks& tutorial;
    const ShopCells& cells;
};

}  // namespace taffyton
