/*
 * Declares the shop pages that consist of one table. TablePage does the work and seals the hooks
 * it overrides, so a concrete page supplies nothing but a Config through its constructor. Data
 * flows one way: the constructor fills the Config, and its table parameters become the TableView
 * that the page owns and rebuilds.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "taffyton/screens/shop/ShopPage.hpp"
#include "taffyton/screens/shop/ShopServices.hpp"
#include "taffyton/screens/shop/TableView.hpp"

namespace taffyton {

/// A page of the shop that lists things in a table, and goes back to the main menu.
class TablePage : public ShopPage {
public:
    // The table is replaced when the screen changes size, so ask again rather than keep the
    // reference.
    [[nodiscard]] TableView& tableView() const { return *tableView_; }
    void turnToTable(ShopPageType next, Params params) final;

protected:
    struct Config {
        ShopPageType type;
        std::string title;
        std::string screenName;
        TableView::Params table;
    };

    TablePage(qz::QZContentStack& stack, const ScreenKit& kit, Config config);

private:
    void buildContent(engine::Group& content) final;
    void layOutContent(engine::Group& content) final;
    // Uses replaceWith rather than turnTo, so the credits display is locked during the change.
    void onDismiss() final { replaceWith(ShopPageType::PreShop); }

    // Kept after construction because the title bar is built anew after each change of size.
    std::string title_;
    std::shared_ptr<TableView> tableView_;
};

/// The worker house and the rides.
class ContentShopBuildings final : public TablePage {
public:
    static constexpr std::string_view kPath = "Screens.ContentShop.ContentShopBuildings";

    // Without an initialFocus in `params` the table opens on its last page.
    ContentShopBuildings(qz::QZContentStack& stack, const ScreenKit& kit, const ShopServices& shop,
                         Params params);
};

class ContentShopStands final : public TablePage {
public:
    static constexpr std::string_view kPath = "Screens.ContentShop.ContentShopStands";

    ContentShopStands(qz::QZContentStack& stack, const ScreenKit& kit, const ShopServices& shop,
                      Params params);
};

/// The themes.
class ContentShopDecorations final : public TablePage {
public:
    static constexpr std::string_view kPath = "Screens.ContentShop.ContentShopDecorations";

    ContentShopDecorations(qz::QZContentStack& stack, const ScreenKit& kit, const ShopServices& shop);
};

}  // namespace taffyton
