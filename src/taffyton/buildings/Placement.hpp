#pragma once

#include <functional>
#include <string>

#include "taffyton/config/Credits.hpp"

namespace qz {
class QZCredits;
class QZNotification;
class QZProducts;
class QZShop;
}  // namespace qz

namespace taffyton {

class Building;
class Navigator;
class WorkerSupply;

/// The sale of a building that the player is placing: what its accept and decline buttons do.
class Placement {
public:
    enum class Obstacle { None, TakenTiles, NoWorkers };

    struct Terms {
        std::string productName;
        Amount price;
        bool needsWorker = false;
        /// Writes what is bought, and nothing else: the price is written straight after it.
        std::function<void()> keep;
        /// Sets up what was bought, once it is paid.
        std::function<void()> onBought;
    };

    /// For the `building` that offers itself, of which it is a member.
    Placement(Building& building, qz::QZNotification& bus, const WorkerSupply& workers, Navigator& navigator,
              qz::QZCredits& credits, qz::QZProducts& products, qz::QZShop& shop, Terms terms);

    /// Why it cannot be built now. The price is no obstacle until the player accepts.
    [[nodiscard]] Obstacle obstacle() const;
    /// Buys it, or else tells the player why not.
    void accept();
    /// Takes it off the grid.
    void decline();
    /// Once the player has tried to pay, only the decline button gives the building up.
    [[nodiscard]] bool hasTriedToPay() const { return hasTriedToPay_; }

private:
    Building& building_;
    qz::QZNotification& bus_;
    const WorkerSupply& workers_;
    Navigator& navigator_;
    qz::QZCredits& credits_;
    qz::QZProducts& products_;
    qz::QZShop& shop_;
    Terms terms_;
    bool hasTriedToPay_ = false;
};

}  // namespace taffyton
