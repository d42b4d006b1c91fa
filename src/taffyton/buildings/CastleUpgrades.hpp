#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.hpp"
#include "taffyton/config/Credits.hpp"

namespace qz {
class AnalyticsSink;
class QZCredits;
class QZNotification;
class QZProducts;
class QZShop;
}  // namespace qz

namespace taffyton {

class BuildingClock;
struct CastleUpgrade;
class Navigator;
class WorkerSupply;

/// The castle's level and the rule of its upgrades: what one costs, what claiming it writes, and what the
/// player and the rest of the game are told. The castle shows it; an upgrade that has been paid for is known
/// by the castle's clock alone.
class CastleUpgrades {
public:
    /// At `level` of `world`, to which the level credit is brought.
    CastleUpgrades(qz::QZCredits& credits, qz::QZProducts& products, qz::QZShop& shop,
                   qz::QZNotification& bus, const WorkerSupply& workers, Navigator& navigator,
                   qz::AnalyticsSink& analytics, BuildingClock& clock, int world, int level);
    CastleUpgrades(const CastleUpgrades&) = delete;
    CastleUpgrades& operator=(const CastleUpgrades&) = delete;

    [[nodiscard]] int world() const { return world_; }
    [[nodiscard]] int level() const { return level_; }
    /// The way to the next level; nothing at the highest.
    [[nodiscard]] const std::optional<CastleUpgrade>& upgrade() const;
    /// "Candy Castle lvl 3", the level that an upgrade leads to.
    [[nodiscard]] std::string nextName() const;

    /// Whether an upgrade could take a builder now.
    [[nodiscard]] bool hasFreeBuilder() const;

    /// Pays for the next level, unless the clock tells that it has been paid already, and then `start`s it
    /// while the price and the clock are saved together. Otherwise tells the player what is missing: a free
    /// builder, or the price. There must be a next level.
    void buy(const std::function<void()>& start);
    /// The upgrade is built and the player claims it: the castle is a level higher. Answers the experience
    /// that the new level is worth.
    Amount claim();
    /// What the player is told of the new level, a moment after the claim.
    void celebrate();

    /// During the claim, once the level is saved and the clock cleared, before anyone hears of it.
    engine::Event<void()> upgraded;

private:
    qz::QZCredits& credits_;
    qz::QZProducts& products_;
    qz::QZShop& shop_;
    qz::QZNotification& bus_;
    const WorkerSupply& workers_;
    Navigator& navigator_;
    qz::AnalyticsSink& analytics_;
    BuildingClock& clock_;
    int world_;
    int level_;
};

}  // namespace taffyton
