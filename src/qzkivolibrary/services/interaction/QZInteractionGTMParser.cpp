#include "qzkivolibrary/services/interaction/QZInteractionGTMParser.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZNonStandardTableUtil.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionCommonActions.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {
namespace {

NamedActions withCommonActions(NamedActions actions) {
    using namespace commonActions;
    actions.update.insert({{"incremental", update::incremental},
                           {"flag", update::flag},
                           {"flagVersion", update::flagVersion},
                           {"value", update::value},
                           {"timestamp", update::timestamp}});
    actions.condition.insert({{"equals", condition::equals},
                              {"greater", condition::greater},
                              {"flag", condition::flag},
                              {"flagVersion", condition::flagVersion},
                              {"flagOnCurrentVersion", condition::flagOnCurrentVersion},
                              {"multiple", condition::multiple},
                              {"timeDiffInDays", condition::timeDiffInDays},
                              {"timeDiffInSeconds", condition::timeDiffInSeconds},
                              {"versionUpdate", condition::versionUpdate}});
    return actions;
}

template <class Operation>
Operation named(const std::map<std::string, Operation>& operations, const Json* name) {
    const auto found =
        name && name->is_string() ? operations.find(name->get<std::string>()) : operations.end();
    return found == operations.end() ? Operation{} : found->second;
}

Criterion::Target parseTarget(const Json* target) {
    if (target && target->is_boolean()) return target->get<bool>();
    if (target && target->is_number()) return target->get<double>();
    return {};
}

InteractionAction parseAction(const Json& action) {
    return [path = requiredField<std::string>(action, "config"), params = recordField(action, "params")](
               const ServicesContext& services, const InteractionParams& caller) {
        if (const auto module = services.modules.require<ActionModule>(path)) {
            (*module)(services, params, caller.contentStack);
            return;
        }
        check(caller.contentStack != nullptr, "ERROR : QZInteraction : performAction - no module {}", path);
        caller.contentStack->pushContentAndStart(path);
    };
}

InteractionConfig parseInteraction(const Json& description, const NamedActions& actions) {
    InteractionConfig config;
    for (const auto& [word, criterion] : recordField(description, "criteria").items()) {
        config.criteria[word] = {.target = parseTarget(findField(criterion, "target")),
                                 .update = named(actions.update, findField(criterion, "update")),
                                 .condition = named(actions.condition, findField(criterion, "condition"))};
    }
    if (const Json* action = findField(description, "action")) config.action = parseAction(*action);
    return config;
}

Json remoteDescription(const QZTagsManager& tags, const std::string& id) {
    const TagsProxyTable table = tags.getTable(id);
    return generalTableCopy(table);
}

}  // namespace

QZInteractionConfig QZInteractionGTMParser::newInteractionsConfig(const QZTagsManager& tags,
                                                                  const Json& gtmMacros,
                                                                  const NamedActions& actions) {
    const NamedActions known = withCommonActions(actions);
    QZInteractionConfig config;
    for (const auto& [id, macro] : asRecord(gtmMacros).items()) {
        config.interactions[id] =
            parseInteraction(isTable(macro) ? macro : remoteDescription(tags, id), known);
    }
    return config;
}

}  // namespace qz
