#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/economy/ProductCatalogue.hpp"
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"

namespace qz {

class QZCredits;
class TableStore;

/// The product catalogue, and the bookkeeping of any product, in the catalogue or not: it moves the credits
/// and counts purchases and sales by name. It checks nothing and tells nobody; that is `QZShop`.
class QZProducts final : public SellingCatalogue {
public:
    static constexpr std::string_view kFileName = "QZProductsFile.json";

    QZProducts(engine::Engine& engine, TableStore& store, QZCredits& credits,
               std::optional<QZProductsConfig> config);
    QZProducts(const QZProducts&) = delete;
    QZProducts& operator=(const QZProducts&) = delete;
    ~QZProducts() override;

    /// The same record every time, or null for a name that is not in the catalogue.
    [[nodiscard]] ProductPtr getProduct(std::string_view name) const;
    /// Replaces a product of the same name. The catalogue is not saved.
    void addNewProduct(ProductPtr product);

    /// Whether the player still holds what the product grants.
    [[nodiscard]] bool hasPurchasedCredits(const Product& product) const override;
    [[nodiscard]] bool hasExtraCredits(const Product& product) const override;

    void buyProduct(const Product& product) override;
    /// The player keeps the extra credits.
    void sellProduct(const Product& product) override;
    /// Counts as a sale.
    void refundProduct(const Product& product) override;

    [[nodiscard]] int getPurchaseCount(const Product& product) const override;
    void resetPurchaseCount(const Product& product) override;

private:
    struct Counts {
        int purchaseCount = 0;
        int sellingCount = 0;
    };

    void takeBack(const Product& product, std::span<const CreditEntry> extras);
    void saveCounts();

    TableStore& store_;
    bool configured_;
    std::map<std::string, ProductPtr, std::less<>> catalogue_;
    std::map<std::string, Counts> counts_;
    // as they were read: the fields of a later version are written back as they were
    std::unique_ptr<Json> stored_;
    SaveOnLeaving saveOnLeaving_;
};

}  // namespace qz
