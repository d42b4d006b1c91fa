/*
 * Fetches a JSON document of promotions when constructed with a configuration and again on each
 * resume, keeps the usable entries by tag, then tries to show the one tagged `kInitPromotion`.
 * Each showing is counted in `kFileName` under the promotion's id, and that count is held against
 * the promotion's limit. Accepting the alert hands the product to the shop.
 */
#include "qzkivolibrary/services/backend/QZPromo.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

// A missing field gives an empty list, and an entry without a quantity counts as 1.
CreditList creditsIn(const Json& product, std::string_view field) {
    CreditList credits;
    const Json* list = findField(product, field);
    if (list == nullptr) return credits;
    for (const Json& entry : asList(*list)) {
        credits.push_back({.name = requiredField<std::string>(entry, "name"),
                           .quantity = optionalField<double>(entry, "quantity").value_or(1)});
    }
    return credits;
}

/// A product written into the document itself, with the fields of a catalogue product.
Product inlineProduct(const Json& record) {
    Product product{.name = requiredField<std::string>(record, "name"),
                    .purchaseCredits = creditsIn(record, "purchaseCredits"),
                    .consumable = optionalField<bool>(record, "consumable").value_or(false)};
    // Without the field, `chargeCredits` stays as `Product` initialises it.
    if (findField(record, "chargeCredits") != nullptr)
        product.chargeCredits = creditsIn(record, "chargeCredits");
    return product;
}

}  // namespace

QZPromo::QZPromo(engine::Engine& engine, TableStore& store, QZProducts& products, QZShop& shop,
                 std::optional<QZPromoConfig> config)
    : engine_(engine), store_(store), products_(products), shop_(shop), config_(std::move(config)) {
    // Returning here leaves `promotions_` empty, so `displayPromo` finds nothing, and `download`
    // is never reached without a `config_` to read.
    if (!config_) return;
    resumed_ = engine_.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Resume) download();
    });
    download();
}

void QZPromo::download() {
    request_ = engine_.http.request({.url = config_->url},
                                    [this](const engine::HttpResponse& response) { onDocument(response); });
}

void QZPromo::onDocument(const engine::HttpResponse& response) {
    // An error page is no document, whatever its body says.
    if (!response.succeeded() || response.body.empty()) return;
    // A document is merged into what earlier ones left: a tag it repeats is replaced, a tag it
    // lacks stays.
    if (const auto document = tryDecodeJson(response.body); document && document->is_object()) {
        for (const auto& [tag, entry] : document->items()) read(tag, entry);
    } else {
        print("WARNING : QZPromo : the promotions document is not a JSON object");
    }
    // This runs even after a malformed document, when a promotion from an earlier download may
    // still be shown.
    displayPromo(kInitPromotion);
}

/// An entry that cannot be offered whole is left out, so that no alert sells what the shop cannot.
void QZPromo::read(const std::string& tag, const Json& entry) {
    try {
        Promotion promotion;
        const Json* id = findField(entry, "id");
        if (id == nullptr) throw JsonError("it has no id");
        // An id that is not a string becomes its JSON text, so 7 and "7" share one show count.
        promotion.id = id->is_string() ? id->get<std::string>() : encodeJson(*id);

        const Json* product = findField(entry, "product");
        if (product == nullptr) throw JsonError("it names no product");
        if (product->is_string()) {
            promotion.product = products_.getProduct(product->get<std::string>());
            if (!promotion.product)
                throw JsonError("the catalogue has no product " + product->get<std::string>());
        } else {
            promotion.product = std::make_shared<Product>(inlineProduct(asRecord(*product)));
            products_.addNewProduct(promotion.product);
        }
        promotion.alertText = optionalField<std::string>(entry, "alertText").value_or("");
        promotion.limit = optionalField<double>(entry, "limit").value_or(promotion.limit);
        promotion.acceptButton =
            optionalField<std::string>(entry, "acceptButton").value_or(promotion.acceptButton);
        promotion.refuseButton =
            optionalField<std::string>(entry, "refuseButton").value_or(promotion.refuseButton);
        // Reached once the whole entry has been read, so a rejected entry leaves an earlier
        // promotion of the same tag in place.
        promotions_.insert_or_assign(tag, std::move(promotion));
    } catch (const JsonError& error) {
        print("WARNING : QZPromo : skipping the promotion '{}': {}", tag, error.what());
    }
}

void QZPromo::displayPromo(std::string_view tag) {
    const auto found = promotions_.find(tag);
    if (found == promotions_.end()) return;
    const Promotion& promotion = found->second;
    const int count = showCount(promotion.id);
    // With the default limit of 1, a count of 0 lets the promotion through and a count of 1 stops
    // it. A limit of 0 never shows it.
    if (promotion.limit >= 0 && count >= promotion.limit) return;

    // The whole file is read and written back so that the counts of other ids survive. The write
    // comes before the alert, so a showing counts whatever the answer.
    Json counts = store_.read({std::string(kFileName)}).value_or(Json::object());
    if (!counts.is_object()) counts = Json::object();
    counts[promotion.id] = {{"showCount", count + 1}};
    store_.write(counts, {std::string(kFileName)});

    // Button 1 is the accept button by its place in the list; an answer without an index buys
    // nothing. The product is captured by value, so a document arriving while the alert is open
    // does not change what is bought.
    alert_ = engine_.alerts.show({.title = "Special Offer",
                                  .message = promotion.alertText,
                                  .buttons = {promotion.refuseButton, promotion.acceptButton}},
                                 [this, product = promotion.product](std::optional<std::size_t> button) {
                                     if (button == 1) shop_.buy(product);
                                 });
}

// A missing file, entry or count reads as 0, as if the promotion had not been shown yet.
int QZPromo::showCount(const std::string& id) {
    const auto counts = store_.read({std::string(kFileName)});
    if (!counts) return 0;
    const Json* entry = findField(*counts, id);
    if (entry == nullptr) return 0;
    const Json* count = findField(*entry, "showCount");
    return count == nullptr ? 0 : jsonAs<int>(*count).value_or(0);
}

}  // namespace qz
