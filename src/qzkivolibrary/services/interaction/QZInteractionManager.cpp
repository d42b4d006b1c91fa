#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"

#include <utility>

#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/interaction/QZInteraction.hpp"

namespace qz {

QZInteractionManager::QZInteractionManager(const ServicesContext& services, TableStore& store,
                                           const QZInteractionConfig& config)
    : services_(services),
      usageData_(services, store),
      notificationCenter_(services.errors, services.configQZ) {
    for (const auto& [id, interaction] : config.interactions) addInteraction(id, interaction);
}

bool QZInteractionManager::perform(std::string_view id, const InteractionParams& params) {
    const auto interaction = find(id);
    if (!interaction || !interaction->criteriaAreMet()) return false;
    interaction->performAction(services_, params);
    return true;
}

void QZInteractionManager::reset(std::string_view id) {
    if (const auto interaction = find(id)) interaction->reset();
}

void QZInteractionManager::addInteraction(const std::string& id, InteractionConfig config) {
    interactions_[id] =
        std::make_shared<QZInteraction>(id, std::move(config), usageData_.of(id), notificationCenter_);
}

void QZInteractionManager::notify(const InteractionSignal& signal, const InteractionArgument& argument) {
    notificationCenter_.notify(signal, argument);
}

std::shared_ptr<QZInteraction> QZInteractionManager::find(std::string_view id) const {
    if (const auto entry = interactions_.find(id); entry != interactions_.end()) return entry->second;
    qz::print("QZInteractionManager :: WARNING :: no such interaction \"{}\".", id);
    return nullptr;
}

}  // namespace qz
