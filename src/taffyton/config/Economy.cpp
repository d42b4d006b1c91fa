/*
 * Builds two tables from the tuning data: what a new player owns and what the catalogue sells.
 * They are tied together by credit names, since a product pays out and charges credits that the
 * first table gives a balance. Both walk the same list of themes, so a theme added there gets a
 * balance and a product at once, but it also needs a price in the tuning table under its cost
 * field.
 */
#include "taffyton/config/Economy.hpp"

#include <string>

#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/Themes.hpp"

namespace taffyton {
namespace {

// A credit list with a single entry, which is all that these products need on either side.
qz::CreditList only(std::string_view credit, double quantity) {
    return {{std::string(credit), quantity}};
}

}  // namespace

qz::QZCreditsConfig startingCredits(const qz::QZTagsManager& tags) {
    const qz::TagsProxyTable tuned = tags.getTable("StartingCredits");
    qz::QZCreditsConfig balances;
    balances.emplace(kCreditSoftCurrency, tuned.number("SC"));
    balances.emplace(kCreditHardCurrency, tuned.number("HC"));
    balances.emplace(kCreditPaintBucket, tuned.number("paintBuckets"));
    balances.emplace(kCreditVideoOffer, 3);
    balances.emplace(kCreditNoAds, 0);
    // The castle's level is kept as a credit and counts from 1, so unlike the other counters here
    // it does not begin at 0.
    balances.emplace(kCentralBuildingLevel, 1);
    balances.emplace(kAmountReboots, 0);
    // Every credit that is kept is configured, so that a name that is not is known for damage.
    for (const Theme& theme : kThemes) balances.emplace(theme.credit, 0);
    return balances;
}

qz::QZProductsConfig productCatalogue(const qz::QZTagsManager& tags) {
    const qz::TagsProxyTable themeCosts = tags.getTable("DecorationHCCost");
    const qz::TagsProxyTable paint = tags.getTable("Paint");
    qz::QZProductsConfig products;
    products.emplace(kProductPaintBucketPack,
                     qz::Product{.purchaseCredits = only(kCreditPaintBucket, paint.number("bucketsPerPack")),
                                 .chargeCredits = only(kCreditHardCurrency, paint.number("HCPerBucketPack")),
                                 .consumable = true});
    // The charge is an empty list, so this pack costs no credits; its bucket count is tuned apart
    // from that of the pack sold for gems.
    products.emplace(kProductPaintBucketVideoOfferPack,
                     qz::Product{.purchaseCredits = only(kCreditPaintBucket, paint.number("bucketsPerVideo")),
                                 .chargeCredits = qz::CreditList{},
                                 .consumable = true,
                                 .disableAnalytics = true});
    for (const Theme& theme : kThemes) {
        products.emplace(
            theme.product,
            qz::Product{.purchaseCredits = only(theme.credit, 10),
                        .chargeCredits = only(kCreditHardCurrency, themeCosts.number(theme.costField))});
    }
    return products;
}

}  // namespace taffyton
