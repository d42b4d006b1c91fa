#pragma once

#include <memory>
#include <string>

#include "qzkivolibrary/services/ServicesConfig.hpp"

namespace qz {

struct CoreContext;

/// What each store knows the app by.
struct StoreIds {
    std::string appleID{};
    std::string nookAppEAN{};
    std::string bundleID{};
};

/// The platform's own popup with the app's store page. A desktop has none.
class StorePopup {
public:
    virtual ~StorePopup() = default;

    [[nodiscard]] virtual bool canShowRatePopup() const = 0;
    /// Answers whether it was shown.
    virtual bool show(const StoreIds& ids, Store store) = 0;
};

/// Takes the player to the app's page in the store of this build.
class QZStoreRedirector {
public:
    QZStoreRedirector(const CoreContext& core, QZStoreRedirectorConfig config);

    /// Whether there is a popup or a store page to rate in.
    [[nodiscard]] bool leadsToRating() const;
    /// Answers whether the popup was shown or a web page opened.
    bool redirect(const StoreIds& ids) const;

private:
    const CoreContext& core_;
    QZStoreRedirectorConfig config_;
    std::shared_ptr<StorePopup> popup_;
};

}  // namespace qz
