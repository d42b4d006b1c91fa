#pragma once

#include <string>
#include <vector>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionUsageData.hpp"

namespace qz {

/// One rule: it follows its criteria's words on the interaction bus for as long as it lives.
class QZInteraction {
public:
    QZInteraction(std::string id, InteractionConfig config, UsageData usageData,
                  QZNotification& notificationCenter);
    QZInteraction(const QZInteraction&) = delete;
    QZInteraction& operator=(const QZInteraction&) = delete;

    [[nodiscard]] const std::string& id() const { return id_; }
    [[nodiscard]] UsageData& usageData() { return usageData_; }

    [[nodiscard]] bool criteriaAreMet() const;
    /// Without an action, `beforeAction` and `afterAction` do not run either.
    void performAction(const ServicesContext& services, const InteractionParams& params);
    void reset();

private:
    std::string id_;
    InteractionConfig config_;
    UsageData usageData_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace qz
