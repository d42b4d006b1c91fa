/*
 * Ties a set of criteria to usage data and an action. Words on the bus change the data through
 * each criterion's update, and criteriaAreMet reads it. performAction does not check the criteria
 * itself, nor does it reset them.
 */
#include "qzkivolibrary/services/interaction/QZInteraction.hpp"

#include <algorithm>
#include <utility>

namespace qz {

QZInteraction::QZInteraction(std::string id, InteractionConfig config, UsageData usageData,
                             QZNotification& notificationCenter)
    : id_(std::move(id)), config_(std::move(config)), usageData_(usageData) {
    for (const auto& entry : config_.criteria) {
        if (!entry.second.update) continue;
        // The listener refers to the entry inside config_, not the moved-from parameter, so
        // config_.criteria must not be altered while subscribed.
        subscriptions_.push_back(notificationCenter.registerListener(
            InteractionSignal{entry.first}, *this, [this, &entry](const InteractionArgument& argument) {
                entry.second.update(usageData_, entry.first, argument);
            }));
    }
}

bool QZInteraction::criteriaAreMet() const {
    return std::ranges::all_of(config_.criteria, [this](const auto& entry) {
        const auto& [word, criterion] = entry;
        // A criterion without a condition counts as met, and so does an empty set of criteria.
        return !criterion.condition || criterion.condition(usageData_, word, criterion.target);
    });
}

void QZInteraction::performAction(const ServicesContext& services, const InteractionParams& params) {
    if (!config_.action) return;
    if (config_.beforeAction) config_.beforeAction(*this);
    config_.action(services, params);
    if (config_.afterAction) config_.afterAction(*this);
}

void QZInteraction::reset() {
    for (const auto& [word, criterion] : config_.criteria) {
        if (criterion.reset) criterion.reset(usageData_, word);
    }
}

}  // namespace qz
