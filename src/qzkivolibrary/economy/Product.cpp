/*
 * Looks up quantities in a product's credit lists; the first entry of a name counts, and later
 * ones are not added to it.
 */
#include "qzkivolibrary/economy/Product.hpp"

#include <algorithm>

namespace qz {
namespace {

std::optional<double> firstQuantity(std::span<const CreditEntry> entries, std::string_view credit) {
    const auto entry = std::ranges::find(entries, credit, &CreditEntry::name);
    if (entry == entries.end()) return std::nullopt;
    return entry->quantity;
}

}  // namespace

// The span views the product's own list, so it must not outlive the product or a change of that
// list.
std::span<const CreditEntry> Product::charges() const {
    if (!chargeCredits) return {};
    return *chargeCredits;
}

std::optional<double> Product::quantityChargeCredit(std::string_view credit) const {
    return firstQuantity(charges(), credit);
}

double Product::chargedCreditsOfType(std::string_view credit) const {
    return quantityChargeCredit(credit).value_or(0);
}

// An entry of quantity 0 still ends the search: the extra credits count only when the purchase
// list lacks the name.
double Product::purchasedCreditsOfType(std::string_view credit) const {
    return firstQuantity(purchaseCredits, credit).value_or(firstQuantity(extraCredits, credit).value_or(0));
}

}  // namespace qz
