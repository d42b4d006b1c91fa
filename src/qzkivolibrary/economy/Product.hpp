#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct CreditEntry {
    std::string name;
    double quantity = 1;
};

using CreditList = std::vector<CreditEntry>;

/// Something that is bought with credits. What depends on the player's balances is asked of `QZProducts`.
struct Product {
    /// Purchases are counted under it.
    std::string name{};
    /// Granted by a purchase; taken back by a sale or a refund.
    CreditList purchaseCredits{};
    /// Granted by a purchase; taken back only by a refund.
    CreditList extraCredits{};
    /// Absent: it cannot be bought with credits. An empty `CreditList{}`: it is free.
    std::optional<CreditList> chargeCredits{};
    /// Whether it can be bought more than once.
    bool consumable = false;
    /// The shop sends no product hit for it.
    bool disableAnalytics = false;

    [[nodiscard]] bool productIsCreditPurchaseable() const { return chargeCredits.has_value(); }
    /// The charge list, which is empty when there is none.
    [[nodiscard]] std::span<const CreditEntry> charges() const;
    /// The first charge in that credit.
    [[nodiscard]] std::optional<double> quantityChargeCredit(std::string_view credit) const;
    [[nodiscard]] double chargedCreditsOfType(std::string_view credit) const;
    /// The first purchase entry of that credit, else the first extra one, else 0.
    [[nodiscard]] double purchasedCreditsOfType(std::string_view credit) const;
};

/// Products are told apart by identity.
using ProductPtr = std::shared_ptr<Product>;

/// The catalogue, by name. A product's own `name` is set from its key.
using QZProductsConfig = std::map<std::string, Product, std::less<>>;

}  // namespace qz
