#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/Hold.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/economy/QZCreditsConfig.hpp"
#include "qzkivolibrary/storage/Save.hpp"
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"

namespace qz {

struct CoreContext;
class TableStore;

struct CreditChange {
    std::string name;
    double previousValue = 0;
    double newValue = 0;
    /// False when the caller deferred the save.
    bool saved = false;
};

/// Followed by the credit's name. Posted after the save.
inline const Signal<void(const CreditChange&)> kCreditsChanged{"QZCredits", "creditsChanged"};

/// The player's named balances. They have no bounds, and a name without an entry reads as 0. The file is read
/// once and saved whole: at each change that is not deferred, and on suspend and exit.
class QZCredits {
public:
    static constexpr std::string_view kFileName = "QZCreditsFile.json";

    /// Reads the balances and calls `init`. With a configuration, a stored name that it does not have is
    /// damage: the file is reported and kept, and the entry left out. So is a balance above the highest that
    /// `highest` gives its credit, as one that the game cannot hold.
    QZCredits(const CoreContext& core, TableStore& store, std::optional<QZCreditsConfig> config,
              const Balances& highest = {});

    /// Gives each configured credit that has no entry its starting value, and saves.
    void init();

    [[nodiscard]] double getCredits(std::string_view name) const;
    [[nodiscard]] const Balances& balances() const { return balances_; }
    /// The starting values; empty without a configuration.
    [[nodiscard]] QZCreditsConfig config() const { return config_.value_or(QZCreditsConfig{}); }

    /// The value must be finite, or it could not be saved.
    void setCredits(std::string_view name, double value, Save when = Save::Now);
    /// These two answer the new balance.
    double addCredits(std::string_view name, double quantity = 1, Save when = Save::Now);
    double removeCredits(std::string_view name, double quantity = 1, Save when = Save::Now);
    /// Posts no signal.
    void deleteCredits(std::string_view name, Save when = Save::Now);
    void saveCredits();

    /// While one is kept, a change that would be saved at once waits, and the last to go saves them all in
    /// one write. A step that pays for something kept elsewhere writes that first, so that a kill between
    /// the two can never leave the price paid for nothing.
    using HeldSaves = Hold<QZCredits>;
    [[nodiscard]] HeldSaves holdSaves() { return HeldSaves(*this); }

    /// Whether additions and removals are sent to analytics. Off at first.
    void enableLogCreditsChanged() { logChanges_ = true; }
    void disableLogCreditsChanged() { logChanges_ = false; }

private:
    double change(const std::string& name, double difference, double loggedQuantity, Save when);
    /// Whether a change is saved now; a held one is noted for later.
    bool savesNow(Save when);
    friend HeldSaves;
    void hold() { ++holds_; }
    void release();

    const CoreContext& core_;
    TableStore& store_;
    std::optional<QZCreditsConfig> config_;
    Balances balances_;
    bool logChanges_ = false;
    int holds_ = 0;
    bool unsaved_ = false;  // a held change waits
    SaveOnLeaving saveOnLeaving_;
};

}  // namespace qz
