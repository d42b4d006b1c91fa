/*
 * Reads the tuning values from the tag tables into typed members, and refuses overrides with
 * unknown keys. A list of Field records ties a table and key to the member that takes the value,
 * and Tuning::read walks it, letting each record store its own value. The refusal compares two
 * JSON trees and never looks at that list, so a new value needs both a record here and a shipped
 * default.
 */
#include "taffyton/config/Tuning.hpp"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"

namespace taffyton {
namespace {

// The member's type picks the accessor; a type other than these three stops the compilation at the
// static_assert.
template <class T>
T readField(const qz::TagsProxyTable& table, std::string_view key) {
    if constexpr (std::is_same_v<T, double>) {
        return table.number(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return table.string(key);
    } else {
        static_assert(std::is_same_v<T, std::vector<double>>);
        return table.numbers(key);
    }
}

struct Field {
    // Both views point at string literals, so they stay valid for as long as the program runs.
    std::string_view table;
    std::string_view key;
    // Hides the types of group and member, so that records for numbers, strings and lists fit in
    // one vector.
    std::function<void(const qz::TagsProxyTable& table, std::string_view key, Tuning& tuning)> read;
};

// `Group` is deduced from both pointers, so a mismatch such as &T::reboot with
// &FindTuning::rewardSC does not compile.
template <class Group, class T>
Field field(std::string_view table, std::string_view key, Group Tuning::*group, T Group::*member) {
    return {table, key,
            [group, member](const qz::TagsProxyTable& values, std::string_view name, Tuning& tuning) {
                (tuning.*group).*member = readField<T>(values, name);
            }};
}

/// Table by table, in the order of the shipped defaults.
std::vector<Field> fields() {
    using T = Tuning;
    // Key and member names may differ: "miniEventHCCounter" fills `finds.gemsEvery`.
    return {
        field("Gameplay", "expLevels", &T::gameplay, &GameplayTuning::expLevels),
        field("Gameplay", "hasteHCPerMin", &T::gameplay, &GameplayTuning::hasteHCPerMin),
        field("Gameplay", "minimumFractionForProductionCollection", &T::gameplay,
              &GameplayTuning::minimumFractionForProductionCollection),
        field("PartyBalloons", "spawnTimeInSeconds", &T::partyBalloons,
              &PartyBalloonsTuning::spawnTimeInSeconds),
        field("PartyBalloons", "maxLimit", &T::partyBalloons, &PartyBalloonsTuning::maxLimit),
        field("PartyBalloons", "rewardSC", &T::partyBalloons, &PartyBalloonsTuning::rewardSC),
        field("RebootUniverse", "HCBonus", &T::reboot, &RebootTuning::hcBonus),
        field("RebootUniverse", "SCProductionBonusFraction", &T::reboot,
              &RebootTuning::productionBonusFraction),
        field("FindEventConfig", "miniEventTimer", &T::finds, &FindTuning::timerInSeconds),
        field("FindEventConfig", "miniEventHCCounter", &T::finds, &FindTuning::gemsEvery),
        field("FindEventConfig", "miniEventRewardHC", &T::finds, &FindTuning::rewardHC),
        field("FindEventConfig", "miniEventRewardSC", &T::finds, &FindTuning::rewardSC),
        field("BreakEventConfig", "breakFrequencyInHours", &T::breaks, &BreakTuning::frequencyInHours),
        field("BreakEventConfig", "breakRewardInSC", &T::breaks, &BreakTuning::rewardInSC),
        field("kVideoOfferData", "kCoinsPerVideoOffer", &T::videoOffers,
              &VideoOfferTuning::coinsPerVideoOffer),
        field("kVideoOfferData", "kGemsPerVideoOffer", &T::videoOffers, &VideoOfferTuning::gemsPerVideoOffer),
        field("kVideoOfferData", "kMaxTimeForHurryInSeconds", &T::videoOffers,
              &VideoOfferTuning::maxTimeForHurryInSeconds),
        field("Menus", "rateButtonMessage", &T::menus, &MenusTuning::rateButtonMessage),
        field("LocalNotifications", "longTimeOutOfApp", &T::reminders, &RemindersTuning::longTimeOutOfApp),
    };
}

// Goes down the overrides and throws at the first key that `shipped` lacks at the same place.
void refuseUnread(const qz::Json& shipped, const qz::Json& overrides, const std::string& path) {
    for (const auto& entry : overrides.items()) {
        const std::string& key = entry.key();
        const qz::Json& value = entry.value();
        // Gives the error the full path: "maxLimit" inside "PartyBalloons" is reported as
        // "PartyBalloons.maxLimit".
        const std::string name = path.empty() ? key : fmt::format("{}.{}", path, key);
        const qz::Json* known = shipped.is_object() ? qz::findField(shipped, key) : nullptr;
        if (!known)
            throw qz::JsonError(fmt::format("the tuning sets '{}', which nothing in the game reads", name));
        // Goes deeper only where both sides are records. Types are not compared here, so a number
        // set over a shipped list passes.
        if (value.is_object() && known->is_object()) refuseUnread(*known, value, name);
    }
}

}  // namespace

Tuning Tuning::read(const qz::QZTagsManager& tags) {
    Tuning tuning;
    std::optional<qz::TagsProxyTable> table;
    std::string_view tableName;
    for (const Field& field : fields()) {
        // Fetches a table only when the name changes. As records of one table stand together, the
        // 19 records need 8 fetches; a scattered order would repeat some.
        if (!table || tableName != field.table) {
            table.emplace(tags.getTable(std::string(field.table)));
            tableName = field.table;
        }
        field.read(*table, field.key, tuning);
    }
    return tuning;
}

void refuseUnreadTuning(const qz::Json& shipped, const qz::Json& overrides) {
    refuseUnread(shipped, overrides, "");
}

}  // namespace taffyton
