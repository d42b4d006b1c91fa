#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Required.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

class QZOffer;
class QZShop;

/// Sent at the end of every update of an offer, with its id.
inline const Signal<void(const std::string& offerId)> kQZOfferUpdatedNotification{
    "kQZOfferUpdatedNotification"};

struct OfferDiscount {
    /// The game's own figure, handed back as it is.
    double value = 0;
    /// Sold in place of the offer's product while the discount lasts.
    ProductPtr product{};
    /// Hours from the start of a run.
    double duration = 0;
};

/// Compared by equality only.
using OfferVersion = std::variant<double, std::string>;

struct OfferConfig {
    using Predicate = std::function<bool(const QZOffer&)>;
    using Callback = std::function<void(QZOffer&)>;

    /// A new version makes the offer eligible again at once.
    OfferVersion version{};
    /// Hours of one run.
    double duration = 0;
    /// Hours after a run stopped before the same version may run again.
    Required<double> delay;
    /// All must hold for the offer to start and to go on running.
    std::vector<Predicate> conditions{};
    /// All must hold for the offer to start; a running offer does not ask them.
    std::vector<Predicate> triggers{};
    ProductPtr product{};
    std::optional<OfferDiscount> discount{};
    Callback onStart{};
    Callback onStop{};
    Callback onDidBuy{};
};

/// What an offer remembers between runs of the app.
struct OfferSave {
    std::optional<OfferVersion> lastVersionOffered{};
    /// Whole wall-clock seconds at which the last run stopped; a purchase does not set it.
    std::optional<double> lastTimeOffered{};
    /// The version of each purchase, oldest first.
    std::vector<OfferVersion> purchaseHistory{};
};

struct DiscountState {
    double value = 0;
    ProductPtr product{};
    bool active = false;
    /// Milliseconds left, or nothing once the discount is over.
    std::optional<double> remainingTime{};
};

/// A product put before the player for a stretch of wall-clock time, which runs on while the app is closed.
/// Its run is a clock of the manager's set under its id; a purchase of its product, known by its name, ends
/// the run. A wall clock set back never makes a run last longer than its duration, nor the wait after it
/// longer than its delay.
class QZOffer final : public GameObject {
public:
    struct Params {
        QZRealWorldClocks& clocks;
        QZShop& shop;
        TableStore& store;
        Location saveFile;
        std::string offerId;
        OfferConfig config;
        ClockSignal clockSignal;
    };

    QZOffer(const CoreContext& core, Params params);

    [[nodiscard]] const std::string& offerId() const { return offerId_; }
    [[nodiscard]] const OfferConfig& config() const { return config_; }
    [[nodiscard]] const OfferSave& saveData() const { return save_; }
    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] bool discountActive() const { return discountActive_; }
    /// Seconds from the last tick to the end of the run.
    [[nodiscard]] double remainingSeconds() const { return remainingSeconds_; }

    /// Re-evaluates the offer; `elapsedSeconds`, since the start of the run, comes only with a tick.
    void update(std::optional<double> elapsedSeconds = std::nullopt);
    void startOffer();
    void stopOffer();
    /// Buys the product on offer now, through the shop.
    void buy();

    [[nodiscard]] std::optional<DiscountState> getDiscount() const;
    [[nodiscard]] const ProductPtr& getProduct() const { return config_.product; }
    [[nodiscard]] const ProductPtr& getOfferedProduct() const;
    [[nodiscard]] const OfferVersion& getCurrentVersion() const { return config_.version; }
    [[nodiscard]] std::optional<OfferVersion> getLastVersionPurchased() const;

private:
    void onStart() override;
    void onTick(const ClockRecord& clock);
    void onDidBuy(const Product& product);
    void bringBackLastTimeOffered();
    void save();
    [[nodiscard]] double now() const;

    QZRealWorldClocks& clocks_;
    QZShop& shop_;
    TableStore& store_;
    Location saveFile_;
    std::string offerId_;
    OfferConfig config_;
    ClockSignal clockSignal_;
    OfferSave save_;
    bool active_ = false;
    bool discountActive_ = false;
    std::optional<double> discountRemainingTime_{};
    double remainingSeconds_ = 0;
};

}  // namespace qz
