/*
 * Builds one clock set and one offer for each id of the priority list, and stops them all together
 * at the end. The offers share the clocks, the shop and the store by reference. The constructor
 * starts the clocks first, then each offer, and updates the clocks last, so that this update finds
 * the offers already started.
 */
#include "qzkivolibrary/economy/QZOffersManager.hpp"

#include <stdexcept>
#include <utility>

namespace qz {

QZOffersManager::QZOffersManager(const CoreContext& core, TableStore& store, QZShop& shop,
                                 OffersConfig config)
    : config_(std::move(config)) {
    if (config_.clock.notificationsPrefix.empty()) {
        throw std::invalid_argument("ERROR : QZOffersManager : new - the clock needs a notificationsPrefix");
    }
    clocks_ = std::make_shared<QZRealWorldClocks>(core, store, config_.clock);
    clocks_->gameObject_start();
    const ClockSignal clockSignal(config_.clock.notificationsPrefix);
    for (const std::string& id : config_.offersPriority) {
        const auto configured = config_.offersConfig.find(id);
        if (configured == config_.offersConfig.end()) {
            throw std::invalid_argument("ERROR : QZOffersManager : new - no configuration for the offer " +
                                        id);
        }
        auto offer = std::make_shared<QZOffer>(core, QZOffer::Params{*clocks_, shop, store, config_.saveFile,
                                                                     id, configured->second, clockSignal});
        offer->gameObject_start();
        offers_.emplace(id, std::move(offer));
    }
    // Every run still under way is heard now; one that ran out meanwhile stops.
    clocks_->update();
}

// An offer holds a plain reference to the clock set, so the offers stop while the clocks still
// run. As offers_ is declared after clocks_, it is also destroyed first.
QZOffersManager::~QZOffersManager() {
    for (auto& [id, offer] : offers_) offer->gameObject_stop();
    clocks_->gameObject_stop();
}

QZOffer& QZOffersManager::offer(std::string_view id) const {
    const auto found = offers_.find(id);
    if (found == offers_.end())
        throw std::out_of_range("ERROR : QZOffersManager : no offer " + std::string(id));
    return *found->second;
}

// Each offer is updated before its state is read. With priorities a, b, c and b inactive, the
// answer is a, c. The pointers stay owned by the manager and must not outlive it.
std::vector<QZOffer*> QZOffersManager::checkForActiveOffers() {
    std::vector<QZOffer*> active;
    for (const std::string& id : config_.offersPriority) {
        QZOffer& offer = *offers_.at(id);
        offer.update();
        if (offer.active()) active.push_back(&offer);
    }
    return active;
}

}  // namespace qz
