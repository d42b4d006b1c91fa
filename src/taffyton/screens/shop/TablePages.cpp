/*
 * Turns the building catalogues and the themes into parameters for a TableView, and shows that
 * table under a title bar with a back button. The page classes at the end differ in the
 * configuration they pass to TablePage. The table is made along with the page, placed by
 * buildContent when the page starts, and exchanged by layOutContent when the screen changes size.
 */
#include "taffyton/screens/shop/TablePages.hpp"

#include <limits>
#include <span>
#include <utility>

#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Themes.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/ShopEntries.hpp"

namespace taffyton {
namespace {

// Lies past the end of any real table, which TableView takes to mean its last page.
constexpr int kLastPage = std::numeric_limits<int>::max();

TableView::Params buildingsTable(const ShopServices& shop, std::span<const BuildingConfig> catalogue,
                                 ShopPageParams params) {
    // The list is drawn up once, when the page is constructed, and the builder keeps its own copy.
    // Cells rebuilt while scrolling therefore show the same amounts and locks until a new page is
    // made.
    const std::vector<ShopEntry> entries =
        listShopEntries(shop.park, shop.castle, shop.experience, catalogue);
    return {.itemCount = entries.size(),
            .builder =
                [&cells = shop.cells, entries](std::size_t item, const qz::DragController& pager) {
                    return cells.newBuildingCell(entries[item], pager);
                },
            .initialFocus = params.initialFocus.value_or(kLastPage)};
}

// Sets no initial focus, so the themes open on page 0.
TableView::Params themesTable(const ShopCells& cells) {
    return {.itemCount = kThemes.size(),
            .builder = [&cells](std::size_t item, const qz::DragController& pager) {
                return cells.newThemeCell(kThemes[item], pager);
            }};
}

}  // namespace

TablePage::TablePage(qz::QZContentStack& stack, const ScreenKit& kit, Config config)
    : ShopPage(stack, kit, config.type, std::move(config.screenName)),
      title_(std::move(config.title)),
      tableView_(std::make_shared<TableView>(kit.rigs, kit.sounds, std::move(config.table))) {
    // Ties the table's start and stop to the page's; buildContent then just has to display it.
    gameObject_insert(*tableView_);
}

void TablePage::buildContent(engine::Group& content) {
    // The content's origin is in the middle of the screen's width and the table's is its left
    // edge, so at a width of 480 the table goes to -240.
    const double left = -context().screen.screenWidth / 2;
    content.insert(tableView_)->setPosition({left, -90});

    const auto goBack = [this] {
        context().audio.playSound(sounds().menu.buttonGeneric);
        dismiss();
    };
    addTitleBar(content, title_, -100)
        ->insert(
            newButton({.contents = buttonBuilder(context(), shopStyles().button.back), .onRelease = goBack}))
        ->setX(left + 30);
}

void TablePage::turnToTable(ShopPageType next, Params params) {
    // A request for this same page without a focus also replaces it, which draws up a fresh list.
    // With a focus of 2, say, the open table scrolls to its third page and nothing is rebuilt.
    if (next != type() || !params.initialFocus) return ShopPage::turnToTable(next, params);
    tableView_->scrollPages().controller().focusOnItem(*params.initialFocus);
}

// The table's pages are as wide as the screen: a new table takes the old one's place, on the same page.
void TablePage::layOutContent(engine::Group& content) {
    // The old table must still be in place here, since it supplies the page in view along with the
    // items and their builder.
    auto table = std::make_shared<TableView>(context(), sounds(), tableView_->paramsInView());
    // The old table is stopped before it is taken out. Removing the children clears the title bar
    // as well, and buildContent puts both back; it inserts whatever tableView_ holds, so the new
    // table must be assigned first.
    tableView_->gameObject_stop();
    gameObject_remove(*tableView_);
    content.removeChildren();
    tableView_ = std::move(table);
    gameObject_insert(*tableView_);
    buildContent(content);
}

ContentShopBuildings::ContentShopBuildings(qz::QZContentStack& stack, const ScreenKit& kit,
                                           const ShopServices& shop, Params params)
    : TablePage(stack, kit,
                {ShopPageType::Buildings, "Rides", "Shop - Building",
                 buildingsTable(shop, shop.catalog.shopBuildings(), params)}) {}

ContentShopStands::ContentShopStands(qz::QZContentStack& stack, const ScreenKit& kit,
                                     const ShopServices& shop, Params params)
    : TablePage(stack, kit,
                {ShopPageType::Stands, "Stands", "Shop - Stands",
                 buildingsTable(shop, shop.catalog.stands(), params)}) {}

ContentShopDecorations::ContentShopDecorations(qz::QZContentStack& stack, const ScreenKit& kit,
                                               const ShopServices& shop)
    : TablePage(stack, kit,
                {ShopPageType::Decorations, "Themes", "Shop - Decoration", themesTable(shop.cells)}) {}

}  // namespace taffyton
