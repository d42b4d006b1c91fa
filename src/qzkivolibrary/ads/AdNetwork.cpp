/*
 * Default behaviour for an adapter, and the figures that rank it. An operation that the adapter
 * does not override ends in `refuse`, which throws with the network's name and the ad type, so a
 * type registered by mistake shows up at its first use. Weights and backfill priorities are kept
 * for a type and for a type on one screen, and every lookup goes from the narrower to the wider.
 */
#include "qzkivolibrary/ads/AdNetwork.hpp"

#include "qzkivolibrary/core/Assert.hpp"

namespace qz {

void AdNetwork::prepareInterstitial(const std::string&, PrepareCallback) {
    refuse(AdType::Interstitial);
}

void AdNetwork::displayInterstitial(const AdObjectPtr&, const std::string&) {
    refuse(AdType::Interstitial);
}

bool AdNetwork::validateCache(const AdObjectPtr&) {
    // No return value is needed, since `refuse` is declared noreturn.
    refuse(AdType::Interstitial);
}

void AdNetwork::prepareIncentivizedInterstitial(PrepareCallback) {
    refuse(AdType::IncentivizedInterstitial);
}

void AdNetwork::showIncentivizedInterstitial(const AdObjectPtr&, Answer) {
    refuse(AdType::IncentivizedInterstitial);
}

void AdNetwork::showBanner(engine::Vec2, std::optional<BannerAnchor>, Answer) {
    refuse(AdType::Banner);
}

void AdNetwork::hideBanner() {
    refuse(AdType::Banner);
}

void AdNetwork::prepareNative(const std::string&, PrepareCallback) {
    refuse(AdType::Native);
}

std::shared_ptr<engine::Node> AdNetwork::createNative(const AdObjectPtr&, const std::string&, const Json&) {
    refuse(AdType::Native);
}

void AdNetwork::showMoreGames() {
    refuse(AdType::MoreGames);
}

void AdNetwork::enableMoreGamesCache() {
    refuse(AdType::MoreGames);
}

void AdNetwork::refuse(AdType type) const {
    qz::fail("QZAds :: Error :: Network '{}' does not implement the type '{}'", name_, adTypeName(type));
}

void AdNetwork::addConfiguration(AdType type, const NetworkConfiguration& configuration) {
    base_[type] = configuration;
}

void AdNetwork::addExtraConfiguration(AdType type, const std::string& screen,
                                      const NetworkConfiguration& configuration) {
    perScreen_[{type, screen}] = configuration;
}

double AdNetwork::weight(AdType type, const std::string& screen) const {
    return getConfigurationField(type, screen, &NetworkConfiguration::weight);
}

double AdNetwork::backfillPriority(AdType type, const std::string& screen) const {
    return getConfigurationField(type, screen, &NetworkConfiguration::backfillPriority);
}

double AdNetwork::getConfigurationField(AdType type, const std::string& screen, Field field) const {
    // The fallback works field by field. If the type has weight 5 and priority 2 and the screen
    // sets just weight 0, the screen gets weight 0 and priority 2: a stored 0 counts as a value,
    // an empty field does not.
    if (const auto own = perScreen_.find({type, screen}); own != perScreen_.end() && own->second.*field) {
        return *(own->second.*field);
    }
    const auto base = base_.find(type);
    return base == base_.end() ? 0 : (base->second.*field).value_or(0);
}

}  // namespace qz
