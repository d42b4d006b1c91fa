#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>

#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {
class TableStore;
}

namespace taffyton {

struct BuildingConfig;
class ExperienceManager;

/// Remembers which items of one page of the shop the player has seen. A reboot forgets them all.
class NewItemAlert {
public:
    static constexpr std::string_view kBuildingsFile = "alreadyseenbuildings.json";
    static constexpr std::string_view kStandsFile = "alreadyseenstands.json";

    NewItemAlert(qz::QZNotification& bus, qz::TableStore& store, const ExperienceManager& experience,
                 std::string_view fileName, std::span<const BuildingConfig> items);

    /// Whether the page deserves a badge: an item that is unlocked, or will be at the next level, is unseen.
    [[nodiscard]] bool check() const;
    /// Answers whether this is the first time.
    bool markSeen(const BuildingConfig& item);
    /// Makes the items that `level` unlocks new again.
    void rearm(int level);

private:
    void forgetAll();
    void save();

    qz::TableStore& store_;
    const ExperienceManager& experience_;
    std::string fileName_;
    std::span<const BuildingConfig> items_;
    std::set<std::string, std::less<>> seen_;
    qz::Subscription willReboot_;
};

}  // namespace taffyton
