#pragma once

#include <functional>
#include <map>
#include <string>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"

namespace qz {

class QZTagsManager;

/// What an action that is named by its path is defined as, with `QZRequire::define`.
using ActionModule = std::function<void(const ServicesContext&, const Json& params, QZContentStack* stack)>;

/// Operations by the names that a description gives them.
struct NamedActions {
    std::map<std::string, Criterion::Update> update{};
    std::map<std::string, Criterion::Condition> condition{};
};

namespace QZInteractionGTMParser {

/// Builds interactions from data. `gtmMacros` maps each id to its description, or to any other value for the
/// remote table of that name:
///
///     {"criteria": {"won": {"update": "incremental", "condition": "greater", "target": 3}},
///      "action": {"config": "qzkivolibrary.QZRateAction", "params": {}}}
///
/// Names are looked up in `actions`, then among the common ones; an unknown one is left out.
[[nodiscard]] QZInteractionConfig newInteractionsConfig(const QZTagsManager& tags, const Json& gtmMacros,
                                                        const NamedActions& actions = {});

}  // namespace QZInteractionGTMParser
}  // namespace qz
