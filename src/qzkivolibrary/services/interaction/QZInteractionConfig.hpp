#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "qzkivolibrary/services/interaction/InteractionSignals.hpp"

namespace qz {

class QZContentStack;
class QZInteraction;
class UsageData;
struct ServicesContext;

/// What one word of the interaction bus does to an interaction's usage data, and what that data must satisfy.
/// The usual operations are in QZInteractionCommonActions.hpp; each may be left out.
struct Criterion {
    using Target = std::variant<std::monostate, bool, double>;
    using Update = std::function<void(UsageData&, const std::string& word, const InteractionArgument&)>;
    using Condition = std::function<bool(const UsageData&, const std::string& word, const Target&)>;
    using Reset = std::function<void(UsageData&, const std::string& word)>;

    Target target{};
    Update update{};
    Condition condition{};
    Reset reset{};
};

/// What the caller of `perform` hands to the action.
struct InteractionParams {
    QZContentStack* contentStack = nullptr;
};

using InteractionAction = std::function<void(const ServicesContext&, const InteractionParams&)>;

/// A rule for when the player may be interrupted:
///
///     using namespace qz::commonActions;
///     {.criteria = {{"refusedRating", {false, update::flagVersion, condition::flagOnCurrentVersion}},
///                   {"displayedRateDialogue", {days, update::value, condition::timeDiffInDays}}},
///      .action = qz::rateDialogueAction({.rateAlert = texts})}
struct InteractionConfig {
    /// By the word that each follows.
    std::map<std::string, Criterion> criteria{};
    InteractionAction action{};
    std::function<void(QZInteraction&)> beforeAction{};
    std::function<void(QZInteraction&)> afterAction{};
};

struct QZInteractionConfig {
    std::map<std::string, InteractionConfig> interactions{};
};

}  // namespace qz
