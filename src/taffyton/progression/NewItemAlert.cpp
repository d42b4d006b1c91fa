/*
 * Keeps the set of seen item ids and mirrors it in a file, so that the shop can badge what is new.
 * The constructor loads the set, and each later change rewrites the whole record. The reboot's
 * `kWillReboot` notice empties both.
 */
#include "taffyton/progression/NewItemAlert.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "qzkivolibrary/storage/TableStore.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/progression/ExperienceManager.hpp"

namespace taffyton {

NewItemAlert::NewItemAlert(qz::QZNotification& bus, qz::TableStore& store,
                           const ExperienceManager& experience, std::string_view fileName,
                           std::span<const BuildingConfig> items)
    : store_(store),
      experience_(experience),
      fileName_(fileName),
      items_(items),
      willReboot_(bus.registerListener(kWillReboot, *this, &NewItemAlert::forgetAll)) {
    store_.readEntries({fileName_}, [this](const std::string& id, const qz::Json& seen) {
        if (!seen.is_boolean()) throw qz::JsonError("it is neither true nor false");
        // An entry that is false counts as unseen.
        if (seen.get<bool>()) seen_.insert(id);
    });
}

bool NewItemAlert::check() const {
    // At level 3 an unseen item for level 4 raises the badge, one for level 5 does not.
    const int nextLevel = experience_.getAmounts().currentLevel + 1;
    return std::ranges::any_of(items_, [&](const BuildingConfig& item) {
        return item.unlockXPLevel <= nextLevel && !seen_.contains(item.id);
    });
}

bool NewItemAlert::markSeen(const BuildingConfig& item) {
    const bool isNew = seen_.emplace(item.id).second;
    if (isNew) save();
    return isNew;
}

void NewItemAlert::rearm(int level) {
    for (const BuildingConfig& item : items_) {
        // Spelt out as a `std::string` because `erase`, unlike `contains`, takes no other key type
        // before C++23.
        if (item.unlockXPLevel == level) seen_.erase(std::string(item.id));
    }
    save();
}

void NewItemAlert::forgetAll() {
    seen_.clear();
    save();
}

void NewItemAlert::save() {
    // Made an object from the start, or an empty set would be written as null.
    qz::Json record = qz::Json::object();
    for (const std::string& id : seen_) record[id] = true;
    store_.write(record, {fileName_});
}

}  // namespace taffyton
