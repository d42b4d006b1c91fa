#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/economy/Product.hpp"

namespace engine {
class Engine;
struct HttpResponse;
}  // namespace engine

namespace qz {

class QZProducts;
class QZShop;
class TableStore;

struct QZPromoConfig {
    /// The promotions document. Empty contacts nothing.
    std::string url{};
};

/// One promotion of the document, under its tag.
struct Promotion {
    ProductPtr product;
    std::string alertText{};
    /// Promotions that share an id share one show count.
    std::string id{};
    /// How often it may be shown; below 0, without limit.
    double limit = 1;
    std::string acceptButton = "Yes!";
    std::string refuseButton = "No, thanks.";
};

/// Downloads the promotions document at start and at every resume, offers the promotion tagged
/// "InitPromotion" a limited number of times, and buys the promoted product through the shop on a yes.
class QZPromo {
public:
    static constexpr std::string_view kFileName = "QZPromo.json";
    static constexpr std::string_view kInitPromotion = "InitPromotion";

    /// Without a configuration it does nothing.
    QZPromo(engine::Engine& engine, TableStore& store, QZProducts& products, QZShop& shop,
            std::optional<QZPromoConfig> config);

    /// Shows the promotion of that tag, if there is one and its limit allows.
    void displayPromo(std::string_view tag);

    [[nodiscard]] const std::map<std::string, Promotion, std::less<>>& promotions() const {
        return promotions_;
    }

private:
    void download();
    void onDocument(const engine::HttpResponse& response);
    void read(const std::string& tag, const Json& entry);
    [[nodiscard]] int showCount(const std::string& id);

    engine::Engine& engine_;
    TableStore& store_;
    QZProducts& products_;
    QZShop& shop_;
    std::optional<QZPromoConfig> config_;
    std::map<std::string, Promotion, std::less<>> promotions_;
    engine::Handle request_;
    engine::Handle resumed_;
    engine::Handle alert_;
};

}  // namespace qz
