#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionUsageData.hpp"

namespace qz {

/// Decides when the app may interrupt the player with a prompt. The prompts post the player's answers on its
/// own bus, where the interactions keep count of them.
class QZInteractionManager {
public:
    QZInteractionManager(const ServicesContext& services, TableStore& store,
                         const QZInteractionConfig& config);

    /// Runs the interaction's action if all its criteria hold, and answers whether they did.
    bool perform(std::string_view id, const InteractionParams& params = {});
    void reset(std::string_view id);
    /// Replaces any of that id, and carries on with its usage data.
    void addInteraction(const std::string& id, InteractionConfig config);

    [[nodiscard]] QZNotification& notificationCenter() { return notificationCenter_; }
    void notify(const InteractionSignal& signal, const InteractionArgument& argument = {});

private:
    /// Null, with a warning, when there is none.
    [[nodiscard]] std::shared_ptr<QZInteraction> find(std::string_view id) const;

    const ServicesContext& services_;
    QZInteractionUsageData usageData_;
    QZNotification notificationCenter_;
    std::map<std::string, std::shared_ptr<QZInteraction>, std::less<>> interactions_;
};

}  // namespace qz
