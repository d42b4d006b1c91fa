#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qzkivolibrary/economy/QZOffer.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

struct CoreContext;
class QZShop;

struct OffersConfig {
    /// Highest priority first; only these offers are made.
    std::vector<std::string> offersPriority{};
    /// One for each id of `offersPriority`.
    std::map<std::string, OfferConfig, std::less<>> offersConfig{};
    /// `notificationsPrefix` is required.
    ClockSetConfig clock{};
    Location saveFile{};
};

/// The timed offers of a game: one clock set, and an offer for each configured id. Runs that ended while the
/// app was closed are stopped as it is made.
class QZOffersManager {
public:
    /// Throws `std::invalid_argument` for a configuration without a clock prefix or an offer without a
    /// configuration.
    QZOffersManager(const CoreContext& core, TableStore& store, QZShop& shop, OffersConfig config);
    QZOffersManager(const QZOffersManager&) = delete;
    QZOffersManager& operator=(const QZOffersManager&) = delete;
    ~QZOffersManager();

    [[nodiscard]] QZOffer& offer(std::string_view id) const;
    [[nodiscard]] QZRealWorldClocks& realWorldClocks() const { return *clocks_; }

    /// Updates each offer, which may start or stop it, and answers those that are active, by priority.
    std::vector<QZOffer*> checkForActiveOffers();

private:
    OffersConfig config_;
    std::shared_ptr<QZRealWorldClocks> clocks_;
    std::map<std::string, std::shared_ptr<QZOffer>, std::less<>> offers_;
};

}  // namespace qz
