#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    /// Reads the balances and calls `init`.
    QZCredits(const CoreContext& core, TableStore& store, std::optional<QZCreditsConfig> config);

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

    /// Whether additions and removals are sent to analytics. Off at first.
    void enableLogCreditsChanged() { logChanges_ = true; }
    void disableLogCreditsChanged() { logChanges_ = false; }

private:
    double change(const std::string& name, double difference, double loggedQuantity, Save when);

    const CoreContext& core_;
    TableStore& store_;
    std::optional<QZCreditsConfig> config_;
    Balances balances_;
    bool logChanges_ = false;
    SaveOnLeaving saveOnLeaving_;
};

}  // namespace qz
