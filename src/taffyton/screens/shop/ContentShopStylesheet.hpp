/*
 * Groups the shop's image, text and button styles in one plain structure, reached through
 * shopStyles, so that its screens share the same look.
 */
#pragma once

#include <string_view>

#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace taffyton {

/// The styles of the shop's hub, pages, table and cells.
struct ContentShopStylesheet {
    static constexpr std::string_view kResourcesFolder = "assets/ContentShop/";

    qz::SheetPaths decorationsSheet;

    struct {
        qz::ImageStyle background, counter, titleBar, holderBase, holderTop, check, coin, gem, notification;
        // Keyed by whether the marker is on.
        qz::StateImageStyle<bool> pageMarker;
    } image;

    struct {
        qz::TextStyle header, buttonLabels, upgradeLabel, cellTile, cellDescription, cellBuiltText,
            cellDecorationsDescription, cellRequiresText, cellLevelNumber, priceCredit, moreGames;
    } text;

    struct {
        qz::ImageStyle close, back, buildings, stands, decorations, offerUpgrade, moreGames, locked, green,
            purple, arrow;
    } button;

    /// The picture of coins or of gems.
    [[nodiscard]] const qz::ImageStyle& iconOf(std::string_view credit) const;
};

// The same object at every call; its styles may be held by reference.
[[nodiscard]] const ContentShopStylesheet& shopStyles();

}  // namespace taffyton
