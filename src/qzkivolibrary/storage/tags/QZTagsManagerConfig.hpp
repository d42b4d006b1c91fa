#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

namespace qz {

struct QZTagsManagerConfig {
    /// The tag-manager container of each store, under "appleId", "googleId" and "amazonId".
    PerStoreTable<std::string> containerIds{};
    /// The files of default values among the resources, merged in this order.
    std::vector<std::string> fileList{};
    /// The text of a JSON object that is merged over those files, for trying out other tuning. Empty for
    /// none.
    std::string overrides{};
    /// The analytics service's channel of each store, where it serves remote configuration.
    PerStoreTable<double> omniataChannelId{};
};

}  // namespace qz
